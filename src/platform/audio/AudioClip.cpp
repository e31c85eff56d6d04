/*
 * Turns sound names into shared mono 16-bit clips and converts clips to and from WAV. A lookup
 * tries the cache, the names known missing, a resource file, the bank's recipe and last the bank's
 * alias, then records the outcome, so a name is searched once until the cache or the missing list
 * is cleared. A clip whose recipe has a known length holds only the function and the declared
 * count until its samples are first read.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/SoundBank.h"
#include "platform/core/EngineStatics.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// Names already found missing: a template asking on every spawn logs once and, more to the
// point, does not search the resource folders again each time.
std::unordered_set<std::string>& reportedMissing() {
    static std::unordered_set<std::string> s;
    return s;
}

// Files among one engine's resource folders are that engine's; the next one looks again.
[[maybe_unused]] const bool cacheReset = resetWithEngine([] {
    cache().clear();
    reportedMissing().clear();
});

// Low byte first, as WAV files need on any host: 0x1234 goes out as 34 12.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

std::shared_ptr<AudioClip> makeFromBank(const std::string& bankName) {
    const SoundEntry* entry = SoundBank::find(bankName);
    if (!entry) return nullptr;
    // With a count of 0 the length can only be learnt by running the recipe, so it runs here
    // instead of waiting for the first read.
    auto clip = entry->sampleCount > 0 ? AudioClip::deferred(entry->name, entry->make, entry->sampleCount)
                                       : AudioClip::fromFloats(entry->name, entry->make());
    clip->music = entry->music;
    clip->loopable = entry->loop;
    return clip;
}

} // namespace

namespace {
void toPcm(const std::vector<float>& data, std::vector<int16_t>& out) {
    out.resize(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        // Clamping alone would let a NaN through to lround, so non-finite samples become silence.
        // Full scale is symmetrical: 1 gives 32767 and -1 gives -32767, while 0.5 gives 16383.5,
        // rounded to 16384.
        float v = std::isfinite(data[i]) ? std::clamp(data[i], -1.f, 1.f) : 0.f;
        out[i] = static_cast<int16_t>(std::lround(v * 32767.f));
    }
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::fromFloats(std::string name, const std::vector<float>& data,
                                                 int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    toPcm(data, clip->samples_);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, std::vector<float> (*recipe)(), size_t sampleCount) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->recipe_ = recipe;
    clip->declared_ = sampleCount;
    return clip;
}

void AudioClip::make() const {
    auto recipe = recipe_;
    // Clearing recipe_ marks the clip as made: from here on sampleCount() and length() go by the
    // real samples, even when they differ from the declared count.
    recipe_ = nullptr;
    toPcm(recipe(), samples_);
    if (samples_.size() != declared_)
        Log::error("The sound '{}' came out {} samples long, not the {} its bank entry gives", name, samples_.size(), declared_);
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (recipe_) make();
    return samples_;
}

std::vector<int16_t>& AudioClip::editSamples() {
    // The recipe has to run before the caller edits, or a later first read would write its output
    // over the changes.
    if (recipe_) make();
    return samples_;
}

// Answers without running the recipe: 22050 declared samples at 44100 Hz give a length() of 0.5 s
// while samples_ is still empty.
size_t AudioClip::sampleCount() const { return recipe_ ? declared_ : samples_.size(); }

namespace {

// One name's own clip: a WAV among the resources, else the bank's recipe. Aliases are not
// followed here, so two names aliased to each other cannot loop.
std::shared_ptr<AudioClip> makeOwn(const std::string& name) {
    // The name becomes part of a path, so one that fails this check goes straight to the bank. A
    // file that is found but does not load falls back to the bank too.
    if (Resources::isSafeName(name))
        if (auto file = Resources::resolve("sounds/" + name + ".wav"))
            if (auto clip = AudioClip::loadWav(file->string(), name)) return clip;
    return makeFromBank(name);
}

std::shared_ptr<AudioClip> lookUp(const std::string& name, bool followAlias) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    if (reportedMissing().contains(name)) return nullptr;
    std::shared_ptr<AudioClip> clip = makeOwn(name);
    if (!clip && followAlias) {
        // An alias shares the clip of its sound instead of making it twice.
        std::string target(SoundBank::resolveAlias(name));
        // Passing false limits the chain to one step. The inner call caches the clip under the
        // target's name and the code below stores the same pointer under the alias; if the target
        // is missing, both names are recorded as missing.
        if (target != name) clip = lookUp(target, false);
    }
    if (!clip) {
        reportedMissing().insert(name);
        Log::warning("Unknown sound '{}'; it stays silent", name);
        return nullptr;
    }
    c.emplace(name, clip);
    return clip;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::get(const std::string& name) { return lookUp(name, true); }

void AudioClip::preloadAll() {
    for (auto& s : SoundBank::sounds())
        get(s.name);
}

void AudioClip::bankChanged(std::string_view replaced) {
    reportedMissing().clear();
    if (replaced.empty()) return;
    auto& c = cache();
    // If "hit" shares the clip of "punch", replacing "punch" drops both entries. Whoever already
    // holds the old clip keeps it.
    for (auto it = c.begin(); it != c.end();) {
        // Aliases hold the same clip object, named after the sound it was made for.
        if (it->first == replaced || it->second->name == replaced)
            it = c.erase(it);
        else
            ++it;
    }
}

std::vector<uint8_t> AudioClip::toWav() const {
    std::vector<uint8_t> out;
    const std::vector<int16_t>& pcm = samples();
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.reserve(44 + bytes);
    for (char ch : std::string("RIFF"))
        out.push_back(static_cast<uint8_t>(ch));
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 1000 samples are 2000 data
    // bytes, so this is 2036 and the whole image 2044.
    put32(out, 36 + bytes);
    for (char ch : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(ch));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame, then bits per sample. They depend on each other: a
    // mono 16-bit frame is 2 bytes, so 44100 Hz gives 88200.
    put32(out, static_cast<uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    for (char ch : std::string("data"))
        out.push_back(static_cast<uint8_t>(ch));
    put32(out, bytes);
    for (int16_t s : pcm)
        put16(out, static_cast<uint16_t>(s));
    return out;
}

bool AudioClip::saveWav(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::error("Cannot write the sound file {}", path);
        return false;
    }
    auto wav = toWav();
    f.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    return static_cast<bool>(f);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path, std::string name) {
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
        Log::error("Cannot read the sound file {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // The target rate equals a new clip's default sampleRate, so it is not set below. Host byte
    // order lets the result be copied straight into int16_t samples.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1, 44100) < 0) {
        Log::error("Cannot convert the sound file {}: {}", path, SDL_GetError());
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, and the data may grow on the way, so the buffer needs len * len_mult
    // bytes.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::error("Cannot convert the sound file {}: {}", path, SDL_GetError());
        return nullptr;
    }
    // len_cvt only holds a result after a conversion. Halving drops an odd last byte: 5 bytes give
    // 2 samples.
    size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(len);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples_.resize(outBytes / 2);
    std::memcpy(clip->samples_.data(), work.data(), clip->samples_.size() * 2);
    return clip;
}

} // namespace game
