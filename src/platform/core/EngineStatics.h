#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

namespace game {

// Process-wide state that must not outlive an engine run (a table loaded on first use, a
// setting the engine layer keeps) registers how it is reset, next to its definition, and every
// engine runs the resets as it goes, so the next engine (the next test) starts clean:
//
//   namespace {
//   [[maybe_unused]] const bool textsReset = resetWithEngine([] { loadedTexts.reset(); });
//   }
//
// Prefer state that belongs to the engine and so needs no reset: the one live component of a
// kind goes in `Engine::instances()` (see Instances.h), anything else in an `EngineSystem`
// reached with `Engine::system<T>()`.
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
