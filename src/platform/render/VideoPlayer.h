#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace game {

// Plays a short clip on the Image (or SpriteRenderer) of its object. Clips are animated images
// (GIF, or anything SDL_image reads as an animation; a still image plays as one frame), which
// the game's promotion videos are made as: each frame becomes a sprite, shown at the clip's pace.
class VideoPlayer : public Component {
    GAME_COMPONENT(VideoPlayer)
public:
    std::filesystem::path file;
    bool loop = true;

    // Loads `file` and starts it; false (logged) when it cannot be read.
    bool play();
    void stop();
    bool isPlaying() const;
    int frameCount() const { return frames_; }
    // A still picture file as a sprite of the given name; invalid (logged) when unreadable.
    static SpriteHandle loadPicture(const std::filesystem::path& file, const std::string& name);

private:
    int frames_ = 0;
};

} // namespace game
