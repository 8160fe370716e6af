/*
 * Checks playback by listening to it: OpenAL Soft is set up to write its output to a WAV file, and
 * the tests measure that recording. AudioTest points the library and the asset root at a scratch
 * folder, and AudioOutputTest adds a device that opens in headless mode. A test of what is heard
 * writes a tone, plays it, lets real time pass in pump, shuts audio down and then counts loud
 * frames. Other tests cover silent running, errors, formats and the asset store.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Runtime.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Matches the frequency in the OpenAL Soft configuration below, so frames convert directly to
// time: RATE / 10 is 4410 frames, a tenth of a second.
constexpr int RATE = 44100;

// A folder of its own per process, holding the test sounds, an OpenAL Soft configuration
// that sends the output to a WAV file, and that file.
struct Scratch {
    Scratch() : dir(fs::temp_directory_path() / ("crumbleway-audio-" + std::to_string(getpid()))) {
        fs::create_directories(dir);
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
               "frequency = 44100\n[wave]\nfile = "
            << (dir / "out.wav").string() << "\n";
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

const fs::path& scratch() {
    static const Scratch s;
    return s.dir;
}

// A square wave at half of full scale, or plain bytes that no decoder reads.
void writeTone(const std::string& name, double seconds,
               int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open((scratch() / name).c_str(), SFM_WRITE, &info);
    if (f == nullptr) {
        throw std::runtime_error(name + ": " + sf_strerror(nullptr));
    }
    std::vector<short> samples(static_cast<std::size_t>(seconds * RATE));
    // The sign flips after each 50 frames, giving a 441 Hz wave; 0.2 seconds make 8820 frames.
    // 16384 of 32768 is a level of 0.5, well above AUDIBLE.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 50) % 2 == 0 ? 16384 : -16384;
    }
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
}

// Peak level (0 to 1) of every frame of the device's output.
std::vector<float> recordedLevels() {
    // The tests call shutdownAudio first, so that the recording is no longer being written. A
    // recording that can't be opened gives an empty list, which fails the caller's count.
    SF_INFO info{};
    SNDFILE* f = sf_open((scratch() / "out.wav").c_str(), SFM_READ, &info);
    if (f == nullptr) {
        return {};
    }
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(f, samples.data(), info.frames);
    sf_close(f);
    std::vector<float> levels;
    const auto channels = static_cast<std::size_t>(info.channels);
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
        float peak = 0;
        for (int c = 0; c < info.channels; ++c) {
            peak = std::max(peak, std::abs(samples[i + static_cast<std::size_t>(c)] / 32768.0f));
        }
        levels.push_back(peak);
    }
    return levels;
}

constexpr float AUDIBLE = 0.1f;

int audibleFrames(const std::vector<float>& levels, std::size_t from = 0) {
    int n = 0;
    for (std::size_t i = from; i < levels.size(); ++i) {
        n += levels[i] > AUDIBLE;
    }
    return n;
}

// Runs the main loop's audio update for a while, as the frames would.
void pump(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        updateAudio();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("ALSOFT_CONF", (scratch() / "alsoft.conf").c_str(), 1);
        setAssetRoot(scratch());
    }
    void TearDown() override {
        // The audio state, the headless permission and the asset root are process-wide, so they
        // are put back for the next test. Some tests have already shut audio down by now, so a
        // second shutdown has to be harmless.
        shutdownAudio();
        allowHeadlessAudio(false);
        setAssetRoot("");
    }
};

class AudioOutputTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        allowHeadlessAudio(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // measure a recording that was never started.
        ASSERT_TRUE(audioAvailable()) << "the wave-file output did not open";
    }
};

// The tone has 8820 loud frames and just over 4410 are asked for, which leaves room for a slow
// start. The pump lasts twice as long as the tone, so the tone isn't cut off.
TEST_F(AudioOutputTest, APlayedSoundReachesTheOutput) {
    writeTone("shot.wav", 0.2);
    auto sound = loadSoundEffect(assetFile("shot.wav"));
    sound->play(1.0f);
    sound->play(1.0f);  // overlapping plays share nothing
    pump(0.4);
    shutdownAudio();
    EXPECT_GT(audibleFrames(recordedLevels()), RATE / 10);
}

// Effects loaded from one file share its samples, decoded once; each still has plays and
// a release of its own: releasing one leaves the other heard, and a file loaded after that
// is still not decoded again.
TEST_F(AudioOutputTest, EffectsOfOneFileShareOneDecodeAndReleaseOnlyTheirOwnPlays) {
    writeTone("pickup.wav", 0.2);
    const long long decodes = soundFileDecodes();
    auto first = loadSoundEffect(assetFile("pickup.wav"));
    auto second = loadSoundEffect(assetFile("pickup.wav"));
    EXPECT_EQ(soundFileDecodes(), decodes + 1);
    first->play(1.0f);
    // Released straight after its play, so the loud frames asked for at the end have to come from
    // the second effect.
    first->release();
    auto third = loadSoundEffect(assetFile("pickup.wav"));
    EXPECT_EQ(soundFileDecodes(), decodes + 1);
    second->play(1.0f);
    pump(0.4);
    third.reset();
    second.reset();
    shutdownAudio();
    EXPECT_GT(audibleFrames(recordedLevels()), RATE / 10);
}

class QuietingTest
    : public AudioOutputTest,
      public ::testing::WithParamInterface<std::pair<const char*, void (*)(MusicTrack&)>> {};

TEST_P(QuietingTest, APausedOrStoppedTrackIsNoLongerHeard) {
    writeTone("music.wav", 3.0);
    auto music = openMusic(assetFile("music.wav"));
    music->start();
    pump(0.3);
    GetParam().second(*music);
    EXPECT_FALSE(music->isPlaying());
    pump(0.6);
    shutdownAudio();
    const std::vector<float> levels = recordedLevels();
    // Also keeps the subtraction below from wrapping: more than 26460 frames, less the last 13230.
    ASSERT_GT(levels.size(), static_cast<std::size_t>(RATE * 0.6));
    EXPECT_GT(audibleFrames(levels), RATE / 10);
    // The last 0.3 seconds are half of what was pumped after the call, so sound already buffered
    // at that moment may still play out before them.
    EXPECT_EQ(audibleFrames(levels, levels.size() - RATE * 3 / 10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Track, QuietingTest,
    ::testing::Values(
        std::pair<const char*, void (*)(MusicTrack&)>{"Paused", [](MusicTrack& m) { m.pause(); }},
        std::pair<const char*, void (*)(MusicTrack&)>{"Stopped", [](MusicTrack& m) { m.stop(); }}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(AudioOutputTest, ALoopingTrackPlaysPastItsEndWithoutAGap) {
    writeTone("loop.wav", 0.25);
    auto music = openMusic(assetFile("loop.wav"));
    music->setLooping(true);
    music->start();
    pump(0.9);
    EXPECT_TRUE(music->isPlaying());
    music->release();
    shutdownAudio();
    const std::vector<float> levels = recordedLevels();
    // `first` at levels.size() means nothing loud yet. Quiet frames count from the first loud one
    // on, and a run enters longestQuiet when sound returns, so silence before the start or after
    // the end is no gap.
    std::size_t first = levels.size(), last = 0, longestQuiet = 0, quiet = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] > AUDIBLE) {
            first = std::min(first, i);
            last = i;
            longestQuiet = std::max(longestQuiet, quiet);
            quiet = 0;
        } else if (first < levels.size()) {
            ++quiet;
        }
    }
    ASSERT_LT(first, levels.size());
    // The 0.25 second file has to be heard over more than 0.6 seconds, which takes at least two
    // restarts.
    EXPECT_GT(last - first, static_cast<std::size_t>(RATE * 0.6));
    EXPECT_LT(longestQuiet, static_cast<std::size_t>(RATE / 200));  // under 5 ms
}

TEST_F(AudioOutputTest, ATrackThatDoesNotLoopEndsAndSaysSo) {
    writeTone("short.wav", 0.2);
    auto music = openMusic(assetFile("short.wav"));
    music->start();
    pump(0.6);
    EXPECT_FALSE(music->isPlaying());
    music->start();  // from the start again
    EXPECT_TRUE(music->isPlaying());
}

// AudioTest doesn't allow headless audio, so no device is available here. Play state and volume
// must still follow the calls, a play after release must be accepted, and stderr must stay empty.
TEST_F(AudioTest, HeadlessRunsSilentAndEveryCallStillWorks) {
    writeTone("tone.wav", 0.1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audioAvailable());
    auto music = openMusic(assetFile("tone.wav"));
    auto sound = loadSoundEffect(assetFile("tone.wav"));
    music->setLooping(true);
    music->setVolume(0.5f);
    music->start();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    sound->play(1.0f);
    updateAudio();
    music->release();
    sound->release();
    sound->play(1.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AudioDeathTest, WithoutADeviceTheDesktopSaysOnceThatItRunsSilent) {
    // The threadsafe style runs the statement in a freshly started process, so its environment and
    // headless flag don't reach other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 when audio is unavailable. The pattern is anchored at both ends, so
    // one message is allowed although a track and an effect are both opened; log level 0 keeps the
    // library's own lines out.
    EXPECT_EXIT(
        {
            const fs::path conf = scratch() / "nodevice.conf";
            std::ofstream(conf) << "[general]\ndrivers = nosuchdriver\n";
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            setenv("ALSOFT_LOGLEVEL", "0", 1);
            setAssetRoot(scratch());
            writeTone("quiet.wav", 0.1);
            runtime().headless = false;
            auto music = openMusic(assetFile("quiet.wav"));
            music->start();
            auto sound = loadSoundEffect(assetFile("quiet.wav"));
            sound->play(1.0f);
            std::exit(audioAvailable() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "^crumbleway: no audio device, running silent\n$");
}

TEST_F(AudioTest, FilesThatDoNotDecodeAreErrorsNamingTheFile) {
    std::ofstream(scratch() / "broken.wav") << "RIFF nonsense, not a sound";
    const std::vector<std::function<void(const AssetFile&)>> openers = {
        [](const AssetFile& f) { openMusic(f); }, [](const AssetFile& f) { loadSoundEffect(f); }};
    for (const auto& open : openers) {
        for (const char* name : {"broken.wav", "missing.ogg"}) {
            try {
                open(assetFile(name));
                ADD_FAILURE() << name << " accepted";
            } catch (const PlatformError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(std::string(name) + ": ", 0), 0u) << e.what();
            }
        }
    }
}

TEST_F(AudioTest, OggVorbisAndMp3Decode) {
    const std::vector<std::pair<const char*, int>> formats = {
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    for (const auto& [name, format] : formats) {
        writeTone(name, 0.2, format);
        EXPECT_NO_THROW(loadSoundEffect(assetFile(name))) << name;
        EXPECT_NO_THROW(openMusic(assetFile(name))) << name;
    }
}

TEST_F(AudioTest, AssetStoreLoadsWhatWasQueuedAndReleasesIt) {
    writeTone("a.wav", 0.05);
    writeTone("b.wav", 0.05);
    AssetStore store;
    store.queueLoad("a.wav");
    store.queueLoad("b.wav");
    EXPECT_FALSE(store.isLoaded("a.wav"));
    store.finishLoading();
    EXPECT_TRUE(store.isLoaded("b.wav"));
    store.get("a.wav").play(1.0f);
    // A name that was never queued, or was released, throws logic_error. A missing file is a
    // PlatformError instead, and it is expected from finishLoading, not from queueLoad.
    EXPECT_THROW(store.get("c.wav"), std::logic_error);
    store.releaseAll();
    EXPECT_THROW(store.get("a.wav"), std::logic_error);

    store.queueLoad("missing.wav");
    try {
        store.finishLoading();
        ADD_FAILURE() << "missing sound loaded";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.wav"), std::string::npos);
    }
}

}  // namespace
