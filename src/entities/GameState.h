#pragma once

namespace entities {

// Counters of play that outlive any one screen: lives (1 to 3 while playing), the score
// of the current attempt, and the score of the last finished level.
struct GameState {
    static inline int lives = 3;
    static inline int score = 0;
    static inline int lastScore = 0;

    static int getScore() { return score; }
    static int getLives() { return lives; }
    static void addScore(int amount) { score += amount; }
    // A hurt that lands: one life fewer, or, at the last life, the player dies instead
    // (lives never drop below 1).
    static void loseLife(bool& playerDead) {
        if (lives > 1) {
            --lives;
        } else {
            lives = 1;
            playerDead = true;
        }
    }
    // The player's gain-life: one more while below 3.
    static void gainLife() {
        if (lives < 3) {
            ++lives;
        }
    }
    // Every new player starts with three lives and no score.
    static void resetForNewPlayer() {
        lives = 3;
        score = 0;
    }
    static void setLastScore(int value) { lastScore = value; }
};

}  // namespace entities
