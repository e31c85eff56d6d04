#pragma once
#include <concepts>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game {

// Logs one failure of game code: who threw, during what, and the message when the thrown
// value has one. Never throws itself.
void logFailure(std::string_view who, std::string_view what, std::exception_ptr error) noexcept;

// Out of memory is not carried on from: a half-built screen plays on broken. Prints one line
// and ends the process with code 3; saves already on disk are whole (each is one transaction).
[[noreturn]] void stopOutOfMemory() noexcept;

// The one error policy for code the engine calls (lifecycle, callbacks, handlers, routines):
// an exception of any type is logged with who threw and during what, and the engine carries on
// (out of memory excepted: see stopOutOfMemory).
// `who` is a name, or a function giving one (asked only after a throw). Returns false on a throw.
// Objects have an overload in platform/core/Guard.h that names them.
template <typename Who, typename F>
    requires std::convertible_to<Who, std::string_view> || std::is_invocable_r_v<std::string, Who>
bool guardCall(Who&& who, std::string_view what, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::bad_alloc&) {
        stopOutOfMemory();
    } catch (...) {
        if constexpr (std::convertible_to<Who, std::string_view>) {
            logFailure(who, what, std::current_exception());
        } else {
            std::string name;
            try {
                name = who();
            } catch (...) {
                name = "an object";
            }
            logFailure(name, what, std::current_exception());
        }
        return false;
    }
}

} // namespace game
