#pragma once
#include <curl/curl.h>

namespace game::curl {

// libcurl, loaded on the first fetch rather than before main: it brings two dozen libraries
// (TLS, Kerberos, LDAP, SSH...) that a game which never fetches does not need. Without it
// every fetch fails with a clear error and the game goes on offline.
struct Library {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* c, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* c);
    void (*easy_cleanup)(CURL* c);
    const char* (*easy_strerror)(CURLcode code);
};

const Library& lib();

} // namespace game::curl
