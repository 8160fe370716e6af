#pragma once

#include <array>

// Every text, file and picture name of the in-level overlays: the heads-up display, the
// pause menu and the two tutorials. The fonts hold printable ASCII and basic Cyrillic
// only, so the texts keep to those.
namespace screens::overlay {

// Heads-up display.
inline constexpr const char* HUD_ATLAS = "ui/hud.json";
inline constexpr const char* LIVES_THREE_REGION = "lives_3";
inline constexpr const char* LIVES_TWO_REGION = "lives_2";
inline constexpr const char* LIVES_ONE_REGION = "lives_1";
inline constexpr const char* HUD_LIVES_TEXT = "LIVES ";
inline constexpr const char* HUD_SCORE_TEXT = "SCORE ";
inline constexpr const char* SCORE_FORMAT = "%d";

// Pause menu.
inline constexpr const char* PAUSE_ATLAS = "ui/pause.json";
inline constexpr const char* PAUSE_PANEL_PICTURE = "pause_panel";
inline constexpr const char* PAUSE_HIGHLIGHT_PICTURE = "pause_highlight";
inline constexpr const char* PAUSE_TITLE_PICTURE = "pause_title";
inline constexpr const char* PAUSE_TITLE_TEXT = "Paused";
inline constexpr const char* RESTART_TEXT = "Restart level";
inline constexpr const char* LEVEL_SELECT_TEXT = "Choose a level";
inline constexpr const char* QUIT_TEXT = "Quit the game";

// Tutorials: the atlas and its pictures. The side pictures fit the tutorial's side cells,
// the note cards (E, F, N, O) its centre cell.
inline constexpr const char* TUTORIAL_ATLAS = "ui/tutorial.json";
inline constexpr const char* PICTURE_A = "tut_a";  // the courier with a letter
inline constexpr const char* PICTURE_B = "tut_b";  // the companion waving
inline constexpr const char* PICTURE_C = "tut_c";  // SPACE and W: jump
inline constexpr const char* PICTURE_D = "tut_d";  // F: shoot a crawler; a letter, a winged heart
inline constexpr const char* PICTURE_E = "tut_e";  // note card, tail to the left
inline constexpr const char* PICTURE_F = "tut_f";  // note card, tail to the right
inline constexpr const char* PICTURE_G = "tut_g";  // A and D: move, the companion ahead
inline constexpr const char* PICTURE_H = "tut_h";  // jump the gaps, do not fall
inline constexpr const char* PICTURE_I = "tut_i";  // E: the diagonal shot
inline constexpr const char* PICTURE_J = "tut_j";  // the stone slab over a gap, bobbing
inline constexpr const char* PICTURE_K = "tut_k";  // the moth and the swift, E shoots up
inline constexpr const char* PICTURE_L = "tut_l";  // the worm and the wisp: shots do not hurt
inline constexpr const char* PICTURE_M = "tut_m";  // the boulder every 5 s, a low wall
inline constexpr const char* PICTURE_N = "tut_n";  // note card with a warning stripe
inline constexpr const char* PICTURE_O = "tut_o";  // note card with the level-2 badge
inline constexpr const char* PICTURE_P = "tut_p";  // the two running together (unused)
inline constexpr const char* PICTURE_Q = "tut_q";  // lantern posts: the checkpoints

// Level 1: the courier speaks, beside the courier or the companion, or beside the picture
// of a key.
inline constexpr std::array<const char*, 7> LEVEL_ONE_TEXTS = {
    "I carry the last letter across the sky road. The road crumbles behind me, so I run "
    "on by myself and never stop. Press any key.",
    "Press SPACE or W to jump over the gaps. You cannot jump again while you are still in "
    "the air.",
    "Press F to shoot. A shot that hits a crawler knocks it off the road: 50 points.",
    "Crawlers hurt you when they touch you. Each hurt costs one of your three hearts; at "
    "the last heart it ends the run.",
    "Pick up the sealed letters for 10 points each. A winged heart gives 100 points and a "
    "heart back.",
    "The floor falls away right behind me. If I fall off the road, I have to start again.",
    "My friend waits at the far end of the road. Reach the end and my friend will run in "
    "to meet me! Press any key to start.",
};

// Level 2: the courier walks freely now and the companion comes along.
inline constexpr std::array<const char*, 14> LEVEL_TWO_TEXTS = {
    "Level 2! Here the road stays put: hold D to walk right and A to walk left.",
    "My friend comes along this time: walk into my friend to push ahead. Mind my friend at "
    "the gaps: if my friend falls off the road, we have to try again.",
    "SPACE or W jumps; you cannot jump again in mid-air. Mind the gaps: a fall ends the try, "
    "and you start again at the last checkpoint.",
    "F shoots straight ahead, E shoots up at an angle.",
    "Stone slabs hang over the widest gaps. Jump up onto a slab, and on to the far side.",
    "Some slabs sink and rise again while you are near. You can jump from a moving slab too: "
    "time your jump.",
    "The goal is the last slab, past the end of the road: stand on it to finish the level, "
    "and it carries you away to the right.",
    "F sends a shot straight ahead. Every enemy that a shot brings down gives 50 points.",
    "Sealed letters give 10 points; a winged heart gives 100 points and a heart back.",
    "Over the gaps, moths dive at you and swifts swoop up and down once you come near. Their "
    "touch costs a heart: shoot them down with E.",
    "Stone worms and wisps cannot be shot: shots fly through them. A worm rears up and sinks "
    "back, a wisp flies in circles: pass when it is out of the way.",
    "Every 5 seconds a glowing boulder flies at you from ahead. Shots cannot stop it.",
    "Jump over the boulder or wait behind a low wall: a boulder that hits a wall is gone. Its "
    "touch costs a heart, like every enemy's.",
    "Lantern posts are checkpoints: a lantern lights up when you walk on past it. After a "
    "fall, yours or my friend's, you start again at the last lantern you passed. Press any "
    "key to start!",
};

}  // namespace screens::overlay
