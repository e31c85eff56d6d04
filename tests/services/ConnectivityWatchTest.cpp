// The connectivity watch over a scripted resolver: no test here reaches the network.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/HostResolver.h"
#include "services/ConnectivityWatch.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Answers each name by a rule: at once, or never (left pending for the test to settle).
class ScriptedResolver : public HostResolver {
public:
    // Resolve and Fail settle the lookup before resolve() returns it, so a check over many names
    // can finish without waiting. Hang leaves it open.
    enum class Answer { Resolve, Fail, Hang };
    // Every name fails unless a test says otherwise, so a watch made without a rule finds itself
    // offline.
    std::function<Answer(const std::string&)> rule = [](const std::string&) { return Answer::Fail; };
    int wifi = WIFI_STATE_UNKNOWN;
    bool wifiThrows = false;
    // Keeps each request in order, repeats included, so tests can check both how many names were
    // tried and in which sequence.
    std::vector<std::string> asked;
    // Shares ownership of the unanswered lookups, which lets a test settle one after the watch has
    // given it up.
    std::vector<std::shared_ptr<HostLookup>> pending;

    std::shared_ptr<HostLookup> resolve(const std::string& host) override {
        asked.push_back(host);
        auto l = std::make_shared<HostLookup>();
        switch (rule(host)) {
        case Answer::Resolve: l->resolve(); break;
        case Answer::Fail: l->fail("cannot resolve " + host); break;
        case Answer::Hang: pending.push_back(l); break;
        }
        return l;
    }
    int wifiState() override {
        if (wifiThrows) throw std::runtime_error("no wifi service");
        return wifi;
    }
    std::string systemVersion() override { return "test 1"; }
};

using Answer = ScriptedResolver::Answer;
const std::vector<std::string> kUrls = {"https://a.test/", "b.test", "http://c.test:80/x", "d.test", "e.test"};

// Puts a scripted resolver behind the engine's reachability system and counts the watch's events.
// The counters belong to the fixture and not to one watch, so a test that makes several watches
// must reset them itself.
class ConnectivityWatchTest : public test::EngineTest {
protected:
    ConnectivityWatchTest() {
        auto r = std::make_unique<ScriptedResolver>();
        // Taken before the move: ownership passes to Reachability, and this plain pointer is how
        // tests change the rule afterwards. It is valid only while that resolver stays installed.
        resolver = r.get();
        engine->system<Reachability>().setResolver(std::move(r));
        // Two empty scenes are enough, since the watch treats a return of focus in Boot
        // differently from one elsewhere. Tests begin in Menu, where focus does start a check.
        engine->scenes().registerScene("Boot", [] {});
        engine->scenes().registerScene("Menu", [] {});
        engine->scenes().loadSceneNow("Menu");
        ConnectivityWatch::setDefaultUrls(kUrls);
    }
    ConnectivityWatch* makeWatch() {
        auto* w = GameObject::create(ConnectivityWatch::objectName)->addComponent<ConnectivityWatch>();
        // The handlers are added before any frame runs, so the event of the very first check is
        // counted too.
        w->onConnectInternet.add([this] { ++connects; });
        w->onDisconnectInternet.add([this] { ++disconnects; });
        return w;
    }
    ScriptedResolver* resolver = nullptr;
    int connects = 0, disconnects = 0;
    LogCapture log;
};

TEST_F(ConnectivityWatchTest, ProbeOutcomes) {
    struct Case {
        const char* name;
        Answer (*rule)(const std::string&);
        int wifi;
        bool wifiThrows;
        size_t asks;
        bool online;
    };
    // The asks column follows from the five names. If the third is the first to resolve, three are
    // asked; if none does, the list is gone through twice, giving ten. In the last two rows the
    // name resolves at once, and only the wifi answer differs: a reported state of 0 makes the
    // result offline, while a query that throws does not.
    const Case cases[] = {
        {"first name resolves", [](const std::string&) { return Answer::Resolve; }, 4, false, 1, true},
        {"third name resolves", [](const std::string& h) { return h == "c.test" ? Answer::Resolve : Answer::Fail; }, 3, false, 3, true},
        {"ten failures, names taken in turn", [](const std::string&) { return Answer::Fail; }, 3, false, 10, false},
        {"wifi switching off outvotes the probe", [](const std::string&) { return Answer::Resolve; }, 0, false, 1, false},
        {"a failed wifi query counts as disabled, not disabling", [](const std::string&) { return Answer::Resolve; }, 0, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resolver->rule = c.rule;
        resolver->wifi = c.wifi;
        resolver->wifiThrows = c.wifiThrows;
        resolver->asked.clear();
        connects = 0;
        auto* w = makeWatch();
        step(12); // 0.18 s of real time brings the first check
        EXPECT_TRUE(w->checkedOnce);
        EXPECT_FALSE(w->checking());
        EXPECT_EQ(resolver->asked.size(), c.asks);
        EXPECT_EQ(w->isOnline, c.online);
        EXPECT_EQ(connects, c.online ? 1 : 0);
        if (c.wifiThrows) {
            EXPECT_TRUE(log.contains(LogLevel::Info, "Android request exception: no wifi service"));
        }
        // A watch that finds another one alive removes itself, so the old one has to be gone
        // before the next row makes its own. The step lets the removal settle.
        destroyImmediate(w->gameObject());
        step();
    }
    // The names are tried in the order of the addresses, wrapping after the fifth.
    const std::vector<std::string> order = {"a.test", "b.test", "c.test", "d.test", "e.test",
                                            "a.test", "b.test", "c.test", "d.test", "e.test"};
    // The last row left a resolving rule and a throwing wifi query behind, so all of the script is
    // set back before the order of names is checked.
    resolver->rule = [](const std::string&) { return Answer::Fail; };
    resolver->wifi = HostResolver::WIFI_STATE_UNKNOWN;
    resolver->wifiThrows = false;
    resolver->asked.clear();
    makeWatch();
    step(12);
    EXPECT_EQ(resolver->asked, order);
    EXPECT_TRUE(log.contains(LogLevel::Info, "wifiStatus: 4   isConnecting: false"));
}

TEST_F(ConnectivityWatchTest, AHangingLookupTimesOutWithoutHoldingTheFrame) {
    resolver->rule = [](const std::string&) { return Answer::Hang; };
    auto* w = makeWatch();
    step(12);
    ASSERT_TRUE(w->checking());
    // Counting frames shows that waiting for the lookup does not block: four seconds must yield
    // exactly 240 frames.
    const uint64_t before = Time::frameCount();
    step(4 * 60); // four seconds: still waiting, frames keep coming
    EXPECT_EQ(Time::frameCount(), before + 240);
    EXPECT_TRUE(w->checking());
    EXPECT_FALSE(log.contains(LogLevel::Info, "Time Out!"));
    // Together with the 240 frames before, this is a little over five seconds of waiting, so the
    // time limit lies between four seconds and that.
    step(70);
    EXPECT_FALSE(w->checking());
    EXPECT_TRUE(log.contains(LogLevel::Info, "Time Out!"));
    EXPECT_FALSE(w->isOnline);
    // The time-out ends the whole check. The remaining four names are not tried, unlike after a
    // plain failure.
    EXPECT_EQ(resolver->asked.size(), 1u);
    // A late answer from the abandoned lookup changes nothing.
    resolver->pending.front()->resolve();
    step(5);
    EXPECT_FALSE(w->isOnline);
    EXPECT_EQ(connects, 0);
}

// Follows the number of lookups: 10 for the first failed check, 20 after the repeat at 15 s, then
// 21, because the next check succeeds on its first name.
TEST_F(ConnectivityWatchTest, OfflineRechecksEveryFifteenSecondsUntilOnlineThenStops) {
    auto* w = makeWatch();
    step(12);
    ASSERT_FALSE(w->isOnline);
    EXPECT_EQ(resolver->asked.size(), 10u);
    step(60 * 14);
    EXPECT_EQ(resolver->asked.size(), 10u) << "nothing before 15 s";
    // The two extra frames carry the clock just past the 15 s mark, so the check does not depend
    // on rounding at the boundary.
    step(60 * 1 + 2);
    EXPECT_EQ(resolver->asked.size(), 20u);
    resolver->rule = [](const std::string&) { return Answer::Resolve; };
    step(60 * 15 + 2);
    EXPECT_EQ(resolver->asked.size(), 21u);
    EXPECT_TRUE(w->isOnline);
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "onConnectInternet.Invoke !"));
    // Long enough for two more repeats, had the timer still been running.
    step(60 * 40);
    EXPECT_EQ(resolver->asked.size(), 21u) << "online: only focus checks";
}

TEST_F(ConnectivityWatchTest, FocusChecksOutsideTheBootSceneAndLosingTheNetworkIsNoticedThere) {
    resolver->rule = [](const std::string&) { return Answer::Resolve; };
    auto* w = makeWatch();
    step(12);
    ASSERT_TRUE(w->isOnline);
    resolver->rule = [](const std::string&) { return Answer::Fail; };
    // The names fail from here on, yet the watch still reports online, because nothing has made it
    // look again.
    step(60 * 30);
    EXPECT_TRUE(w->isOnline) << "no check runs by itself while online";

    engine->scenes().loadSceneNow("Boot");
    engine->sendApplicationFocus(true);
    step(2);
    EXPECT_TRUE(w->isOnline) << "the boot scene checks for itself";
    // Still the single lookup of the first check: focus in the boot scene starts none, so the
    // failing rule goes unnoticed there.
    EXPECT_EQ(resolver->asked.size(), 1u);

    engine->scenes().loadSceneNow("Menu");
    engine->sendApplicationFocus(false);
    step(2);
    EXPECT_EQ(resolver->asked.size(), 1u) << "losing focus checks nothing";
    engine->sendApplicationFocus(true);
    step(2);
    EXPECT_FALSE(w->isOnline);
    EXPECT_EQ(disconnects, 1);
    // One lookup from the first check and ten failures from this one.
    EXPECT_EQ(resolver->asked.size(), 11u);
}

TEST_F(ConnectivityWatchTest, OneWatchPerRunSurvivingLoads) {
    auto* first = makeWatch();
    // A Ref turns false once its object is destroyed, so it can be tested after the copy has
    // removed itself; a plain pointer could not.
    Ref<ConnectivityWatch> second = makeWatch();
    step(2);
    EXPECT_EQ(ConnectivityWatch::instance(), first);
    EXPECT_FALSE(second) << "a later copy removes itself";
    // Loading a scene must not take the watch with it, and the instance has to be the same object
    // as before.
    engine->scenes().loadSceneNow("Boot");
    step();
    EXPECT_EQ(ConnectivityWatch::instance(), first);
}

TEST(HostOfAddress, TakesTheHostPartOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/", "example.org"}, {"http://example.org:8080/x?y", "example.org"},
        {"example.org", "example.org"},          {"user@example.org", "example.org"},
        {"https://[2001:db8::1]:443/", "2001:db8::1"}, {"", ""},
    };
    // Scheme, user name, port, path and the brackets of an IPv6 address are all dropped, and an
    // empty address gives an empty host.
    for (auto [in, want] : cases) EXPECT_EQ(hostOfAddress(in), want) << in;
}

// The system resolver answers on its worker and the caller polls; localhost needs no network.
TEST(SystemHostResolver, AnswersFromItsWorkerThread) {
    SystemHostResolver r;
    auto lookup = r.resolve("localhost");
    // Polls for at most 500 times 10 ms, five seconds, and stops as soon as the answer is in.
    for (int i = 0; i < 500 && !lookup->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(lookup->state(), HostLookup::State::Resolved) << lookup->error();
    // An empty name is refused within the call, so its state can be read without polling.
    auto empty = r.resolve("");
    EXPECT_EQ(empty->state(), HostLookup::State::Failed);
}

} // namespace
