#pragma once
// One headless game on its own engine and an in-memory store, as the launcher runs it, with the
// launcher's two bots: the menu's start and the player's side.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "content/AutoPlayer.h"
#include "content/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/ContentFixture.h"

namespace game::test {

struct HeadlessGame {
    explicit HeadlessGame(uint64_t seed) {
        Log::setConsoleEnabled(false);
        clock = std::make_shared<ManualClock>();
        EngineConfig cfg;
        cfg.clock = clock;
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        installGameContent(*engine);
    }
    ~HeadlessGame() { engine.reset(); }
    void open(const char* scene = "PlayingScene") { ASSERT_TRUE(engine->scenes().loadSceneNow(scene)); }
    void frame() {
        clock->advance(1.0 / 60.0);
        engine->frame();
        menuBot.afterFrame(*engine, frames);
        bot.afterFrame(*engine, frames++);
    }
    // Frames until `done` holds, at most `limit`.
    bool until(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    static size_t sceneObjects() {
        size_t n = 0;
        GameObject::forEachObject([&](GameObject*) { ++n; }, true);
        return n;
    }
    FreshStore store; // first, so it outlives the engine
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<Engine> engine;
    content::AutoPlayer bot;
    content::MenuPlayer menuBot;
    int frames = 0;
};

} // namespace game::test
