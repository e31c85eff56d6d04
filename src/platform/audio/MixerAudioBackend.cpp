#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"

namespace game {

namespace {

bool mixerOpen = false;

// With no sound card and no sound server, SDL's ALSA driver prints a screen of library errors
// before it gives up; asking first keeps the console to one line. A driver named in
// SDL_AUDIODRIVER is always tried.
bool soundDeviceLikely() {
#ifndef __linux__
    return true;
#else
    if (std::getenv("SDL_AUDIODRIVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        for (const char* server : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / server, ec)) return true;
    }
    if (std::getenv("PULSE_SERVER")) return true;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return false;
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") == std::string::npos;
#endif
}

// SDL_mixer on the default device: each voice takes a mixing channel; each clip is
// converted to the device format once and kept as a chunk.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    ~MixerAudioBackend() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_)
            Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen = false;
    }

    bool open(std::string& why) {
        if (!soundDeviceLikely()) {
            why = "no sound card nor sound server found";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        owners_.assign(kChannels, 0);
        mixerOpen = opened_ = true;
        return true;
    }

    const char* name() const override { return "SDL_mixer"; }

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return 0;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {
            // Every channel busy: the oldest sound makes way, it is the least noticed.
            int oldest = Mix_GroupOldest(-1);
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                ch = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
            }
        }
        if (ch < 0 || ch >= kChannels) return 0;
        Mix_Volume(ch, toMixer(volume));
        VoiceId id = ++next_;
        owners_[static_cast<size_t>(ch)] = id;
        return id;
    }

    void stop(VoiceId id) override {
        int ch = channelOf(id);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
        owners_[static_cast<size_t>(ch)] = 0;
    }

    void setVolume(VoiceId id, float volume) override {
        int ch = channelOf(id);
        if (ch >= 0) Mix_Volume(ch, toMixer(volume));
    }

    void stopAll() override {
        Mix_HaltChannel(-1);
        std::fill(owners_.begin(), owners_.end(), 0);
    }

    void pauseAll(bool paused) override {
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    struct Entry {
        std::shared_ptr<AudioClip> clip; // keeps the samples alive while the chunk is in use
        size_t sampleCount = 0;
        Mix_Chunk* chunk = nullptr;
    };

    static int toMixer(float v) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
    }

    // A channel is ours only while it still plays the voice we started on it.
    int channelOf(VoiceId id) const {
        if (id == 0) return -1;
        for (size_t i = 0; i < owners_.size(); ++i)
            if (owners_[i] == id) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
        return -1;
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->samples().empty()) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end() && it->second.sampleCount == clip->samples().size()) return it->second.chunk;
        if (it != chunks_.end()) {
            // The clip was refilled since; nothing may still be playing the old chunk.
            for (size_t i = 0; i < owners_.size(); ++i)
                if (Mix_GetChunk(static_cast<int>(i)) == it->second.chunk)
                    Mix_HaltChannel(static_cast<int>(i));
            Mix_FreeChunk(it->second.chunk);
            chunks_.erase(it);
        }
        // The mixer's own WAV reader converts to whatever format the device opened with.
        auto wav = clip->toWav();
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::error("Cannot prepare the sound '{}' for the mixer: {}", clip->name, Mix_GetError());
            return nullptr;
        }
        chunks_[clip.get()] = Entry{clip, clip->samples().size(), chunk};
        return chunk;
    }

    std::vector<VoiceId> owners_;
    std::unordered_map<const AudioClip*, Entry> chunks_;
    VoiceId next_ = 0;
    bool opened_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> openMixerAudioBackend(std::string& why) {
    if (mixerOpen) {
        why = "the mixer is already open for another engine";
        return nullptr;
    }
    auto b = std::make_unique<MixerAudioBackend>();
    if (!b->open(why)) return nullptr;
    return b;
}

} // namespace game
