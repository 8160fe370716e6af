#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace platform {

// A music track streamed from its file while it plays. Its buffers are refilled by the
// main loop (updateAudio), so it keeps playing across frames.
class MusicTrack {
  public:
    virtual ~MusicTrack() = default;
    // Plays from where it was paused, or from the start after stop or at first.
    virtual void start() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start.
    virtual void stop() = 0;
    // A looping track goes on from its start without a gap when it reaches its end.
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    // 0 (silent) to 1 (full).
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual bool isPlaying() const = 0;
    // Stops the track and frees its decoder and buffers; every later call does nothing.
    // The destructor does the same.
    virtual void release() = 0;
};

// A short sound decoded whole at load; several plays may overlap.
class SoundEffect {
  public:
    virtual ~SoundEffect() = default;
    // Plays once at `volume` (0 to 1).
    virtual void play(float volume) = 0;
    // Stops its plays and frees the sound; later plays do nothing. The destructor does
    // the same.
    virtual void release() = 0;
};

// Throws PlatformError naming the file when it is missing or does not decode (WAV, Ogg
// Vorbis and MP3 are read).
std::unique_ptr<MusicTrack> openMusic(const AssetFile& file);
// An effect of its own (its plays, its release) over the file's samples, which are decoded
// once and shared by every effect of that file until the audio device closes: a level
// started again, or its thirtieth pickup, decodes nothing.
std::unique_ptr<SoundEffect> loadSoundEffect(const AssetFile& file);

// A store of sounds loaded by asset file name.
class AssetStore {
  public:
    AssetStore() = default;
    ~AssetStore() { releaseAll(); }
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Notes a sound to load; nothing is read before finishLoading.
    void queueLoad(const std::string& name);
    // Loads everything queued (blocking); a bad file throws PlatformError naming it.
    void finishLoading();
    bool isLoaded(const std::string& name) const;
    // A loaded sound; an unknown name is a programming error (std::logic_error).
    SoundEffect& get(const std::string& name) const;
    // Releases every sound and forgets everything queued.
    void releaseAll();

  private:
    std::vector<std::string> queued_;
    std::map<std::string, std::unique_ptr<SoundEffect>> loaded_;
};

// Called by the main loop once per frame: refills the buffers of playing music.
void updateAudio();
// Closes the audio device; the apps call it after the game is gone. Audio opens again
// lazily if it is used afterwards.
void shutdownAudio();
// Whether a device is open and sound is heard (false when running silent).
bool audioAvailable();
// The headless runner stays silent unless a test asks for sound output.
void allowHeadlessAudio(bool allow);
// How many times a sound effect that was not released has been played since the program
// started, heard or not (also when running silent): lets tests see which sounds play.
long long soundPlayCount();
// Sound effect files decoded (not found kept) since the program started.
long long soundFileDecodes();

}  // namespace platform
