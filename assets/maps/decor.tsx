<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="decor" tilewidth="128" tileheight="128" tilecount="10" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="128" height="128" source="tiles/decor/balloon_red.png"/>
 </tile>
 <tile id="1">
  <image width="128" height="128" source="tiles/decor/balloon_gold.png"/>
 </tile>
 <tile id="2">
  <image width="128" height="128" source="tiles/decor/birds.png"/>
 </tile>
 <tile id="3">
  <image width="128" height="128" source="tiles/decor/lantern.png"/>
 </tile>
 <tile id="4">
  <image width="128" height="128" source="tiles/decor/islet.png"/>
 </tile>
 <tile id="5">
  <image width="128" height="128" source="tiles/decor/kite.png"/>
 </tile>
 <tile id="6">
  <image width="128" height="128" source="tiles/decor/cloud_wisp.png"/>
 </tile>
 <tile id="7">
  <image width="128" height="128" source="tiles/decor/finish_pole_bottom.png"/>
 </tile>
 <tile id="8">
  <image width="128" height="128" source="tiles/decor/finish_pole_mid.png"/>
 </tile>
 <tile id="9">
  <image width="128" height="128" source="tiles/decor/finish_pole_top.png"/>
 </tile>
</tileset>
