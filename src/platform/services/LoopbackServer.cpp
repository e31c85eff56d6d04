/*
 * Runs a small HTTP server on one worker thread: the constructor binds and starts it, loop()
 * answers one client at a time, and the destructor stops and joins it. serve() may be called while
 * it runs, because files_ is touched only under mutex_. If the constructor cannot listen, fd_ is
 * -1 and no thread starts.
 */
#include "platform/services/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace game {

LoopbackServer::LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname() below reads back the one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        Log::error("The loopback server could not listen");
        close(fd_);
        fd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { loop(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The join comes before the close because loop() still uses fd_. An idle loop sees stop_
    // within about 100 ms, the poll timeout.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
}

std::string LoopbackServer::url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

void LoopbackServer::serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(body), std::move(contentType)};
}

void LoopbackServer::loop() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string request;
        char buf[2048];
        // The request line and headers, a few kilobytes at most.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd c{client, POLLIN, 0};
            // A client silent for a second stops holding up the only thread and is answered from
            // what has arrived.
            if (poll(&c, 1, 1000) <= 0) break;
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        ++requests_;
        std::string path;
        // In "GET /a.png HTTP/1.0" the second space is at 10, so 10 - 4 = 6 characters give
        // "/a.png". Other methods leave the path empty.
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        std::string head, body;
        {
            std::lock_guard lock(mutex_);
            auto it = files_.find(path);
            if (it != files_.end()) {
                // Copied under the lock, so a slow send does not block serve().
                body = it->second.body;
                head = fmt::format("HTTP/1.0 200 OK\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                   it->second.type, body.size());
            } else {
                body = "not here\n";
                head = fmt::format("HTTP/1.0 404 Not Found\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", body.size());
            }
        }
        std::string out = head + body;
        for (size_t sent = 0; sent < out.size();) {
            // send() may take only part of the data. MSG_NOSIGNAL makes a vanished client an error
            // instead of a SIGPIPE.
            ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        close(client);
    }
}

} // namespace game
