/*
 * Plays music and sound effects through OpenAL, with libsndfile decoding the files. A single
 * AudioSystem opens the device on first need and lists the objects that hold OpenAL names, so that
 * updateAudio can feed streaming tracks and shutdownAudio can free the names before the context
 * goes. Music streams through a few small buffers refilled on each update, while an effect's file
 * is decoded whole into a buffer shared by path. Without a device the same objects still keep
 * their state, with hasAl_ false, and make no sound.
 */
#include "platform/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/Error.h"
#include "platform/Runtime.h"

namespace platform {

namespace {

// Everything that holds OpenAL objects; they are dropped when the device closes.
class AudioClient {
  public:
    virtual ~AudioClient() = default;
    virtual void dropDevice() = 0;
    virtual void update() {}
};

class SoundBuffer;

// Holds its clients as plain pointers without owning them: each adds itself when made and must
// remove itself before it is destroyed.
class AudioSystem {
  public:
    static AudioSystem& get() {
        static AudioSystem system;
        return system;
    }

    // Opens the device at the first call; false when running silent.
    bool ready() {
        if (!tried_) {
            // Set before opening, so a failed attempt is not repeated at every call; shutdown()
            // clears it.
            tried_ = true;
            open();
        }
        return context_ != nullptr;
    }

    void shutdown() {
        // Newest first: the effects let go of a buffer before it goes.
        const std::vector<AudioClient*> clients(clients_.rbegin(), clients_.rend());
        for (AudioClient* c : clients) {
            c->dropDevice();
        }
        // Runs each SoundBuffer destructor whose last owner is the map, and these edit clients_,
        // so it stays outside the loop over clients. A buffer still held by an effect lives on
        // without its OpenAL name.
        buffers_.clear();
        if (context_ != nullptr) {
            // A context has to stop being current before it is destroyed, and its device can close
            // only after that.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (device_ != nullptr) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
        // The next ready() may open a device again, but tracks and effects made before stay
        // silent, as they take hasAl_ only in their constructors.
        tried_ = false;
    }

    void update() {
        if (context_ == nullptr) {
            return;
        }
        // Walks a copy so that an update may add or remove clients; the search leaves out one
        // removed in the meantime.
        const std::vector<AudioClient*> clients = clients_;
        for (AudioClient* c : clients) {
            if (std::find(clients_.begin(), clients_.end(), c) != clients_.end()) {
                c->update();
            }
        }
    }

    void add(AudioClient* c) { clients_.push_back(c); }
    // Does nothing for a client not in the list, which a second LoadedSound::release() relies on.
    void remove(AudioClient* c) { std::erase(clients_, c); }
    bool headlessAllowed = false;
    // The decoded sound of each file loaded since the device opened, by path.
    std::map<std::string, std::shared_ptr<SoundBuffer>>& buffers() { return buffers_; }

  private:
    void open() {
        if (runtime().headless && !headlessAllowed) {
            return;
        }
        device_ = alcOpenDevice(nullptr);
        if (device_ != nullptr) {
            context_ = alcCreateContext(device_, nullptr);
            // A context that cannot be made current is undone along with the device, so a null
            // context_ after open() means that nothing is held.
            if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
                if (context_ != nullptr) {
                    alcDestroyContext(context_);
                    context_ = nullptr;
                }
                alcCloseDevice(device_);
                device_ = nullptr;
            }
        }
        // warned_ outlasts shutdown(), so reopening does not print the message again.
        if (context_ == nullptr && !runtime().headless && !warned_) {
            warned_ = true;
            std::fputs("crumbleway: no audio device, running silent\n", stderr);
        }
    }

    bool tried_ = false;
    bool warned_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<AudioClient*> clients_;  // in the order they came
    // After the clients, so that it goes first.
    std::map<std::string, std::shared_ptr<SoundBuffer>> buffers_;
};

// An open sound file, read as 16-bit samples.
class Decoder {
  public:
    explicit Decoder(const AssetFile& file) : name_(file.name()) {
        if (!file.exists()) {
            throw PlatformError(name_, "file not found");
        }
        SF_INFO info{};
        // libsndfile wants the info zeroed before a read; it fills in the channels and rate used
        // below.
        sf_ = sf_open(file.path().c_str(), SFM_READ, &info);
        if (sf_ == nullptr) {
            throw PlatformError(name_, std::string("cannot decode sound: ") + sf_strerror(nullptr));
        }
        if (info.channels != 1 && info.channels != 2) {
            // Closed by hand, since a constructor that throws does not run its destructor.
            sf_close(sf_);
            throw PlatformError(name_,
                                "unsupported channel count " + std::to_string(info.channels));
        }
        channels_ = info.channels;
        rate_ = info.samplerate;
    }
    ~Decoder() { sf_close(sf_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Reads up to `frames` frames; fewer at the end of the file.
    std::size_t read(std::vector<short>& out, std::size_t frames) {
        // Appends to `out`: room is made for the full request, then cut to what came. With 2
        // channels, 10 samples already there and 40 of 100 frames read, the size goes from 10 to
        // 210 to 90.
        const std::size_t old = out.size();
        out.resize(old + frames * static_cast<std::size_t>(channels_));
        const sf_count_t got =
            sf_readf_short(sf_, out.data() + old, static_cast<sf_count_t>(frames));
        // Tells a decoding error from the end of the file, where libsndfile also returns fewer
        // frames.
        if (got < 0 || sf_error(sf_) != SF_ERR_NO_ERROR) {
            throw PlatformError(name_, std::string("cannot decode sound: ") + sf_strerror(sf_));
        }
        out.resize(old + static_cast<std::size_t>(got) * static_cast<std::size_t>(channels_));
        return static_cast<std::size_t>(got);
    }
    void rewind() { sf_seek(sf_, 0, SEEK_SET); }
    ALenum format() const { return channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }
    int rate() const { return rate_; }

  private:
    std::string name_;
    SNDFILE* sf_ = nullptr;
    int channels_ = 1;
    int rate_ = 44100;
};

// Music decoded piece by piece. playing_ records what the caller asked for, with or without a
// device. The decoder is made before the track registers itself, so a file that cannot be opened
// leaves no pointer in the client list.
class StreamedTrack final : public MusicTrack, public AudioClient {
  public:
    static constexpr int BUFFERS = 4;

    explicit StreamedTrack(const AssetFile& file) : decoder_(std::make_unique<Decoder>(file)) {
        // A quarter of a second, but at least 1024 frames: 44100 Hz gives 11025 frames, so four
        // buffers hold about one second. Updates further apart than that let the source run dry.
        framesPerBuffer_ = static_cast<std::size_t>(std::max(decoder_->rate() / 4, 1024));
        AudioSystem::get().add(this);
        if (AudioSystem::get().ready()) {
            alGenSources(1, &source_);
            alGenBuffers(BUFFERS, buffers_.data());
            hasAl_ = alGetError() == AL_NO_ERROR;
        }
    }
    ~StreamedTrack() override { release(); }

    void start() override {
        if (released_ || playing_) {
            return;
        }
        playing_ = true;
        if (!hasAl_) {
            return;
        }
        // A paused source still has its buffers queued, so it goes on from there without filling
        // them again.
        if (paused_) {
            paused_ = false;
            alSourcePlay(source_);
            return;
        }
        // A short file may fill fewer than four buffers; the rest stay unqueued.
        for (ALuint b : buffers_) {
            if (!fill(b)) {
                break;
            }
            alSourceQueueBuffers(source_, 1, &b);
        }
        alSourcePlay(source_);
    }

    void pause() override {
        if (released_ || !playing_) {
            return;
        }
        playing_ = false;
        if (hasAl_) {
            paused_ = true;
            alSourcePause(source_);
        }
    }

    void stop() override {
        if (released_) {
            return;
        }
        playing_ = false;
        paused_ = false;
        if (hasAl_) {
            // The source must be stopped before its queue can be cleared, and the queue must be
            // empty before start() can fill the same buffers again.
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);  // unqueues everything
        }
        // With atEnd_ cleared too, the next start() plays from the beginning.
        decoder_->rewind();
        atEnd_ = false;
    }

    void setLooping(bool looping) override { looping_ = looping; }
    bool isLooping() const override { return looping_; }

    void setVolume(float volume) override {
        volume_ = volume;
        if (hasAl_) {
            alSourcef(source_, AL_GAIN, volume);
        }
    }
    float volume() const override { return volume_; }
    bool isPlaying() const override { return playing_; }

    void release() override {
        if (released_) {
            return;
        }
        // The order matters: stop() rewinds the decoder, so the decoder goes later, and stop()
        // returns early once released_ is set, so that comes last.
        stop();
        dropDevice();
        AudioSystem::get().remove(this);
        decoder_.reset();
        released_ = true;
    }

    void dropDevice() override {
        if (hasAl_) {
            alSourceStop(source_);
            // OpenAL refuses to delete a buffer still attached to a source, so the queue is
            // emptied and the source deleted first.
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
            alDeleteBuffers(BUFFERS, buffers_.data());
            hasAl_ = false;
        }
    }

    void update() override {
        if (!hasAl_ || !playing_) {
            return;
        }
        // Buffers already played are taken off the queue, refilled and put back at its end. One
        // that gets no more samples stays off, so the queue shrinks to nothing at the end of a
        // track.
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            if (fill(b)) {
                alSourceQueueBuffers(source_, 1, &b);
            }
        }
        // Read after refilling, so an empty queue here means that no samples are left, not merely
        // that the update came late.
        ALint state = 0;
        ALint queued = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (state != AL_PLAYING) {
            if (queued > 0) {
                alSourcePlay(source_);  // ran dry during a long frame; go on
            } else {
                stop();  // reached its end, not looping
            }
        }
    }

  private:
    // Fills a buffer from the decoder; a looping track goes on from its start inside the
    // same buffer, so the loop point has no gap. False when nothing is left.
    bool fill(ALuint buffer) {
        if (atEnd_) {
            return false;
        }
        samples_.clear();
        std::size_t frames = 0;
        int emptyReads = 0;
        // With 11025 frames wanted and a looping track of 4000, the buffer gets 4000, 4000 and
        // 3025 frames, with a rewind at each empty read. Any frames read reset emptyReads, so only
        // a file that is empty from its start ends the loop that way.
        while (frames < framesPerBuffer_) {
            const std::size_t got = decoder_->read(samples_, framesPerBuffer_ - frames);
            frames += got;
            if (got > 0) {
                emptyReads = 0;
                continue;
            }
            // Two empty reads in a row: the file has no samples at all.
            if (!looping_ || ++emptyReads > 1) {
                atEnd_ = true;
                break;
            }
            decoder_->rewind();
        }
        // A last, partly filled buffer is still handed over, with atEnd_ already set; the next
        // call then returns false.
        if (frames == 0) {
            atEnd_ = true;
            return false;
        }
        // The size is in bytes, and samples_ already counts every channel.
        alBufferData(buffer, decoder_->format(), samples_.data(),
                     static_cast<ALsizei>(samples_.size() * sizeof(short)), decoder_->rate());
        return true;
    }

    std::unique_ptr<Decoder> decoder_;
    std::size_t framesPerBuffer_ = 0;
    std::vector<short> samples_;
    ALuint source_ = 0;
    std::array<ALuint, BUFFERS> buffers_{};
    // source_ and buffers_ name live OpenAL objects only while this is true.
    bool hasAl_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    bool atEnd_ = false;
    bool released_ = false;
    float volume_ = 1.0f;
};

long long soundPlays = 0;
long long soundDecodes = 0;

// The samples of one sound file on the audio device, decoded once and shared by every
// effect loaded from that file until the device closes.
class SoundBuffer final : public AudioClient {
  public:
    explicit SoundBuffer(const AssetFile& file) {
        Decoder decoder(file);
        std::vector<short> samples;
        // Each read appends up to 65536 frames, until one brings none. This happens without a
        // device too, so a file that cannot be decoded throws either way, before the buffer is
        // registered.
        while (decoder.read(samples, 65536) > 0) {
        }
        ++soundDecodes;
        AudioSystem::get().add(this);
        if (AudioSystem::get().ready()) {
            alGenBuffers(1, &buffer_);
            alBufferData(buffer_, decoder.format(), samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(short)), decoder.rate());
            hasAl_ = alGetError() == AL_NO_ERROR;
        }
    }
    ~SoundBuffer() override {
        dropDevice();
        AudioSystem::get().remove(this);
    }
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    bool hasAl() const { return hasAl_; }
    ALuint id() const { return buffer_; }

    void dropDevice() override {
        if (hasAl_) {
            alDeleteBuffers(1, &buffer_);
            hasAl_ = false;
        }
    }

    // The file's buffer, decoded now when it is not kept yet.
    static std::shared_ptr<SoundBuffer> of(const AssetFile& file) {
        auto& kept = AudioSystem::get().buffers();
        const std::string key = file.path().string();
        const auto it = kept.find(key);
        if (it != kept.end()) {
            return it->second;
        }
        // Made before it is entered, so a failed decode leaves no entry and a later call tries the
        // file again.
        auto buffer = std::make_shared<SoundBuffer>(file);
        kept.emplace(key, buffer);
        return buffer;
    }

  private:
    ALuint buffer_ = 0;
    bool hasAl_ = false;
};

// One effect with up to four voices, which let it overlap itself. Voices are OpenAL sources made
// only when a play finds none idle.
class LoadedSound final : public SoundEffect, public AudioClient {
  public:
    static constexpr int VOICES = 4;

    explicit LoadedSound(const AssetFile& file) : buffer_(SoundBuffer::of(file)) {
        // The shared buffer was registered before this effect, so shutdown(), going backwards,
        // deletes the voices before the buffer they play.
        AudioSystem::get().add(this);
        hasAl_ = buffer_->hasAl();
    }
    ~LoadedSound() override { release(); }

    void play(float volume) override {
        if (released_) {
            return;
        }
        // Counted before the device check, so plays on a silent run count as well.
        ++soundPlays;
        if (!hasAl_) {
            return;
        }
        // A free voice, or else the one started longest ago.
        ALuint voice = 0;
        for (ALuint s : voices_) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                voice = s;
                break;
            }
        }
        // Zero stands for no voice found, as it is not the name of a source.
        if (voice == 0 && voices_.size() < VOICES) {
            alGenSources(1, &voice);
            alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer_->id()));
            voices_.push_back(voice);
        }
        // With all four playing, voices are taken over in turn: next_ goes 0, 1, 2, 3 and back to
        // 0.
        if (voice == 0) {
            voice = voices_[next_];
            next_ = (next_ + 1) % voices_.size();
        }
        // Stopping first makes a voice taken over in mid-sound begin again from its start.
        alSourceStop(voice);
        alSourcef(voice, AL_GAIN, volume);
        alSourcePlay(voice);
    }

    // May run twice, since the destructor calls it as well: the second time there are no voices to
    // delete and no entry to remove.
    void release() override {
        released_ = true;
        dropDevice();
        AudioSystem::get().remove(this);
    }

    // Its own voices go; the buffer stays for the other effects of its file.
    void dropDevice() override {
        if (hasAl_) {
            for (ALuint s : voices_) {
                alSourceStop(s);
                alDeleteSources(1, &s);
            }
            voices_.clear();
            hasAl_ = false;
        }
    }

  private:
    // Shared with the map in AudioSystem, so the object outlives the clearing of that map for as
    // long as an effect holds it.
    std::shared_ptr<SoundBuffer> buffer_;
    std::vector<ALuint> voices_;
    std::size_t next_ = 0;
    bool hasAl_ = false;
    bool released_ = false;
};

}  // namespace

std::unique_ptr<MusicTrack> openMusic(const AssetFile& file) {
    return std::make_unique<StreamedTrack>(file);
}

std::unique_ptr<SoundEffect> loadSoundEffect(const AssetFile& file) {
    return std::make_unique<LoadedSound>(file);
}

void AssetStore::queueLoad(const std::string& name) {
    // A name already loaded or waiting is ignored, so queuing it again costs no second load.
    if (!loaded_.contains(name) &&
        std::find(queued_.begin(), queued_.end(), name) == queued_.end()) {
        queued_.push_back(name);
    }
}

// Loads the whole queue before returning. A name leaves the queue only once loaded, so if its file
// throws, it stays at the front and the next call starts with it.
void AssetStore::finishLoading() {
    while (!queued_.empty()) {
        const std::string name = queued_.front();
        loaded_[name] = loadSoundEffect(assetFile(name));
        queued_.erase(queued_.begin());
    }
}

bool AssetStore::isLoaded(const std::string& name) const {
    return loaded_.contains(name);
}

// Needs finishLoading() to have loaded the name first; a sound that is only queued throws as well.
SoundEffect& AssetStore::get(const std::string& name) const {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        throw std::logic_error("AssetStore: sound \"" + name + "\" is not loaded");
    }
    return *it->second;
}

// Drops the store's effects, but their decoded buffers stay with AudioSystem until
// shutdownAudio(), so loading the same files before then decodes nothing.
void AssetStore::releaseAll() {
    queued_.clear();
    loaded_.clear();
}

// Has to be called regularly while music plays, as nothing else refills a track's buffers. It does
// not open the device.
void updateAudio() {
    AudioSystem::get().update();
}
void shutdownAudio() {
    AudioSystem::get().shutdown();
}
// Not a plain query: the first call tries to open the device.
bool audioAvailable() {
    return AudioSystem::get().ready();
}
// Takes effect at the next attempt to open: after a refused headless attempt, shutdownAudio() must
// come before a new one.
void allowHeadlessAudio(bool allow) {
    AudioSystem::get().headlessAllowed = allow;
}
long long soundPlayCount() {
    return soundPlays;
}
// Counts whole-file decodes for effects, not music: two effects loaded from one file add one while
// its buffer is kept.
long long soundFileDecodes() {
    return soundDecodes;
}

}  // namespace platform
