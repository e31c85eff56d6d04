#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace game {

// A queue of work to run inside the frame loop: outside service callbacks hand their work
// here and any FrameQueue in the scene runs it at its next chance.
class FrameQueue : public Component {
    GAME_COMPONENT(FrameQueue)
public:
    bool UpdateOnAwake = true;
    bool UpdateOnStart = true;

    // The running engine's queue; work queued for one engine never runs in the next.
    static void addAction(std::function<void()> action);
    static void clearAll();
    static bool haveAction();

    void awake() override;
    void start() override;
    void fixedUpdate() override { drain(); }
    void update() override { drain(); }
    void lateUpdate() override { drain(); }

private:
    // Runs what is queued now; actions queued meanwhile wait for the next drain.
    static void drain();
};

} // namespace game
