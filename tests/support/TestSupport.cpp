/*
 * Builds and tears down what the tests stand on: an engine driven by a manual clock, an in-memory
 * preference store and a randomly named temporary folder.
 */
#include "support/TestSupport.h"

#include <random>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace game::test {

EngineTest::EngineTest() {
    Log::setConsoleEnabled(false);
    clock = std::make_shared<ManualClock>();
    EngineConfig cfg;
    cfg.clock = clock;
    engine = std::make_unique<Engine>(cfg);
}

EngineTest::~EngineTest() { engine.reset(); }

FreshStore::FreshStore() { Prefs::use(PreferenceStore::inMemory()); }

FreshStore::~FreshStore() { Prefs::close(); }

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("stickarchers-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code form reports a failed removal through ec, where the other form would throw
    // out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace game::test
