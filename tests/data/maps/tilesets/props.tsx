<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="props" tilewidth="16" tileheight="16" tilecount="2" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="16" height="16" source="props/prop_a.png"/>
 </tile>
 <tile id="3" type="crate">
  <properties>
   <property name="weight" type="int" value="3"/>
  </properties>
  <image width="16" height="16" source="props/prop_b.png"/>
 </tile>
</tileset>
