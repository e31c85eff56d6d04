#include "platform/log/Guard.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/log/Log.h"

namespace game {

namespace {
std::string describeError(std::exception_ptr error) {
    try {
        // An exception_ptr can't be inspected directly, so it is rethrown here and the catch
        // clauses sort it by type; a null one yields "nothing".
        if (error) std::rethrow_exception(error);
        return "nothing";
    } catch (const std::exception& e) {
        return std::string("'") + e.what() + "'";
    } catch (const char* s) {
        return std::string("'") + (s ? s : "") + "'";
    } catch (const std::string& s) {
        return "'" + s + "'";
    } catch (...) {
        return "an exception of unknown type";
    }
}
} // namespace

void logFailure(std::string_view who, std::string_view what, std::exception_ptr error) noexcept {
    try {
        Log::error("{}: {} threw {}; carrying on", who, what, describeError(error));
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

void stopOutOfMemory() noexcept {
    // No allocation from here on: fputs on stderr is unbuffered.
    std::fputs("Out of memory: the game had to stop. Progress saved before now is kept.\n", stderr);
    std::_Exit(3);
}

} // namespace game
