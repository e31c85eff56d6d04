#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Mono 16-bit PCM at 44.1 kHz, made from a sound bank recipe or loaded from resources.
class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    // Background tracks play on the music bus; everything else is an effect.
    bool music = false;
    // Made to loop without a seam.
    bool loopable = false;
    // The PCM; a clip of a recipe whose length the bank knows is made here, on the first ask,
    // so a silent run never pays for sounds nobody hears.
    const std::vector<int16_t>& samples() const;
    std::vector<int16_t>& editSamples();
    size_t sampleCount() const;
    // False while a recipe's clip waits to be made.
    bool made() const { return !recipe_; }
    float length() const { return sampleRate > 0 ? static_cast<float>(sampleCount()) / sampleRate : 0.f; }
    // A clip made from `recipe` on first use, `sampleCount` samples long.
    static std::shared_ptr<AudioClip> deferred(std::string name, std::vector<float> (*recipe)(), size_t sampleCount);
    // The clip of a sound name; nullptr (with a log line) if unknown. A WAV file
    // "sounds/<name>.wav" among the resources wins over a recipe of the sound bank, and an alias
    // shares the clip of the sound it stands for. Clips are made on first use and kept; treat
    // them as read-only once shared. A name found missing stays missing until the bank changes
    // (a WAV added later is not searched for again).
    static std::shared_ptr<AudioClip> get(const std::string& name);
    // Makes every sound of the bank now, so the first use of a long one does not stall a frame.
    static void preloadAll();
    // The bank calls this when it changes: the clip of a replaced name is made again, and names
    // once found missing are looked up afresh. An empty name replaces nothing.
    static void bankChanged(std::string_view replaced);

    // Float samples (-1..1) to a clip; out-of-range values are clamped.
    static std::shared_ptr<AudioClip> fromFloats(std::string name, const std::vector<float>& data,
                                                 int sampleRate = 44100);
    // A RIFF/WAVE image of the clip (16-bit mono), for the mixer and for listening to sounds.
    std::vector<uint8_t> toWav() const;
    bool saveWav(const std::string& path) const;
    // Reads a WAV file of any common format, mixed down to mono 16-bit at 44.1 kHz.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path, std::string name);

private:
    void make() const;
    mutable std::vector<int16_t> samples_;
    mutable std::vector<float> (*recipe_)() = nullptr;
    size_t declared_ = 0;
};

} // namespace game
