<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="sky" tilewidth="128" tileheight="128" tilecount="256" columns="16">
 <image source="tiles/sky/sky.png" width="2048" height="2048"/>
</tileset>
