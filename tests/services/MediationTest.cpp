/*
 * Drives the advert and analytics services and checks what they leave behind in the log, the
 * preferences and the analytics file. A test boots the services through the fixture, moves its
 * clock with tick or seconds, and then reads events back by name from the JSON-lines file in the
 * test folder. Booting writes events too, so several tests count before and after a call instead
 * of expecting a fixed total. Paid impressions from both networks feed one stored revenue total,
 * so the order of steps within a test decides when the threshold events appear.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "ServicesFixture.h"
#include "services/AdRevenueReport.h"
#include "services/AnalyticsManager.h"

namespace game::test {
namespace {

// The analytics file's lines whose event is `name`.
std::vector<nlohmann::json> events(const std::filesystem::path& folder, const std::string& name) {
    // Reads the whole file afresh on each call, so counts taken before and after an action can be
    // compared. A file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / JsonLinesAnalytics::linesFile);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a malformed line becomes a discarded value, which
        // is_object turns away instead of ending the test.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == name) out.push_back(j);
    }
    return out;
}

TEST_F(ServicesTest, RetryDelaysDoubleUpToSixtyFourSeconds) {
    // The delay is two to the power of the attempt count with the exponent held at 6: attempt 5
    // gives 32, attempt 6 gives 64, and attempts 7 and 20 stay at 64.
    const std::pair<int, float> table[] = {{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempts, delay] : table) EXPECT_EQ(MediationManager::retryDelay(attempts), delay) << attempts;
}

TEST_F(ServicesTest, FailedInterstitialLoadsRetryAfterTwoFourEightAndASuccessResets) {
    // A fail rate of 1 makes the loads fail until the test lowers it to 0 further down.
    boot([](LocalAdSettings& s) { s.failRate = 1; });
    const std::string unit = mediation().InterstitialAdUnitId;
    // Loads take one second; after each failure the next load waits out its delay.
    std::vector<double> gaps;
    // A negative time means no failure has been seen yet, so the start of the first load is not
    // recorded as a gap.
    double failedAt = -1;
    bool was = network().isLoading(unit);
    // One-second loads and waits of 2, 4 and 8 put the fourth load's start at 17 s. It fails at 18
    // s and then waits 16 s, so a fourth gap could not appear before 34 s.
    for (int i = 0; i < 4 * 20; ++i) {
        tick();
        bool is = network().isLoading(unit);
        // The end of a load is taken as a failure without asking the network, which holds only
        // because loads cannot succeed here.
        if (was && !is) failedAt = now();
        if (!was && is && failedAt >= 0) gaps.push_back(now() - failedAt);
        was = is;
    }
    EXPECT_EQ(gaps, (std::vector<double>{2, 4, 8}));
    EXPECT_TRUE(log.contains("Load Inter failed: 2\nRetrying in 8s..."));
    network().settings().failRate = 0;
    // The pending retry still has most of its 16 s wait to run, then a one-second load. Twenty
    // seconds cover both.
    seconds(20);
    ASSERT_TRUE(mediation().IsInterstitialAvailable());
    EXPECT_EQ(mediation().retryAttemptInter, 0);
    // The next failure starts the count again.
    network().destroy(unit);
    network().settings().failRate = 1;
    // The loaded advert was destroyed and no retry is pending after the success, so the load has
    // to be started by hand.
    mediation().LoadInterstitial();
    // Long enough for the one-second load to fail, too short for the 2 s retry to begin, so the
    // counter must read exactly 1.
    seconds(1.25);
    EXPECT_EQ(mediation().retryAttemptInter, 1);
    // One of the two lines comes from the first series of failures, the other from this one, which
    // shows the delay began again at 2 s.
    EXPECT_EQ(log.count("Load Inter failed: 2\nRetrying in 2s..."), 2u);
}

TEST_F(ServicesTest, RevenueTotalRaisesTheThresholdEventOncePerCrossing) {
    boot();
    struct Step {
        double value;
        bool crosses;
        // What the preferences hold after the step: the running sum, or 0 when the step crossed
        // the threshold.
        float stored;
    };
    // Traced against 0.02: 0.011 stays below, adding 0.012 makes 0.023 and clears the total, 0.005
    // starts again, adding 0.02 makes 0.025 and clears it once more, and 0.019 stays just below.
    const Step steps[] = {{0.011, false, 0.011f}, {0.012, true, 0}, {0.005, false, 0.005f}, {0.02, true, 0}, {0.019, false, 0.019f}};
    size_t crossings = 0;
    for (const Step& s : steps) {
        AdRevenueReport::addToTotal(s.value);
        if (s.crosses) ++crossings;
        EXPECT_NEAR(Prefs::getFloat(AdRevenueReport::cacheKey), s.stored, 1e-6) << s.value;
        // A crossing writes two events, one with a fixed name and one named after the threshold,
        // so both counts must move together.
        EXPECT_EQ(events(dir.path(), "Total_Ads_Revenue").size(), crossings);
        EXPECT_EQ(events(dir.path(), "ads_revenue_0_02").size(), crossings);
    }
    // The event carries the whole sum that crossed, 0.011 + 0.012 = 0.023, and not the threshold.
    EXPECT_NEAR(events(dir.path(), "Total_Ads_Revenue").front()["params"]["value"].get<double>(), 0.023, 1e-6);
    EXPECT_EQ(AdRevenueReport::thresholdEventName(0.5f), "ads_revenue_0_5");
}

TEST_F(ServicesTest, PaidImpressionsReportSixParametersOnBothNetworks) {
    boot([](LocalAdSettings& s) { s.interstitialRevenue = 0.0125; });
    // Gives the interstitial time to finish loading before it is asked for.
    seconds(2);
    setLevel(3);
    bridge().ShowInterstitial("replay", {}, false);
    tick();
    watchAdvertToTheEnd();
    auto mediationPaid = events(dir.path(), "ad_impression_abi");
    ASSERT_EQ(mediationPaid.size(), 1u);
    std::vector<std::string> names;
    for (auto& [k, v] : mediationPaid[0]["params"].items()) names.push_back(k);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(mediationPaid[0]["params"]["value"].get<double>(), 0.0125);
    EXPECT_EQ(mediationPaid[0]["params"]["currency"], "USD");

    // With the mediation's own interstitial gone, the next request is served by the fallback
    // network.
    network().destroy(mediation().InterstitialAdUnitId);
    // Moves the last advert far into the past so that the minimum wait between interstitials does
    // not hold back the second one.
    bridge().lastTimeShowAd = -100;
    bridge().ShowInterstitial("replay", {}, false);
    tick();
    watchAdvertToTheEnd();
    auto fallbackPaid = events(dir.path(), "ad_admob_impression_abi");
    ASSERT_EQ(fallbackPaid.size(), 1u);
    EXPECT_EQ(fallbackPaid[0]["params"]["value"], "0.0125") << "text with four decimals, in currency units";
    EXPECT_EQ(fallbackPaid[0]["params"]["ad_unit_name"], "inter");
    // Both feed one total: 0.0125 twice passes the 0.02 threshold once.
    auto total = events(dir.path(), "Total_Ads_Revenue");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(total[0]["params"]["value"].get<double>(), 0.025, 1e-6);
    // Each impression also writes this shared event beside the one that belongs to its network.
    EXPECT_EQ(events(dir.path(), "ad_impression").size(), 2u);
}

TEST_F(ServicesTest, GameEventParametersKeepTheirKinds) {
    boot();
    AnalyticsManager& a = *bridge().analytics;
    // One shifted left by 40 does not fit in 32 bits, so a narrowing anywhere on the way to the
    // file would show.
    a.LogGameEvent("mixed", {{"count", int32_t{3}}, {"ratio", 0.5f}, {"name", std::string("ruby")}, {"big", int64_t{1} << 40}});
    a.LogAdsEvent(AdsEvent::InterLoad, "", "");
    // 99 lies beyond the enum's last value, 16. Such a kind must end in a log line, not in an
    // event.
    a.LogAdsEvent(static_cast<AdsEvent>(99), "x", "");
    auto mixed = events(dir.path(), "mixed");
    ASSERT_EQ(mixed.size(), 1u);
    const auto& p = mixed[0]["params"];
    EXPECT_TRUE(p["count"].is_number_integer());
    EXPECT_TRUE(p["ratio"].is_number_float());
    EXPECT_TRUE(p["name"].is_string());
    EXPECT_EQ(p["big"].get<int64_t>(), int64_t{1} << 40);
    auto loads = events(dir.path(), "ad_inter_load");
    ASSERT_FALSE(loads.empty());
    // Earlier loads may have written the same event, so the last line is the one this test caused.
    EXPECT_TRUE(loads.back()["params"].empty());
    EXPECT_TRUE(log.contains("gg No such event type 99"));
}

TEST_F(ServicesTest, EachOfTheSeventeenAdvertEventsHasItsAnalyticsName) {
    // The rows stand in enum order, since the loop compares each row's index with the numeric
    // value of its kind. A new event belongs at the end of both.
    const std::pair<AdsEvent, const char*> table[] = {
        {AdsEvent::RewardLoad, "ads_reward_load"},          {AdsEvent::RewardClick, "ads_reward_click"},
        {AdsEvent::RewardShow, "ads_reward_show"},          {AdsEvent::RewardFail, "ads_reward_fail"},
        {AdsEvent::RewardComplete, "ads_reward_complete"},  {AdsEvent::InterFail, "ad_inter_fail"},
        {AdsEvent::InterImpression, "ad_inter_impression"}, {AdsEvent::InterLoad, "ad_inter_load"},
        {AdsEvent::InterShow, "ad_inter_show"},             {AdsEvent::InterClick, "ad_inter_click"},
        {AdsEvent::InterFallbackFail, "ad_admob_inter_fail"}, {AdsEvent::InterFallbackLoad, "ad_admob_inter_load"},
        {AdsEvent::InterFallbackShow, "ad_admob_inter_show"}, {AdsEvent::InterFallbackClick, "ad_admob_inter_click"},
        {AdsEvent::AoaLoad, "ad_aoa_load"},                 {AdsEvent::AoaFail, "ad_aoa_fail"},
        {AdsEvent::AoaShow, "ad_aoa_show"},
    };
    boot();
    AnalyticsManager& a = *bridge().analytics;
    EXPECT_EQ(a.AdsKey.size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        auto [kind, name] = table[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<size_t>(kind), i) << "the values keep their numbers";
        // Booting may already have written some of these events, so only the growth is checked.
        const size_t before = events(dir.path(), name).size();
        a.LogAdsEvent(kind, "pin_place", "pin_error");
        auto got = events(dir.path(), name);
        ASSERT_EQ(got.size(), before + 1);
        EXPECT_EQ(got.back()["params"]["placement"], "pin_place");
        EXPECT_EQ(got.back()["params"]["errormsg"], "pin_error");
    }
}

TEST_F(ServicesTest, TheBridgesGameEventsKeepTheirNames) {
    boot();
    AdBridge& b = bridge();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<const char*> names; // each logged once more by the call
    };
    // The rows depend on their order. Level 7 is a start the first time and a retry the second,
    // and level 42 writes its level_complete event for the first win alone. Level numbers are
    // padded to three digits, so 7 becomes 007.
    const Case cases[] = {
        {"a first start", [&] { b.LogLevelStartWithParameter(7); }, {"start_level", "level_start_007"}},
        {"a replay", [&] { b.LogLevelStartWithParameter(7); }, {"start_level", "level_retry_007"}},
        {"a first win", [&] { b.LogLevelCompleteWithParameter(42); }, {"win_level", "level_complete_042"}},
        {"a later win", [&] { b.LogLevelCompleteWithParameter(42); }, {"win_level"}},
        {"a three-figure level", [&] { b.LogLevelStartWithParameter(123); }, {"start_level", "level_start_123"}},
        {"a loss", [&] { b.LogLevelFailWithParameter(3); }, {"level_fail"}},
        {"spending", [&] { b.LogSpendCurrency("coin", 50, "arrow"); }, {"spend_virtual_currency"}},
        {"earning", [&] { b.LogEarnCurrency("ruby", 5, "chest"); }, {"earn_virtual_currency"}},
    };
    const char* watched[] = {"start_level", "level_start_007", "level_retry_007", "win_level", "level_complete_042",
                             "level_start_123", "level_fail", "spend_virtual_currency", "earn_virtual_currency"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, size_t> before;
        for (const char* n : watched) before[n] = events(dir.path(), n).size();
        c.call();
        // Going through the full watched list also catches an event that a call should not have
        // written.
        for (const char* n : watched) {
            // The names are compared as strings, because comparing two char pointers would compare
            // addresses.
            const bool expected = std::find_if(c.names.begin(), c.names.end(), [&](const char* x) { return std::string(x) == n; }) != c.names.end();
            EXPECT_EQ(events(dir.path(), n).size(), before[n] + (expected ? 1 : 0)) << n;
        }
    }
    auto earned = events(dir.path(), "earn_virtual_currency");
    ASSERT_FALSE(earned.empty());
    EXPECT_EQ(earned.back()["params"]["virtual_currency_name"], "ruby");
    EXPECT_EQ(earned.back()["params"]["value"], 5);
    EXPECT_EQ(earned.back()["params"]["source"], "chest");
}

TEST_F(ServicesTest, AnalyticsLinesCarryTheInstallIdAndNoPersonalDatum) {
    boot();
    seconds(1);
    std::ifstream in(dir.path() / JsonLinesAnalytics::linesFile);
    std::string id = Services::get().analytics().installId();
    EXPECT_EQ(id.size(), 32u);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        // Parsing here throws on a malformed line, so a broken one fails the test instead of being
        // skipped as in the events helper.
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["install"], id);
        EXPECT_TRUE(j.contains("time"));
        EXPECT_EQ(line.find(ServiceSettings::get().attributionToken), std::string::npos) << "the attribution token stays out";
    }
    EXPECT_GT(lines, 3);
    EXPECT_TRUE(log.contains("Attribution started (sandbox environment)"));
    // The same install keeps its identifier on the next launch.
    relaunch(true);
    // Builds the services again over the same folder, so an equal identifier must come from what
    // the first launch stored.
    services::installServices(dir.path());
    EXPECT_EQ(Services::get().analytics().installId(), id);
}

} // namespace
} // namespace game::test
