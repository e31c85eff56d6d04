#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Mono 16-bit PCM at 44.1 kHz, made by the synthesiser or loaded from resources.
class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
    // The clip of a sound name ("ArrowRelease", "Coin", ...); nullptr (with a log line) if unknown.
    static std::shared_ptr<AudioClip> get(const std::string& name);
};

} // namespace game
