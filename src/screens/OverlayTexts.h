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
inline constexpr const char* PICTURE_G = "tut_g";  // A and D: move
inline constexpr const char* PICTURE_H = "tut_h";  // jump the gaps, do not fall
inline constexpr const char* PICTURE_I = "tut_i";  // E: the diagonal shot
inline constexpr const char* PICTURE_J = "tut_j";  // moving blocks
inline constexpr const char* PICTURE_K = "tut_k";  // flyers, shot down with E
inline constexpr const char* PICTURE_L = "tut_l";  // walkers to jump over
inline constexpr const char* PICTURE_M = "tut_m";  // the boulder that keeps coming
inline constexpr const char* PICTURE_N = "tut_n";  // note card with a warning stripe
inline constexpr const char* PICTURE_O = "tut_o";  // note card with the level-2 badge
inline constexpr const char* PICTURE_P = "tut_p";  // the two running together (unused)
inline constexpr const char* PICTURE_Q = "tut_q";  // the flag: checkpoint and goal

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
    "My friend comes along this time. Walk into my friend to push ahead, and do not let my "
    "friend fall off the road.",
    "SPACE or W jumps. Mind the gaps: a fall off the road ends the run.",
    "F shoots straight ahead, E shoots up at an angle.",
    "Stone blocks carry you over the gaps. Some of them bob up and down when you come "
    "near.",
    "Jump onto a block and ride it. Time your jump while it moves.",
    "When you reach the goal, the last block carries you off to the right.",
    "Every enemy you shoot down gives 50 points.",
    "Sealed letters give 10 points; a winged heart gives 100 points and a heart back.",
    "Flyers sleep until you come near, then swoop down at you. Shoot them with E.",
    "Spiked walkers cannot be shot. Keep away from them or jump over them.",
    "Every 5 seconds a glowing boulder comes at you from ahead.",
    "Jump over the boulder or keep out of its way: like every enemy, it costs a heart when "
    "it touches you.",
    "Flags are checkpoints: after a fall you start again at the last flag you passed. Reach "
    "the goal to finish! Press any key to start.",
};

}  // namespace screens::overlay
