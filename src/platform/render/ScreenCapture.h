#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace game {

// Pictures of the screen as the player sees it: a request is served once the frame it was made
// in has been drawn, so the picture shows that finished frame with every popup on it.
class ScreenCapture : public EngineSystem {
public:
    using Done = std::function<void(bool written)>;
    static ScreenCapture& get();

    // Writes the frame as PNG to `file` (replacing an earlier one), then calls `done` with
    // whether it was written. Nothing drawn (no screen, or a run that skips drawing) is a failure.
    void request(std::filesystem::path file, Done done);
    bool pending() const { return !requests_.empty(); }

    // After the render phase of the frame.
    void endFrame() override;

private:
    struct Request {
        std::filesystem::path file;
        Done done;
    };
    std::vector<Request> requests_;
};

} // namespace game
