// Writes every sound of the game as a WAV file, to listen to them or look at them in sox.
// Usage: render_sounds OUTPUT_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "content/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    game::content::installSounds();
    for (auto& s : game::SoundBank::sounds()) {
        auto t0 = std::chrono::steady_clock::now();
        auto clip = game::AudioClip::get(s.name);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!clip || !clip->saveWav((dir / (std::string(s.name) + ".wav")).string())) return 1;
        std::printf("%-18s %6.2f s  synthesised in %7.1f ms\n", s.name, clip->length(), ms);
    }
    return 0;
}
