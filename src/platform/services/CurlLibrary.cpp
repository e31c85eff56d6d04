/*
 * Opens libcurl at run time and hands out a table of six of its functions, filled once on first
 * use. If the library or one of the symbols cannot be found, the table points at local functions
 * that report failure, so callers can call through it without testing for null.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

#include "platform/log/Log.h"

namespace game::curl {

namespace {

CURLcode noInit(long) { return CURLE_FAILED_INIT; }
CURL* noEasy() { return nullptr; }
CURLcode noSetopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode noPerform(CURL*) { return CURLE_FAILED_INIT; }
void noCleanup(CURL*) {}
const char* noError(CURLcode) { return "libcurl is not installed"; }

Library load() {
    Library none{noInit, noEasy, noSetopt, noPerform, noCleanup, noError};
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        Log::warning("No web fetches: libcurl.so.4 cannot be loaded ({})", dlerror());
        return none;
    }
    Library l{};
    l.global_init = reinterpret_cast<decltype(l.global_init)>(dlsym(h, "curl_global_init"));
    l.easy_init = reinterpret_cast<decltype(l.easy_init)>(dlsym(h, "curl_easy_init"));
    l.easy_setopt = reinterpret_cast<decltype(l.easy_setopt)>(dlsym(h, "curl_easy_setopt"));
    l.easy_perform = reinterpret_cast<decltype(l.easy_perform)>(dlsym(h, "curl_easy_perform"));
    l.easy_cleanup = reinterpret_cast<decltype(l.easy_cleanup)>(dlsym(h, "curl_easy_cleanup"));
    l.easy_strerror = reinterpret_cast<decltype(l.easy_strerror)>(dlsym(h, "curl_easy_strerror"));
    // One missing symbol rejects the whole table, so a caller never gets a mix of real and null
    // pointers.
    if (!l.global_init || !l.easy_init || !l.easy_setopt || !l.easy_perform || !l.easy_cleanup || !l.easy_strerror) {
        Log::warning("No web fetches: libcurl.so.4 lacks what it should have");
        return none;
    }
    // The library stays loaded for the process: fetch threads may still be in it at exit.
    return l;
}

} // namespace

const Library& lib() {
    // A function-local static is initialised once even when several threads arrive together, so
    // the result of load(), failure included, is kept for the rest of the run.
    static const Library l = load();
    return l;
}

} // namespace game::curl
