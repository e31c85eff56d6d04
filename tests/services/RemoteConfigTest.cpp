/*
 * Checks the remote configuration from its built-in defaults, through the JSON file that overrides
 * them, to the handlers told about changes. Callers use bare key names, while the service stores
 * them under the android_ prefix. A typical test boots, writes a new values file, lets time pass
 * so the service notices it, and then reads values or the log. The relaunch tests build the
 * services again over the same folder, so what they find afterwards comes from storage.
 */
#include "ServicesFixture.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// Looks the object up on each call instead of keeping a reference, because a relaunch replaces it.
// It may be used only once the service objects exist.
RemoteConfig& config() { return *RemoteConfig::instance(); }

TEST_F(ServicesTest, DefaultsAreRegisteredOncePerInstall) {
    boot();
    EXPECT_TRUE(config().isSetDefaultRemoteDone);
    // The fallback of -1 tells a version that was never stored from a stored one.
    EXPECT_EQ(Prefs::getInt("DefaultConfig_Ver", -1), 1);
    EXPECT_EQ(log.count("Set Defaults Async:"), 1u);
    EXPECT_EQ(config().GetValue("timeIntersitialDefault").asString(), "20");

    relaunch(true);
    // Cleared so that the missing line further down speaks for the second launch alone.
    log.clear();
    services::installServices(dir.path());
    services::createServiceObjects();
    EXPECT_FALSE(RemoteConfig::instance()->isSetDefaultRemoteDone);
    // The flag is false right after creation and turns true within these frames, even though
    // nothing is registered again.
    tick(2);
    EXPECT_TRUE(RemoteConfig::instance()->isSetDefaultRemoteDone);
    EXPECT_FALSE(log.contains("Set Defaults Async:"));
    EXPECT_EQ(RemoteConfig::instance()->GetValue("LevelAllowADS").asString(), "2") << "the stored defaults survive";
}

TEST_F(ServicesTest, DefaultsThatCannotBeKeptLetTheRunGoOnWithTheBuiltInOnes) {
    // The defaults' file cannot be written (a folder sits where it goes); the values file of a
    // first launch holds a word where a number belongs.
    std::filesystem::create_directories(dir.path() / LocalRemoteConfig::defaultsFile);
    // Written before the boot, so the service meets these values on its very first read.
    writeRemoteFile(R"({"android_LevelAllowADS": "many", "android_timeshowadsingame": 35})");
    boot();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Set Defaults Fail"));
    EXPECT_TRUE(log.contains("this run uses the built-in defaults"));
    EXPECT_TRUE(config().isSetDefaultRemoteDone) << "the boot waits on this";
    // The version is stored only after the defaults were kept, so a failed write leaves the
    // registration to be repeated.
    EXPECT_EQ(Prefs::getInt("DefaultConfig_Ver", -1), -1) << "the next launch tries again";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "android_LevelAllowADS holds \"many\", which is not a number"));
    // The unreadable word falls back to the built-in 2, for lack of an earlier value to keep.
    EXPECT_EQ(config().getNumber("LevelAllowADS"), 2);
    EXPECT_EQ(config().getNumber("timeshowadsingame"), 35) << "the good value next to it stays";
    EXPECT_EQ(config().GetValue("timeIntersitialDefault").asString(), "20");
}

TEST_F(ServicesTest, TheTwentyThreeDefaultsInTheirOrder) {
    // Name and default; nullptr marks the values the service settings fill in (checked below).
    const std::pair<const char*, const char*> expected[] = {
        {"enableCrossPromotion", "false"}, {"iconUrls", nullptr}, {"menuShowIcon", "false"},
        {"endgameShowIcon", "false"}, {"bannerUrls", nullptr}, {"settingShowBanner", "false"},
        {"endgameShowBanner", "false"}, {"videoUrls", nullptr}, {"startShowVideo", "false"},
        {"endgameShowVideo", "false"}, {"firstTime", "true"}, {"LevelAllowADS", "2"},
        {"timeIntersitialDefault", "20"}, {"showadsingame", "true"}, {"timeshowadsingame", "20"},
        {"showadsAOA", "true"}, {"countShowAOA", "1"}, {"adsTierShow", nullptr},
        {"taichithreshold", "1"}, {"internetControl", "1"}, {"youtubeControl", nullptr},
        {"showinstallgame", "false"}, {"levelRate", "4"},
    };
    boot();
    const auto& defaults = RemoteConfig::builtInDefaults();
    // The sizes must agree before the loop, which indexes both lists side by side.
    ASSERT_EQ(defaults.size(), std::size(expected));
    for (size_t i = 0; i < defaults.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(defaults[i].first, expected[i].first);
        if (expected[i].second) {
            EXPECT_EQ(defaults[i].second, expected[i].second);
        }
        // The prefixed list runs parallel to the bare one: same order, with android_ in front of
        // the name.
        EXPECT_EQ(config().prefixedDefaults()[i].first, std::string("android_") + expected[i].first);
    }
    // The promotion keys: one app mapped to one link.
    for (size_t i : {1u, 4u, 7u}) {
        SCOPED_TRACE(defaults[i].first);
        // The promotion values are JSON kept as text: an object with one member, whose array holds
        // a single link.
        auto j = nlohmann::json::parse(defaults[i].second);
        ASSERT_TRUE(j.is_object());
        ASSERT_EQ(j.size(), 1u);
        ASSERT_TRUE(j.begin()->is_array());
        ASSERT_EQ(j.begin()->size(), 1u);
        EXPECT_TRUE((*j.begin())[0].is_string());
    }
    EXPECT_FALSE(defaults[17].second.empty()) << "at least one interstitial tier";
    // The channel rules, compact and in their order.
    auto ytb = nlohmann::ordered_json::parse(defaults[20].second);
    // Collected from an ordered_json, which keeps the order in the text. The plain json type would
    // sort the keys and hide a change of order.
    std::vector<std::string> keys;
    for (auto it = ytb.begin(); it != ytb.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "timeShow", "rateShow", "url"}));
    EXPECT_EQ(ytb["state"], 1);
    EXPECT_EQ(ytb["timeShow"], 60);
    EXPECT_EQ(ytb["rateShow"], 5);
    EXPECT_TRUE(ytb["url"].is_string());
    // dump without an indent adds no white space, so equal text means the default is stored in its
    // shortest form.
    EXPECT_EQ(defaults[20].second, ytb.dump()) << "written compactly";
}

TEST_F(ServicesTest, LookUpsIgnoreCaseUnderThePrefix) {
    boot();
    for (const char* key : {"LevelAllowADS", "levelallowads", "LEVELALLOWADS", "lEvElAlLoWaDs"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(config().ContainsKey(key));
        EXPECT_EQ(config().GetValue(key).asNumber(), 2.0);
    }
    // The prefix is added to whatever is passed, so an already prefixed name would be looked up
    // with the prefix twice.
    EXPECT_FALSE(config().ContainsKey("android_LevelAllowADS")) << "callers pass the bare name";
}

TEST_F(ServicesTest, TypedReadsOfMissingOrUnreadableKeys) {
    boot();
    // An unknown key still returns a value object. It is marked as not found and its typed reads
    // are empty, so the getters hand back the caller's own fallback.
    RemoteValue missing = config().GetValue("noSuchKey");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.asBool(), std::nullopt);
    EXPECT_EQ(missing.asNumber(), std::nullopt);
    EXPECT_TRUE(config().getBool("noSuchKey", true));
    EXPECT_EQ(config().getNumber("noSuchKey", 7), 7);
    // A key the service does not hold yet reads as its built-in default.
    relaunch(false);
    // Removes the stored defaults between the two launches. No frame runs before the reads below,
    // so the service has not registered them again.
    std::filesystem::remove(dir.path() / LocalRemoteConfig::defaultsFile);
    services::installServices(dir.path());
    services::createServiceObjects();
    EXPECT_FALSE(RemoteConfig::instance()->ContainsKey("timeshowadsingame"));
    // No fallback is passed, so 20 can only come from the built-in table.
    EXPECT_EQ(RemoteConfig::instance()->getNumber("timeshowadsingame"), 20);
    EXPECT_TRUE(RemoteConfig::instance()->getBool("showadsAOA"));
}

TEST_F(ServicesTest, AChangedFileReachesTheHandlersWhileTheGameRuns) {
    boot();
    tick(2);
    ASSERT_TRUE(bridge().canShowAdsIngame);
    writeRemoteFile(R"({"android_showadsingame": false, "android_levelRate": 9})");
    // Lets the service notice the changed file. Handlers run as part of that, without a call from
    // the test.
    seconds(1);
    EXPECT_FALSE(bridge().canShowAdsIngame);
    EXPECT_TRUE(log.contains("Update Remote!"));
    EXPECT_TRUE(log.contains("OnNewConfig không có key: android_levelRate"));
    // levelRate has no handler, which is logged, yet its new value is active all the same.
    EXPECT_EQ(config().GetValue("levelRate").asNumber(), 9.0);
}

TEST_F(ServicesTest, AnUpdateForAnotherPlatformActivatesButCallsNoHandler) {
    boot();
    tick(2);
    std::vector<std::string> heard;
    // A handler is an owner, a name and a function, registered here under the bare key.
    config().AddChangeConfig("showadsingame", {this, "probe", [&](const std::string& k) { heard.push_back(k); }});
    writeRemoteFile(R"({"ios_showadsingame": false})");
    seconds(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains("Không Update Remote vì UpdatedKeys không tương thích"));
    EXPECT_TRUE(Services::get().remoteConfig().value("ios_showadsingame").has_value()) << "activated all the same";
    writeRemoteFile(R"({"ios_showadsingame": false, "android_showadsingame": false})");
    seconds(1);
    // Both keys are in the file but only the android one is reported, in upper case and with its
    // prefix. Handlers that compare names must expect that form.
    EXPECT_EQ(heard, std::vector<std::string>{"ANDROID_SHOWADSINGAME"});
}

TEST_F(ServicesTest, ABadFileIsIgnoredKeyByKey) {
    boot();
    tick(2);
    writeRemoteFile("{ this is not json");
    seconds(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "remote_config.json is not a JSON object"));
    // A file that does not parse changes nothing: the values from before stay active.
    EXPECT_EQ(config().GetValue("LevelAllowADS").asString(), "2");
    // A wrong type keeps the previous value; the good key next to it still arrives.
    writeRemoteFile(R"({"android_LevelAllowADS": "many", "android_showadsAOA": 3, "android_timeIntersitialDefault": 45})");
    seconds(1);
    EXPECT_EQ(config().GetValue("LevelAllowADS").asString(), "2");
    EXPECT_TRUE(config().getBool("showadsAOA"));
    EXPECT_EQ(config().getNumber("timeIntersitialDefault"), 45);
    // Two keys have the wrong type, a word for a number and a number for a switch, so there are
    // two warnings.
    EXPECT_EQ(log.count("keeping the previous value"), 2u);
}

// Numbers the game cannot play with (adverts from never to level 1e308, a 1e308 s wait) read as
// the built-in default, said once per value; a sane value next to them arrives as sent.
TEST_F(ServicesTest, ANumberOutsideItsKeysRangeReadsAsTheDefault) {
    boot();
    tick(2);
    // Three of the four values fall outside their key's range. The 3600 is large but allowed and
    // must come through unchanged.
    writeRemoteFile(R"({"android_LevelAllowADS": 1e308, "android_timeIntersitialDefault": -5,
                        "android_timeshowadsingame": 3600, "android_countShowAOA": 1e9})");
    seconds(1);
    struct Case {
        const char* key;
        double expected;
    };
    for (Case c : {Case{"LevelAllowADS", 2}, {"timeIntersitialDefault", 20}, {"timeshowadsingame", 3600},
                   {"countShowAOA", 1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config().getNumber(c.key), c.expected);
        // Read a second time on purpose, to show that the warning is not repeated.
        EXPECT_EQ(config().getNumber(c.key), c.expected);
    }
    EXPECT_EQ(log.count("LevelAllowADS = 1e+308 is outside 0..10000"), 1u) << "said once, not per read";
    EXPECT_EQ(log.count("is outside"), 3u);
}

TEST_F(ServicesTest, HandlersAreHeldOnceAndRemovedOneOrAll) {
    boot();
    int a = 0, b = 0;
    // The address of the counter serves as the handler's owner, which sets the two handlers apart.
    ConfigChangeHandler ha{&a, "a", [&](const std::string&) { ++a; }};
    ConfigChangeHandler hb{&b, "b", [&](const std::string&) { ++b; }};
    config().AddChangeConfig("levelRate", ha);
    // Adding the same handler again has no effect, so one change still calls it once and `a` ends
    // at 1.
    config().AddChangeConfig("levelRate", ha);
    config().AddChangeConfig("levelRate", hb);
    // Called directly with a prefixed key, as after an activation, so no file is needed.
    config().ActiveConfig({"android_levelRate"});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Naming a handler removes that one and leaves `hb` in place: the next change raises only `b`.
    config().RemoveChangeConfig("levelRate", ha);
    config().ActiveConfig({"android_levelRate"});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Without a handler, everything under the key goes. Removing again then finds no entry and
    // only logs.
    config().RemoveChangeConfig("levelRate");
    EXPECT_TRUE(log.contains("Remove All ANDROID_LEVELRATE"));
    config().ActiveConfig({"android_levelRate"});
    EXPECT_EQ(b, 2);
    config().RemoveChangeConfig("levelRate");
    EXPECT_TRUE(log.contains("Không thể Remove vì OnNewConfig không có key: ANDROID_LEVELRATE"));
    config().AddChangeConfig("", ha);
    EXPECT_TRUE(log.contains("key không được để trống"));
    // A handler without a function is refused when it is added, not when a change would call it.
    config().AddChangeConfig("levelRate", {&a, "none", nullptr});
    EXPECT_TRUE(log.contains("act không được null"));
}

TEST_F(ServicesTest, AnUnavailableServiceStopsTheGame) {
    boot([](LocalAdSettings&) {}, false);
    // The status is set before the service objects are created, so they meet the unavailable
    // service from the start.
    remote().status = ServiceStatus::UnavailableMissing;
    services::createServiceObjects();
    tick(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "UnavailableMissing"));
    // The game asks to quit through the engine's input, and the adverts are never told that the
    // configuration is ready.
    EXPECT_TRUE(engine->input().quitRequested());
    EXPECT_FALSE(bridge().isRemoteReady);
}

} // namespace
} // namespace game::test
