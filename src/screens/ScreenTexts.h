#pragma once

#include <array>

#include "screens/OverlayTexts.h"

// Every text that the menus and text screens show, in one place.
namespace screens::texts {

// Credits roll: a title, three lines, a second title, seventeen lines (the roll puts two
// empty lines after the fifth of them).
inline constexpr const char* CREDITS_TITLE_ONE = "Crumbleway";
inline constexpr std::array<const char*, 3> CREDITS_GROUP_ONE = {
    "A platform game in two levels",
    "made by",
    "the Crumbleway team",
};
inline constexpr const char* CREDITS_TITLE_TWO = "Made with";
inline constexpr std::array<const char*, 17> CREDITS_GROUP_TWO = {
    "SDL2 - window, keyboard and pointer",
    "OpenGL through libepoxy - drawing",
    "FreeType - text",
    "OpenAL Soft - sound output",
    "libsndfile - sound and music decoding",
    "libspng - pictures",
    "pugixml - level maps",
    "zlib - map data",
    "Box2D - physics",
    "DejaVu Sans and DejaVu Sans Condensed Bold",
    "from the DejaVu fonts project",
    "Liberation Serif",
    "from the Liberation fonts project",
    "Pictures, sounds, music and maps",
    "by the Crumbleway team",
    "Each library and font is used under its own licence",
    "Thank you for playing!",
};

// Level select: what a locked place writes to standard output when it is pressed.
inline constexpr const char* LOCKED_LEVEL_THREE = "Level 3 is locked.";
inline constexpr const char* LOCKED_LEVEL_FOUR = "Level 4 is locked.";
inline constexpr const char* LOCKED_LEVEL_FIVE = "Level 5 is locked.";
inline constexpr const char* LOCKED_LEVEL_SIX = "Level 6 is locked.";

// Retry screen.
inline constexpr const char* RETRY_TITLE = "Not this time!";
inline constexpr const char* RETRY_LINE = "Press SPACE to try the level again";

// Story dialogue between the courier (violet) and the companion (orange). The same name
// is the same line: both greet with S1, and S5 and S6 close both branches.
inline constexpr const char* STORY_S1 = "There you are!";
inline constexpr const char* STORY_S2 =
    "I carried this letter all the way across the broken road. It is for you.";
inline constexpr const char* STORY_S3 =
    "It says the road goes on past that far island, where no courier has been yet.";
inline constexpr const char* STORY_S4 = "Then this letter still has a long way to go.";
inline constexpr const char* STORY_S5 = "Let's go - together!";
inline constexpr const char* STORY_S6 = "The road goes on, and so do we.";
inline constexpr const char* STORY_S7 =
    "You are right, the road is falling! Follow me to that island, it still holds!";
// The two choices (A and D).
inline constexpr const char* STORY_CHOICE_A = "Ask what the letter says";
inline constexpr const char* STORY_CHOICE_D = "Tell your friend to run";

// Level result screen.
inline constexpr const char* RESULT_TITLE = "Level complete!";
inline constexpr const char* RESULT_LINE = "Your score:";
inline constexpr const char* RESULT_HINT =
    "Press SPACE to go to the level select. The locked places will open in a later "
    "version of the game.";
// The score as a number: the heads-up display's own format.
inline constexpr const char* SCORE_FORMAT = overlay::SCORE_FORMAT;

}  // namespace screens::texts
