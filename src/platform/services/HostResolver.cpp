/*
 * Resolves host names without blocking the caller. A resolver returns a shared HostLookup at once,
 * and the caller watches it leave Pending for Resolved or Failed. The system resolver settles it
 * from a detached thread, while the resolver without a network settles it before returning.
 * Reachability holds the resolver in use, and hostOfAddress() cuts a full address down to the name
 * to look up.
 */
#include "platform/services/HostResolver.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <thread>

#include "platform/core/Engine.h"

namespace game {

std::string HostLookup::error() const {
    // The worker thread may be writing the text, so it is copied out under the lock.
    std::lock_guard lock(mutex_);
    return error_;
}

void HostLookup::resolve() {
    State expected = State::Pending;
    // Succeeds only from Pending, so a lookup that is already settled keeps its state.
    state_.compare_exchange_strong(expected, State::Resolved, std::memory_order_acq_rel);
}

void HostLookup::fail(std::string why) {
    {
        std::lock_guard lock(mutex_);
        if (state() != State::Pending) return;
        // The reason goes in before the state changes, so a reader that sees Failed can already
        // fetch it from error().
        error_ = std::move(why);
    }
    State expected = State::Pending;
    state_.compare_exchange_strong(expected, State::Failed, std::memory_order_acq_rel);
}

std::shared_ptr<HostLookup> SystemHostResolver::resolve(const std::string& host) {
    auto lookup = std::make_shared<HostLookup>();
    if (host.empty()) {
        lookup->fail("no host name");
        return lookup;
    }
    try {
        // The worker holds only its own copy of the name and the shared answer.
        std::thread([lookup, host] {
            addrinfo hints{};
            // IPv4 or IPv6 will do: the addresses are not kept, only the fact that the name
            // resolves.
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
            // For EAI_SYSTEM the real cause is in errno and gai_strerror has nothing specific to
            // say, so a fixed text is used.
            if (rc == 0 && found) lookup->resolve();
            else lookup->fail(rc == EAI_SYSTEM ? "system error resolving " + host
                                               : std::string(gai_strerror(rc)) + " (" + host + ")");
            if (found) freeaddrinfo(found);
        }).detach();
    } catch (const std::system_error& e) {
        // Without a thread nobody else would settle the lookup, and the caller would wait on
        // Pending for good.
        lookup->fail(std::string("no thread for the lookup: ") + e.what());
    }
    return lookup;
}

std::string SystemHostResolver::systemVersion() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::shared_ptr<HostLookup> NoNetworkResolver::resolve(const std::string& host) {
    auto lookup = std::make_shared<HostLookup>();
    lookup->fail("no network on this engine (" + host + ")");
    return lookup;
}

HostResolver& Reachability::resolver() {
    // Until a resolver has been set, lookups fail through the one without a network.
    if (!resolver_) resolver_ = std::make_unique<NoNetworkResolver>();
    return *resolver_;
}

Reachability& Reachability::get() { return Engine::current().system<Reachability>(); }

std::string hostOfAddress(const std::string& address) {
    std::string s = address;
    if (auto scheme = s.find("://"); scheme != std::string::npos) s = s.substr(scheme + 3);
    if (auto path = s.find_first_of("/?#"); path != std::string::npos) s = s.substr(0, path);
    if (auto at = s.rfind('@'); at != std::string::npos) s = s.substr(at + 1);
    if (!s.empty() && s.front() == '[') { // [v6]:port
        auto close = s.find(']');
        // "[v6]:80" gives "v6"; without a closing bracket, everything after the opening one is
        // returned.
        return close == std::string::npos ? s.substr(1) : s.substr(1, close - 1);
    }
    // Only a single colon marks a port. Two or more mean a bare IPv6 address, which is kept whole.
    if (auto colon = s.find(':'); colon != std::string::npos && s.find(':', colon + 1) == std::string::npos)
        s = s.substr(0, colon);
    return s;
}

} // namespace game
