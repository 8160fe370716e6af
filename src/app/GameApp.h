#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "platform/Audio.h"
#include "platform/QuadBatch.h"
#include "platform/Screen.h"

namespace platform {
class AssetWarmer;
}

namespace app {

// The one game object of a run: the shared quad batch, the game's music, the tutorial
// flags of both levels, and the game-wide settings.
class GameApp : public platform::ScreenGame {
  public:
    static constexpr const char* WINDOW_TITLE = "Crumbleway";
    static constexpr const char* GAME_MUSIC = "audio/menu_theme.ogg";
    static constexpr int BATCH_CAPACITY = 1000;

    // The factory makes the screens the game's folders open in folders above their own
    // (the game's own is world::gameScreens()); it outlives the game object.
    explicit GameApp(const ScreenFactory& screens);
    ~GameApp() override;

    // Makes the shared batch and the looping game music, then opens the main menu.
    void create() override;
    // With the warm-up on, the first call (the level select makes it when it is built)
    // starts decoding the pictures of both levels (those the device does not hold) and
    // rendering the glyphs of their fonts on a worker thread; each frame then puts what is ready on
    // the device, a few items a frame, so the level opens without decoding, rendering or uploading
    // any of them. (Not from the start, so that the main menu holds none of it.)
    void startWarmUp();
    // The level select calls this once it has opened `level`. When the warm-up is through,
    // the pictures that only the other level shows and that have a texture of their own
    // leave the device (they take much memory: the level-1 sky alone is 16 MB), and the
    // warm-up is done with: the next level select (the only way to the other level) warms
    // up what is missing again. Restarts and retries keep everything of their level. While
    // the warm-up is still under way, everything stays. The pictures go at the end of the
    // frame after this one.
    void levelOpened(int level);
    // The current screen's frame, then the warm-up's uploads.
    void render() override;
    static constexpr int WARM_UPLOADS_PER_FRAME = 2;
    // Decoded pictures waiting for their upload, at most (one more may be on its way).
    static constexpr std::size_t WARM_HOLD_BYTES = 8u << 20;

    // Off by default (headless runs see only the pictures and fonts they open); set before
    // startWarmUp.
    void setAssetWarmUp(bool on) { assetWarmUp = on; }
    // The warm-up, once it has started (null before).
    platform::AssetWarmer* warmUp() const { return warmer_.get(); }

    // The batch every screen draws with, and the game's music; both live until the game
    // object goes (null before create).
    platform::QuadBatch& batch() { return *batch_; }
    platform::MusicTrack& music() { return *music_; }
    const ScreenFactory& screens() const { return screens_; }

    virtual bool isTutorialOnePending() const { return tutorialOnePending; }
    virtual bool isTutorialTwoPending() const { return tutorialTwoPending; }
    virtual void setTutorialOnePending(bool pending) { tutorialOnePending = pending; }
    virtual void setTutorialTwoPending(bool pending) { tutorialTwoPending = pending; }

    // Game-wide settings; they live until the program ends and are never stored.
    static void staticInit();
    static bool isSoundEnabled() { return soundEnabled; }
    static void setSoundEnabled(bool on) { soundEnabled = on; }
    static bool isMusicPlaying() { return musicPlaying; }
    static void setMusicPlaying(bool on) { musicPlaying = on; }
    static float getVolume() { return volume; }
    static void setVolume(float v) { volume = v; }
    static int getCheckpointIndex() { return checkpointIndex; }
    static void setCheckpointIndex(int index) { checkpointIndex = index; }
    // Plays a sound effect at the game's volume, when sound is on.
    static void playEffect(platform::SoundEffect& effect) {
        if (soundEnabled) {
            effect.play(volume);
        }
    }

    // The main menu's sound toggle flips this in place.
    static inline bool soundEnabled = true;
    static inline bool musicPlaying = true;
    static inline float volume = 1.0f;
    static inline int checkpointIndex = 0;

  private:
    static bool holdsPicture(const std::string& name);
    void releaseOtherLevelsPictures(int level);

    const ScreenFactory& screens_;
    std::unique_ptr<platform::QuadBatch> batch_;
    std::unique_ptr<platform::MusicTrack> music_;
    bool tutorialOnePending = true;
    bool tutorialTwoPending = true;
    bool assetWarmUp = false;
    static constexpr int LEVELS = 2;
    // The pictures each level opens, and all of them (the warm-up's list), listed once.
    std::vector<std::string> warmUpFiles_;
    std::array<std::vector<std::string>, LEVELS> levelFiles_;
    // The level whose opening lets the other level's pictures go, and in how many frames.
    int releaseFor_ = 0;
    int releaseIn_ = 0;
    std::unique_ptr<platform::AssetWarmer> warmer_;  // stopped and joined with the game
};

}  // namespace app
