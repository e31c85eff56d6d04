#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/log/Guard.h"

namespace game {

// How the log names an object: "ArrowController on 'Arrow'" for a component, "'Arrow'" for an
// object.
std::string describe(const Object* object);

// Every call the engine makes into game code goes through guardCall: whatever it throws is
// logged with the object's name and what was called, and the engine goes on.
//   guardCall(component, "update", [&] { component->update(); });
template <typename O, typename F>
    requires std::is_base_of_v<Object, O>
bool guardCall(O* owner, std::string_view what, F&& f) noexcept {
    return guardCall([owner] { return describe(owner); }, what, std::forward<F>(f));
}

// Raises an event with each listener guarded on its own, so one throwing listener neither
// stops the others nor the engine.
template <typename O, typename E, typename... A>
    requires std::is_base_of_v<Object, O>
void guardRaise(O* owner, std::string_view what, E& event, A&&... args) {
    event.raiseEach([&](auto&& call) { guardCall(owner, what, call); }, std::forward<A>(args)...);
}

} // namespace game
