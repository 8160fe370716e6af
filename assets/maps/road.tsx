<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="road" tilewidth="128" tileheight="128" tilecount="17" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="128" height="128" source="tiles/road/road_top_a.png"/>
 </tile>
 <tile id="1">
  <image width="128" height="128" source="tiles/road/road_top_b.png"/>
 </tile>
 <tile id="2">
  <image width="128" height="128" source="tiles/road/road_top_c.png"/>
 </tile>
 <tile id="3">
  <image width="128" height="128" source="tiles/road/road_top_end_left.png"/>
 </tile>
 <tile id="4">
  <image width="128" height="128" source="tiles/road/road_top_end_right.png"/>
 </tile>
 <tile id="5">
  <image width="128" height="128" source="tiles/road/road_base_a.png"/>
 </tile>
 <tile id="6">
  <image width="128" height="128" source="tiles/road/road_base_b.png"/>
 </tile>
 <tile id="7">
  <image width="128" height="128" source="tiles/road/road_base_end_left.png"/>
 </tile>
 <tile id="8">
  <image width="128" height="128" source="tiles/road/road_base_end_right.png"/>
 </tile>
 <tile id="9">
  <image width="128" height="128" source="tiles/road/block_spiked.png"/>
 </tile>
 <tile id="10">
  <image width="128" height="128" source="tiles/road/block_plain.png"/>
 </tile>
 <tile id="11">
  <image width="128" height="128" source="tiles/road/lamp_post.png"/>
 </tile>
 <tile id="12">
  <image width="128" height="128" source="tiles/road/lamp_head.png"/>
 </tile>
 <tile id="13">
  <image width="128" height="128" source="tiles/road/flowers.png"/>
 </tile>
 <tile id="14">
  <image width="128" height="128" source="tiles/road/signpost.png"/>
 </tile>
 <tile id="15">
  <image width="128" height="128" source="tiles/road/wall.png"/>
 </tile>
 <tile id="16">
  <image width="128" height="128" source="tiles/road/wall_top.png"/>
 </tile>
</tileset>
