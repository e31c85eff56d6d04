#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

namespace game {

// Game-wide single instances (a static Ref such as `DataManager::Data`, a table loaded on first
// use) live for one engine run. Register how each one is reset, next to its definition, and every
// engine runs the resets as it goes, so the next engine (the next test) starts clean:
//
//   Ref<DataManager> DataManager::Data;
//   namespace {
//   [[maybe_unused]] const bool dataReset = resetWithEngine(DataManager::Data);  // back to {}
//   [[maybe_unused]] const bool textsReset = resetWithEngine([] { GameLanguage::reset(); });
//   }
//
// Returns true so the registration can initialise a namespace-scope constant.
bool resetWithEngine(std::function<void()> reset);

template <typename T>
    requires(!std::is_invocable_v<T&> && std::default_initializable<T> && std::is_move_assignable_v<T>)
bool resetWithEngine(T& instance) {
    return resetWithEngine(std::function<void()>([&instance] { instance = T{}; }));
}

namespace detail {
// The engine's teardown runs these, in the order they were registered.
void runEngineResets();
} // namespace detail

} // namespace game
