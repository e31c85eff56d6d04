/*
 * Drives the local ad network, remote config and analytics without a real service behind them. Ads
 * and config move on when a test calls tick() with a rising time, so most latencies and timeouts
 * pass in simulated seconds. Fetches are the exception: they talk to a small socket server on its
 * own thread, so those tests also sleep in real time between ticks. Results come back through
 * callbacks, stored values and captured log lines, and each fixture or case works in its own
 * temporary folder.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "support/TestSupport.h"

namespace game::test {
namespace {

// Gives each test a folder of its own and a log capture that is already running when the test body
// starts.
class LocalServicesTest : public EngineTest {
protected:
    void tick(int n = 1) { step(n, 0.25); }
    TempDir dir;
    LogCapture log;
};

// How a load ends under each network setting, and when.
TEST_F(LocalServicesTest, LoadsEndAfterTheirLatencyAndNeverAfterTheTimeout) {
    struct Case {
        const char* name;
        LocalAdSettings settings;
        int code; // 0: loaded
        double at;
    };
    // Sets latency 1 and timeout 8 first and then lets the case change them, so a case can
    // override the latency itself, as the slow one does with 30.
    auto with = [](auto f) {
        LocalAdSettings s;
        s.latency = 1;
        s.loadTimeout = 8;
        f(s);
        return s;
    };
    // A failure also waits out the latency of 1 second. With a latency of 30 the timeout of 8
    // comes first, so that load ends at 8.
    const Case cases[] = {
        {"fills", with([](LocalAdSettings&) {}), 0, 1},
        {"no fill", with([](LocalAdSettings& s) { s.fillRate = 0; }), AdError::NoFill, 1},
        {"fails", with([](LocalAdSettings& s) { s.failRate = 1; }), AdError::Network, 1},
        {"offline", with([](LocalAdSettings& s) { s.offline = true; }), AdError::Offline, 1},
        {"slower than the timeout", with([](LocalAdSettings& s) { s.latency = 30; }), AdError::Timeout, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdNetwork net(c.settings);
        // A negative code stands for no answer yet; the loop below runs on until a callback
        // replaces it.
        int code = -1;
        double at = -1;
        double start = 0;
        AdListener l;
        // The callbacks read `start` by reference, and it is advanced before each tick, so `at` is
        // the time of the tick that ended the load.
        l.loaded = [&] { code = 0, at = start; };
        l.loadFailed = [&](int e, const std::string&) { code = e, at = start; };
        net.load("unit", AdFormat::Interstitial, l);
        // Four steps a second for 40 seconds go past both the longest latency and the timeout.
        // Steps of 0.25 add up exactly in binary, so the end time can be compared with 1 or 8
        // without a tolerance.
        for (int i = 0; i < 4 * 40 && code < 0; ++i) {
            start += 0.25;
            net.tick(start);
        }
        EXPECT_EQ(code, c.code);
        EXPECT_DOUBLE_EQ(at, c.at);
        EXPECT_EQ(net.isReady("unit"), c.code == 0);
    }
}

TEST_F(LocalServicesTest, ShowingWithNothingLoadedFailsOnALaterFrame) {
    LocalAdNetwork net;
    int failed = 0;
    AdListener l;
    l.displayFailed = [&](int, const std::string&) { ++failed; };
    net.load("unit", AdFormat::Rewarded, l);
    // No tick has run since load(), so the unit cannot be ready; the failure is held back until
    // the next tick.
    net.show("unit", "spin_reward");
    EXPECT_EQ(failed, 0) << "never from inside the call";
    net.tick(0.1);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(net.showing());
}

// A one-shot HTTP server on the loopback interface.
class LoopbackServer {
public:
    // With `trickleMs`, the answer comes one byte at a time, that far apart, and never ends.
    explicit LoopbackServer(std::string body, int trickleMs = 0) {
        // The address is zeroed, so the port is 0 and the system picks a free one; getsockname()
        // then reads back which. Tests running side by side thus do not fight over a port.
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Listening starts before the constructor returns, so a client may connect even if the
        // thread has not reached accept() yet.
        listen(fd_, 1);
        // `body` is captured by copy because the parameter ends with the constructor while the
        // thread runs on.
        thread_ = std::thread([this, body, trickleMs] {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[1024];
            // A request may arrive in several pieces; the blank line marks the end of its headers,
            // and a GET carries nothing after them.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            // Stored before any answer is written, so the request is complete by the time a client
            // has the response.
            request = req;
            if (trickleMs > 0) {
                // The promised length keeps the client waiting for more for as long as the bytes
                // trickle in.
                std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n";
                if (write(c, head.data(), head.size()) < 0) stop_ = true;
                while (!stop_ && write(c, " ", 1) == 1) std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
                close(c);
                return;
            }
            std::string resp = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ssize_t sent = write(c, resp.data(), resp.size());
            (void)sent;
            close(c);
        });
    }
    // The order matters: the flag ends a trickle, the shutdown wakes a thread still waiting in
    // accept(), and then the join can return. Destroying a thread that is still joinable would end
    // the program.
    ~LoopbackServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    std::string request;

private:
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the server thread polls it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(LocalServicesTest, FetchedValuesArriveThroughTheUpdateStream) {
    // Declared before the config, so it is destroyed after it and outlives any fetch still
    // running.
    LoopbackServer server(R"({"android_LevelAllowADS": 5, "android_firstTime": false})");
    LocalRemoteConfig rc(dir.path());
    std::vector<std::string> updated;
    rc.onUpdate.add([&](const ConfigUpdate& u) { updated = u.updatedKeys; });
    ASSERT_TRUE(rc.setFetchUrl(server.url(), 0, 5));
    double t = 0;
    // Simulated time jumps by 0.25 a round, while the 5 ms sleeps give the real transfer up to
    // about 2 seconds.
    for (int i = 0; i < 400 && updated.empty(); ++i) {
        rc.tick(t += 0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(updated, (std::vector<std::string>{"android_LevelAllowADS", "android_firstTime"}));
    EXPECT_NE(server.request.find("GET /config.json"), std::string::npos);
    bool activated = false;
    // The callback is looked at after one more tick; the test does not expect it from inside
    // activate().
    rc.activate([&] { activated = true; });
    rc.tick(t += 0.25);
    ASSERT_TRUE(activated);
    // The document holds the number 5 and a bare false; both are kept as text and converted when
    // asked for.
    EXPECT_EQ(rc.value("android_LevelAllowADS")->text, "5");
    EXPECT_EQ(rc.value("android_firstTime")->asBool(), false);
}

TEST_F(LocalServicesTest, OnlyHttpAddressesAreFetched) {
    LocalRemoteConfig rc(dir.path());
    EXPECT_FALSE(rc.setFetchUrl("file:///etc/passwd"));
    EXPECT_FALSE(rc.setFetchUrl("ftp://example.com/c.json"));
    // The scheme is matched without regard to case. No tick follows, so the test needs no network.
    EXPECT_TRUE(rc.setFetchUrl("HTTPS://example.com/c.json"));
    EXPECT_TRUE(log.contains("only http(s) addresses are fetched"));
}

TEST_F(LocalServicesTest, AFailedFetchKeepsTheValuesHeld) {
    // A port nobody listens on: take one and let it go.
    int port;
    {
        LoopbackServer gone("{}");
        port = std::stoi(gone.url().substr(17, gone.url().find('/', 17) - 17));
    }
    LocalRemoteConfig rc(dir.path());
    rc.setDefaults({{"android_LevelAllowADS", "2"}}, {});
    rc.setFetchUrl("http://127.0.0.1:" + std::to_string(port) + "/c.json", 0, 2);
    double t = 0;
    for (int i = 0; i < 400 && !log.contains("the fetch failed"); ++i) {
        rc.tick(t += 0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "the fetch failed"));
    EXPECT_EQ(rc.value("android_LevelAllowADS")->text, "2");
}

TEST_F(LocalServicesTest, ConfigWordsReadAsTheServiceReadsThem) {
    struct Case {
        const char* text;
        std::optional<bool> b;
        std::optional<double> n;
    };
    // "1" and "0" read both as a flag and as a number. A number must fill the whole text, so "20s"
    // is neither.
    const Case cases[] = {
        {"true", true, std::nullopt}, {"FALSE", false, std::nullopt}, {"1", true, 1.0}, {"0", false, 0.0},
        {"2.5", std::nullopt, 2.5},   {"maybe", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {"20s", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue v{c.text};
        EXPECT_EQ(v.asBool(), c.b);
        EXPECT_EQ(v.asNumber(), c.n);
    }
}

// Remote documents as a hostile world serves them: the values held stay, one line says why, and
// nothing hangs, grows without bound or recurses off the stack.
TEST_F(LocalServicesTest, HostileRemoteDocumentsAreRefusedAndTheValuesHeldStay) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* logged;
    };
    const Case cases[] = {
        {"nested 100000 deep",
         [](const fs::path& f) {
             // The brackets balance, so the text is valid JSON and depth is the reason to refuse
             // it.
             std::ofstream(f) << "{\"android_levelRate\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
         },
         "nested more than 32"},
        {"NaN for a number", [](const fs::path& f) { std::ofstream(f) << R"({"android_levelRate": "NaN"})"; }, "is not a number"},
        {"inf for a number", [](const fs::path& f) { std::ofstream(f) << R"({"android_levelRate": "inf"})"; }, "is not a number"},
        {"2 MB", [](const fs::path& f) { std::ofstream(f) << "{\"x\": \"" << std::string(2u << 20, 'a') << "\"}"; }, "over the limit"},
        {"a pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0600); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        {
            // Closed before the bad file is made. The second config is given no defaults, so the
            // "3" it returns must come from what this run left in the folder.
            LocalRemoteConfig first(d.path()); // a run before registered the defaults
            first.setDefaults({{"android_levelRate", "3"}}, {});
        }
        LogCapture logs;
        // Making the pipe, link or folder fails if the name is taken, so the run before must not
        // have left a values file.
        c.make(d.path() / LocalRemoteConfig::valuesFile);
        LocalRemoteConfig rc(d.path());
        rc.tick(1);
        EXPECT_EQ(rc.value("android_levelRate")->text, "3");
        EXPECT_TRUE(logs.contains(c.logged));
        for (const auto& l : logs.lines()) EXPECT_LT(l.text.size(), 400u) << "a log line stays short";
    }
}

TEST_F(LocalServicesTest, ShutdownCancelsATricklingFetch) {
    LoopbackServer server("", 100);
    // Held by pointer so that the destructor runs at a chosen moment and can be timed.
    auto rc = std::make_unique<LocalRemoteConfig>(dir.path());
    ASSERT_TRUE(rc->setFetchUrl(server.url(), 0, 30));
    rc->tick(1);
    ASSERT_TRUE(rc->fetchRunning());
    // Real time for the transfer to get going: at 100 ms a byte, a few bytes of the body can
    // arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    rc.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "quitting does not wait out the fetch";
}

TEST_F(LocalServicesTest, AnalyticsLinesRotateAtTheSizeLimit) {
    JsonLinesAnalytics a(dir.path());
    a.maxBytes = 2000;
    // 200 events cannot fit in 2000 bytes, so the file has to rotate at least once.
    for (int i = 0; i < 200; ++i) a.logEvent("level_start", {{"level", std::to_string(i)}});
    const auto file = dir.path() / JsonLinesAnalytics::linesFile;
    EXPECT_LE(std::filesystem::file_size(file), 2000u);
    // file_size() throws for a missing file, so this also proves that the rotated file exists.
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 2000u);
    std::ifstream in(file);
    std::string last, line;
    while (std::getline(in, line)) last = line;
    EXPECT_NE(last.find("199"), std::string::npos) << "the newest event is in the current file";
}

} // namespace
} // namespace game::test
