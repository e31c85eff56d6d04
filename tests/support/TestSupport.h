#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

namespace game::test {

// A headless engine on a manual clock, current for the test's lifetime.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    // Advance the clock by dt and run one frame, n times.
    void step(int n = 1, double dt = 1.0 / 60.0) { engine->runFrames(n, dt); }
    // Feeds a script frame by frame, then lets its last events settle.
    void play(ScriptedInput& s, int settleFrames = 1) {
        while (s.pump(engine->input())) step();
        step(settleFrames);
    }
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<Engine> engine;
};

// A fresh in-memory preference store, current for its scope; it is saved and dropped at the end.
class FreshStore {
public:
    FreshStore();
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;
};

// An engine test on a fresh store. The store outlives the engine, so what the engine's teardown
// saves lands in it and not in the next test's.
class FreshStoreTest : public EngineTest {
protected:
    ~FreshStoreTest() override { engine.reset(); }
    FreshStore store;
};

// A fresh folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace game::test
