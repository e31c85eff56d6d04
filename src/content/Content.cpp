#include "content/Content.h"
#include "content/AnimShowcase.h"
#include "content/Showcase.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/runtime/Runner.h"

namespace game::content {

namespace {

// Turns its object at a steady rate: the engine's heartbeat until the real scenes land.
class Spinner : public Component {
    GAME_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90;
    void update() override { transform()->rotate(degreesPerSecond * Time::deltaTime()); }
};

void buildSandbox() {
    GameObject* root = GameObject::create("Sandbox");
    for (int i = 0; i < 8; ++i) {
        GameObject* g = GameObject::create("Spinner " + std::to_string(i), root);
        g->transform()->setLocalPosition({-350.f + i * 100.f, 0, 0});
        g->addComponent<Spinner>()->degreesPerSecond = 30.f * (i + 1);
    }
}

} // namespace

void install(Engine& engine, const RunOptions&) {
    engine.scenes().registerScene("Sandbox", buildSandbox);
    engine.scenes().registerScene("Showcase", buildShowcase);
    engine.scenes().registerScene("AnimShowcase", buildAnimShowcase);
}

} // namespace game::content
