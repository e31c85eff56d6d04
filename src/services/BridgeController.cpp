/*
 * Gives the game one place to ask for adverts, log analytics, open links and read remotely set
 * switches. After awake has claimed the single instance, CoroStart waits for remote configuration,
 * records a first open or a new day, and has SetUp copy the remote values into fields and
 * preferences, which the change handlers then update. A requested interstitial passes gates for
 * time, level and availability, then goes to mediation first and the fallback network second.
 * update shows interstitials by itself after idle time. Analytics calls are forwarded to
 * AnalyticsManager and dropped without one.
 */
#include "services/BridgeController.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "services/AppOpenAdController.h"
#include "services/FrameTimeOverlay.h"
#include "services/InternetChecking.h"
#include "services/MediationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServiceSettings.h"
#include "progression/PlayerLevel.h"

namespace game {

namespace {

// The link opener tests put in place; it goes with its engine.
struct LinkOpener : EngineSystem {
    std::function<void(const std::string& url)> open;
};

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Remote reads that still answer before remote configuration exists: the built-in defaults.
bool remoteBool(const std::string& key) {
    if (RemoteConfig* rc = RemoteConfig::instance()) return rc->getBool(key);
    auto d = RemoteConfig::builtInDefault(key);
    // A key with no built-in default, or one that does not read as a boolean, counts as false.
    return d && ConfigValue{*d}.asBool().value_or(false);
}

double remoteNumber(const std::string& key) {
    if (RemoteConfig* rc = RemoteConfig::instance()) return rc->getNumber(key);
    auto d = RemoteConfig::builtInDefault(key);
    return d ? ConfigValue{*d}.asNumber().value_or(0) : 0;
}

std::string remoteString(const std::string& key) {
    if (RemoteConfig* rc = RemoteConfig::instance()) return rc->getString(key);
    return RemoteConfig::builtInDefault(key).value_or("");
}

// Read from the preferences on each call, so the gates see the saved level; a player with none
// saved is level 1.
float playerLevel() { return Prefs::getFloat(PlayerLevel::key, 1.f); }

// The fields hold the numbers as written, so 2024-05-07 gives year 2024 and month 5, not the
// offsets std::tm normally uses. That suits isNewDay, which compares them with DateTime fields,
// but not the standard time functions. The date is required and the time of day is optional.
bool parseDate(const std::string& text, std::tm& out) {
    out = {};
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &out.tm_year, &out.tm_mon, &out.tm_mday, &out.tm_hour, &out.tm_min,
                       &out.tm_sec) >= 3;
}

ConfigChangeHandler handler(BridgeController* b, const char* name, void (BridgeController::*fn)(const std::string&)) {
    // The handler holds a Ref, so a configuration change that arrives after the bridge is gone
    // does nothing.
    Ref<BridgeController> self(b);
    return {b, name, [self, fn](const std::string& key) {
                if (BridgeController* x = self.get()) (x->*fn)(key);
            }};
}

} // namespace

// These four read saved preferences, so they answer before SetUp has run. With nothing saved, the
// install and reward-rate switches are off and the internet status is 1.
float BridgeController::TaichiThreshold() { return Prefs::getFloat(taichiThresholdKey, 0.02f); }
bool BridgeController::IsShowInstallGame() { return Prefs::getInt(showInstallGameKey, 0) != 0; }
int BridgeController::internetStatus() { return Prefs::getInt(internetStatusKey, 1); }
bool BridgeController::IsRewardRateGame() { return Prefs::getInt(isRewardRateGameKey, 0) != 0; }

std::function<void(const std::string& url)>& BridgeController::openLink() { return Engine::current().system<LinkOpener>().open; }

void BridgeController::awake() {
    // A second bridge destroys its own object and leaves owner_ false, which keeps onEnable from
    // starting it and onDestroy from releasing the first one's claim.
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    owner_ = true;
    dontDestroyOnLoad(gameObject());
    const ServiceSettings& s = ServiceSettings::get();
    if (urls.empty()) urls = s.probeUrls;
    diagnosticFingerCount = s.diagnosticFingers;
    // An AnalyticsManager assigned beforehand is kept, then one on the same object is used, and as
    // a last step one is added. The two advert components below are just looked up and may stay
    // null, so their users check them.
    if (!analytics) analytics = getComponent<AnalyticsManager>();
    if (!analytics) analytics = gameObject()->addComponent<AnalyticsManager>();
    if (!AdsManager) AdsManager = getComponent<MediationManager>();
    if (!AppOpenAds) AppOpenAds = getComponent<AppOpenAdController>();
}

void BridgeController::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void BridgeController::onEnable() {
    // Enabling can happen repeatedly, but the start sequence must run once: it registers handlers
    // and resets the advert timers.
    if (!owner_ || started_) return;
    started_ = true;
    startRoutine(CoroStart());
}

Routine BridgeController::CoroStart() {
    // The timers start at launch, so the first interstitial waits the full interval unless the
    // first-time switch lets it through.
    lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
    lastTimeShowAdIngame = static_cast<float>(Time::time());
    startTimeShowYoutube = static_cast<float>(Time::time());
    co_await WaitWhile([] { return !RemoteConfig::instance(); });
    if (RemoteConfig* rc = RemoteConfig::instance()) {
        // Registered before the wait for the service below, so changes are handled from here on.
        rc->AddChangeConfig(ConstRemoteConfig::showAdsIngame, handler(this, "UpdateConfig", &BridgeController::UpdateConfig));
        rc->AddChangeConfig(ConstRemoteConfig::showInstallGame, handler(this, "UpdateConfig", &BridgeController::UpdateConfig));
        rc->AddChangeConfig(ConstRemoteConfig::internetControl, handler(this, "UpdateConfig", &BridgeController::UpdateConfig));
        rc->AddChangeConfig(ConstRemoteConfig::youtubeControl,
                            handler(this, "UpdateConfig_SubscribeYtb", &BridgeController::UpdateConfig_SubscribeYtb));
        // The service may have answered before this bridge existed.
        if (rc->dependencyStatus == ServiceStatus::Available) isRemoteReady = true;
    }
    Ref<BridgeController> self(this);
    // The first-open and new-day steps, and SetUp after them, wait until the remote service is
    // ready.
    co_await WaitWhile([self] { return self && !self->isRemoteReady; });

    double now = Time::nowEpoch();
    std::string nowText = DateTime::fromEpoch(now).toString();
    // The first open stores the date as well, so the same day is not counted again at the next
    // launch.
    if (Prefs::getInt(isFirstOpenKey, 0) == 0) {
        SetUserProperty("level_reach", "1");
        SetPropertyAppVersion();
        isFirstLoginNewDay = true;
        Prefs::setString(lastLoginKey, nowText);
        Prefs::setInt(isFirstOpenKey, 1);
        Prefs::save();
    } else if (isNewDay(Prefs::getString(lastLoginKey, nowText), now)) {
        // A missing stored date falls back to the current one, which is not a new day. The date is
        // rewritten just on a new day, so it names the first login of that day.
        isFirstLoginNewDay = true;
        Prefs::setString(lastLoginKey, nowText);
        Prefs::save();
    }
    SetUp();

    // The first frame with a touch decides, and later touches are not looked at. The count of
    // touches whose y is above half the screen height must equal diagnosticFingerCount exactly.
    co_await WaitUntil([] { return Engine::current().input().touchCount() > 0; });
    int upper = 0;
    for (const auto& t : Engine::current().input().touches())
        if (t.position.y > Screen::height() * 0.5f) ++upper;
    // Reset first, so the toggle below turns diagnostics on.
    _isDeviceTest = false;
    if (upper == diagnosticFingerCount) toggleDiagnostics();
}

// Compares calendar dates, not elapsed hours. From 2024-12-31 to 2025-01-01 the day and month
// tests fail because the years differ, and the year test 2024 < 2025 makes it a new day. A clock
// set back, or a stored date that cannot be read, gives false.
bool BridgeController::isNewDay(const std::string& lastLogin, double nowEpoch) {
    std::tm old{};
    if (!parseDate(lastLogin, old)) return false;
    DateTime n = DateTime::fromEpoch(nowEpoch);
    bool newDay = (old.tm_mday < n.day && old.tm_mon == n.month && old.tm_year == n.year) ||
                  (old.tm_mon < n.month && old.tm_year == n.year) || old.tm_year < n.year;
    if (newDay) Log::info("New Day!!");
    return newDay;
}

// The overlay is added the first time it is needed and afterwards just enabled or disabled.
void BridgeController::toggleDiagnostics() {
    _isDeviceTest = !_isDeviceTest;
    auto* overlay = getComponent<FrameTimeOverlay>();
    if (_isDeviceTest) {
        if (!overlay) overlay = gameObject()->addComponent<FrameTimeOverlay>();
        overlay->setEnabled(true);
    } else if (overlay) {
        overlay->setEnabled(false);
    }
}

// ---------------------------------------------------------------- remote configuration

void BridgeController::SetUp() {
    canShowAdsIngame = remoteBool(ConstRemoteConfig::showAdsIngame);
    Prefs::setInt(showInstallGameKey, remoteBool(ConstRemoteConfig::showInstallGame) ? 1 : 0);
    // The fraction is cut off, so 1.9 is stored as 1 and 0.9 as 0; zero turns the internet check
    // off.
    Prefs::setInt(internetStatusKey, static_cast<int>(std::trunc(remoteNumber(ConstRemoteConfig::internetControl))));
    Prefs::save();
    SetUp_SubscribeYtb();
    // Read back through internetStatus, so the popup follows the value just saved.
    if (InternetChecking* popup = InternetChecking::instance()) popup->checkInternet = internetStatus() != 0;
}

void BridgeController::SetUp_SubscribeYtb() {
    // With exceptions switched off, bad text gives a discarded value instead of a throw, and the
    // checks below leave the current settings alone.
    auto j = nlohmann::json::parse(remoteString(ConstRemoteConfig::youtubeControl), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning("youtubeControl is not a JSON object; the channel panel keeps its settings");
        return;
    }
    dataYtbJSON = j;
    // The link is taken whether or not state is present; a value that is not a string is stored as
    // its JSON text.
    if (auto u = j.find("url"); u != j.end()) youtubeUrl = u->is_string() ? u->get<std::string>() : u->dump();
    auto state = j.find("state");
    // Without a numeric state, the time and rate are ignored too and all three keep their values.
    if (state != j.end() && state->is_number()) {
        auto asInt = [&](const char* k, int current) {
            // A missing or non-numeric entry keeps the current value, and a fraction is cut off: a
            // timeShow of 90.5 becomes 90.
            auto it = j.find(k);
            return it != j.end() && it->is_number() ? static_cast<int>(it->get<double>()) : current;
        };
        stateYoutube = static_cast<int>(state->get<double>());
        timeShowYoutube = static_cast<float>(asInt("timeShow", static_cast<int>(timeShowYoutube)));
        levelRateShowYoutube = asInt("rateShow", levelRateShowYoutube);
    }
}

void BridgeController::UpdateConfig(const std::string& key) {
    if (key.empty()) {
        Log::warning("UpdateConfig: empty key");
        return;
    }
    // Change keys are compared as the platform name followed by the setting name, both in upper
    // case, so a platform called android gives keys that start with ANDROID.
    std::string prefix = upper(RemoteConfig::instance() ? RemoteConfig::instance()->platform : ServiceSettings::get().platform);
    if (key == prefix + upper(ConstRemoteConfig::showAdsIngame)) {
        canShowAdsIngame = remoteBool(ConstRemoteConfig::showAdsIngame);
    } else if (key == prefix + upper(ConstRemoteConfig::showInstallGame)) {
        Prefs::setInt(showInstallGameKey, remoteBool(ConstRemoteConfig::showInstallGame) ? 1 : 0);
        Prefs::save();
    } else if (key == prefix + upper(ConstRemoteConfig::internetControl)) {
        Prefs::setInt(internetStatusKey, static_cast<int>(std::trunc(remoteNumber(ConstRemoteConfig::internetControl))));
        Prefs::save();
    }
    // Runs for whichever key arrived; it reads the saved status, so an unrelated change leaves the
    // popup as it was.
    if (InternetChecking* popup = InternetChecking::instance()) popup->checkInternet = internetStatus() != 0;
}

void BridgeController::UpdateConfig_SubscribeYtb(const std::string& key) {
    if (key.empty()) {
        Log::warning("UpdateConfig_SubscribeYtb: empty key");
        return;
    }
    // The key is checked just for being empty, and the whole JSON object is read again.
    SetUp_SubscribeYtb();
}

// ---------------------------------------------------------------- interstitials

bool BridgeController::CheckTimeShowInter() {
    double wait = remoteNumber(ConstRemoteConfig::timeIntersitialDefault);
    bool first = remoteBool(ConstRemoteConfig::firstTime);
    // Real time, so a paused or slowed game clock does not stretch the wait.
    double elapsed = Time::realtimeSinceStartup() - lastTimeShowAd;
    Log::info("Time Inter : {}    current {}", wait, elapsed);
    // With a wait of 30 and 12 seconds elapsed the answer is no, unless the first-time switch is
    // on and startShow is still false.
    bool pass = elapsed >= wait || (!startShow && first);
    // Passing changes state: it uses up the first-time exemption even if a later gate refuses the
    // advert, so this is not a plain query.
    if (pass) startShow = true;
    return pass;
}

bool BridgeController::CheckLevelShowAds() const {
    double allow = remoteNumber(ConstRemoteConfig::levelAllowADS);
    float level = playerLevel();
    Log::info("level : {}   {}", allow, level);
    // Inclusive, so a player exactly at the allowed level sees adverts.
    return allow <= level;
}

bool BridgeController::CheckStatusShowInter() const {
    MediationManager* m = AdsManager.get();
    AppOpenAdController* a = AppOpenAds.get();
    return (m && m->IsInterstitialAvailable()) || (a && a->IsInterAdsReady());
}

// The time gate comes first and has a side effect, so calling this merely to ask can use up the
// first-time exemption. Each outcome is written to lastGateDecision, naming the first gate that
// refused.
bool BridgeController::IsInterReady() {
    if (!CheckTimeShowInter()) {
        lastGateDecision = "too soon since the last advert";
        return false;
    }
    if (!CheckLevelShowAds()) {
        lastGateDecision = "player level below LevelAllowADS";
        return false;
    }
    if (!CheckStatusShowInter()) {
        lastGateDecision = "no interstitial loaded";
        return false;
    }
    lastGateDecision = "shown";
    return true;
}

void BridgeController::ShowInterstitial(const std::string& placement, std::function<void()> onClosed, bool) {
    // testGame is tested first, so a test game does not reach the gates or change their state.
    if (!testGame && IsInterReady()) {
        MediationManager* m = AdsManager.get();
        if (m && m->IsInterstitialAvailable()) {
            lastGateDecision = "shown by mediation";
            m->ShowInterstitial(placement, std::move(onClosed));
        } else {
            lastGateDecision = "shown by the fallback network";
            // No null check is needed here: the gates passed and mediation has nothing, so the
            // fallback must be the one that reported an interstitial ready.
            AppOpenAds->ShowInterAds(placement, std::move(onClosed));
        }
        return;
    }
    if (testGame) lastGateDecision = "test game: no adverts";
    // A refused advert still answers at once, so a game flow waiting on onClosed goes on.
    if (onClosed) onClosed();
}

void BridgeController::ShowInterIdle() {
    // The time gate is left out on purpose of this path, because update has already measured the
    // idle time.
    if (!CheckLevelShowAds() || !CheckStatusShowInter()) return;
    Ref<BridgeController> self(this);
    auto onClose = [self] {
        if (BridgeController* b = self.get()) {
            // An idle advert counts as the first one and restarts both timers at its close, so a
            // requested interstitial does not follow straight after it.
            b->startShow = true;
            b->lastTimeShowAdIngame = static_cast<float>(Time::time());
            b->lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
        }
    };
    MediationManager* m = AdsManager.get();
    if (m && m->IsInterstitialAvailable()) m->ShowInterstitial("ingame_ads", onClose);
    else AppOpenAds->ShowInterAds("ingame_ads", onClose);
}

void BridgeController::update() {
    if (!canShowAdsIngame) return;
    Input& in = Engine::current().input();
    bool pressed = in.mouseButtonDown(0) || in.mouseButtonUp(0);
    if (const Touch* t = in.findTouch(0); t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended))
        pressed = true;
    // A press or a release restarts the idle time, so adverts from this path come just when the
    // player has stopped touching the screen.
    if (pressed) lastTimeShowAdIngame = static_cast<float>(Time::time());
    if (!isLoadGameSuccess) return;
    // The first frame after the game has loaded just starts the timer, so loading time does not
    // count as idle time.
    if (!adsingame) {
        adsingame = true;
        lastTimeShowAdIngame = static_cast<float>(Time::time());
        return;
    }
    double wait = remoteNumber(ConstRemoteConfig::timeShowAdsIngame);
    double elapsed = Time::time() - lastTimeShowAdIngame;
    if (wait <= elapsed) {
        Log::info(" TIme : {}-----{}", wait, elapsed);
        // Restarted before the attempt, so a refusal by the level or availability gate waits
        // another full interval instead of trying again each frame.
        lastTimeShowAdIngame = static_cast<float>(Time::time());
        ShowInterIdle();
    }
}

// ---------------------------------------------------------------- rewarded, banner, native

void BridgeController::ShowRewarded(const std::string& placement, std::function<void()> onRewarded,
                                    std::function<void()> onFailed) {
    // A test game gives the reward at once without an advert.
    if (testGame) {
        if (onRewarded) onRewarded();
        return;
    }
    if (MediationManager* m = AdsManager.get()) m->ShowRewarded(placement, std::move(onRewarded), std::move(onFailed));
    else Log::info("Ad Reward not ready");
}

bool BridgeController::IsRewardReady() const {
    MediationManager* m = AdsManager.get();
    return m && m->IsRewardVideoAvailable();
}

void BridgeController::ShowBanner() {
    if (!CheckLevelShowAds()) {
        // Tries again every five seconds until the player's level is high enough; HideBanner ends
        // the retries.
        invoke("ShowBanner", 5, [this] { ShowBanner(); });
        return;
    }
    canShowBanner = true;
    if (MediationManager* m = AdsManager.get()) m->ShowBanner();
}

void BridgeController::HideBanner() {
    canShowBanner = false;
    // Without this, a retry still waiting from ShowBanner could bring the banner back after it was
    // hidden.
    cancelInvoke("ShowBanner");
    if (MediationManager* m = AdsManager.get()) m->HideBanner();
}

bool BridgeController::HasInternet() const {
    bool reachable = true;
    if (AppOpenAdController::connectivity().isOnline) reachable = AppOpenAdController::connectivity().isOnline();
    else if (LocalAdNetwork* n = Services::get().localAds()) reachable = !n->settings().offline;
    return !reachable;
}

std::string BridgeController::GetHostNameOrAddress(int index) const {
    if (urls.empty()) return "";
    int n = static_cast<int>(urls.size());
    // Wraps any index into the list, negative ones included: with three entries, 4 gives 1, and -1
    // gives (-1 + 3) % 3 = 2. The empty list is ruled out above, since the remainder by zero is
    // undefined.
    std::string u = urls[static_cast<size_t>(((index % n) + n) % n)];
    const std::string scheme = "https://";
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // other schemes are left in place.
    if (u.rfind(scheme, 0) == 0) u = u.substr(scheme.size());
    return u;
}

void BridgeController::ShowNative() { Log::info("NATIVE -----x- show"); }
void BridgeController::HideNative() { Log::info("NATIVE -----x- hide"); }
void BridgeController::LoadNative(const std::string& id) { Log::info("NATIVE -----x- load{}", id); }

// ---------------------------------------------------------------- community

namespace {
void open(const std::string& url) {
    if (url.empty()) return;
    // An opener put in place through openLink takes over from the platform call, so tests can see
    // the link without leaving the game.
    if (const auto& opener = BridgeController::openLink()) opener(url);
    else Application::openUrl(url);
}
} // namespace

void BridgeController::ShareGame(std::function<void()> callback) {
    Log::info("=====Share Success=====");
    if (callback) callback();
}

void BridgeController::RateGame(std::function<void()> callback) {
    Log::info("=====Rate Success=====");
    if (callback) callback();
}

void BridgeController::ShowFacebook(std::function<void()> callback) {
    Log::info("=====Show Facebook Success=====");
    if (callback) callback();
}

void BridgeController::ShowInstagram(std::function<void()> callback) {
    Log::info("=====Show Instagram Success=====");
    if (callback) callback();
}

void BridgeController::SubscribeYtb(std::function<void()> callback) {
    // The state is saved and the callback run before the link opens, so both are done even if
    // opening it takes the player out of the app.
    Prefs::setInt(subscribeYtbStateKey, 99);
    Prefs::save();
    Log::info("=====Show Youtube Success=====");
    if (callback) callback();
    open(youtubeUrl);
}

bool BridgeController::canShowYTWithTime() const {
    Log::info("time show youtube :{}", timeShowYoutube);
    // Counted in game time from the moment CoroStart stamped, and inclusive at the limit.
    return Time::time() - startTimeShowYoutube >= timeShowYoutube;
}

void BridgeController::Moregames() {
    Log::info("=====Show Moregames success!=====");
    open(ServiceSettings::get().storePageUrl);
}

void BridgeController::ShowTwitter(std::function<void()> callback) {
    Log::info("=====Show Twitter Success=====");
    if (callback) callback();
}

// ---------------------------------------------------------------- analytics

void BridgeController::LogEvent(const std::string& name) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name);
}

void BridgeController::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name, paramName, paramValue);
}

void BridgeController::LogEvent(const std::string& name, const AnalyticsManager::Parameters& parameters) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name, parameters);
}

void BridgeController::LogAdsEvent(AdsEvent type, const std::string& placement, const std::string& errorMsg) {
    if (AnalyticsManager* a = analytics.get()) a->LogAdsEvent(type, placement, errorMsg);
}

void BridgeController::SetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsManager* a = analytics.get()) a->SetUserProperty(name, value);
}

void BridgeController::SetPropertyLevel(const std::string& value) { SetUserProperty("level_reach", value); }
void BridgeController::SetPropertyAppVersion() { SetUserProperty("app_version", ServiceSettings::get().appVersion); }
void BridgeController::SetPropertyRetendDay(const std::string& value) { SetUserProperty("retent_type", value); }
void BridgeController::SetPropertyDayPlayed(const std::string& value) { SetUserProperty("days_playing", value); }
void BridgeController::SetPropertyCoinSpend(const std::string& value) { SetUserProperty("total_spent", value); }
void BridgeController::SetPropertyCoinEarn(const std::string& value) { SetUserProperty("total_earn", value); }

// Pads to three digits so that event names line up in order: 7 gives 007, 42 gives 042 and 100
// stays 100.
std::string BridgeController::levelSuffix(int level) {
    if (level < 10) return "00" + std::to_string(level);
    if (level < 100) return "0" + std::to_string(level);
    return std::to_string(level);
}

void BridgeController::LogLevelStartWithParameter(int level) {
    // Sent on each attempt; int32_t picks the 32-bit integer alternative of the parameter's
    // variant.
    LogEvent("start_level", AnalyticsManager::Parameters{{"level", int32_t{level}}});
    std::string key = "playlevel_" + std::to_string(level);
    // A saved mark for each level tells a first start from a retry. The first start of level 7
    // logs level_start_007, and later ones log level_retry_007, across launches too.
    if (Prefs::getInt(key, 0) == 0) {
        Prefs::setInt(key, 1);
        Prefs::save();
        LogEvent("level_start_" + levelSuffix(level));
    } else {
        LogEvent("level_retry_" + levelSuffix(level));
    }
}

void BridgeController::LogLevelCompleteWithParameter(int level) {
    LogEvent("win_level", AnalyticsManager::Parameters{{"level", int32_t{level}}});
    std::string key = "winlevel_" + std::to_string(level);
    // win_level goes out for each win, but level_complete_ just for the first win of a level, so
    // replays do not inflate it.
    if (Prefs::getInt(key, 0) == 0) {
        Prefs::setInt(key, 1);
        Prefs::save();
        LogEvent("level_complete_" + levelSuffix(level));
    }
}

void BridgeController::LogLevelFailWithParameter(int level) {
    LogEvent("level_fail", AnalyticsManager::Parameters{{"level", int32_t{level}}});
}

void BridgeController::LogSpendCurrency(const std::string& type, int amount, const std::string& item) {
    LogEvent("spend_virtual_currency",
             AnalyticsManager::Parameters{{"virtual_currency_name", type}, {"value", int32_t{amount}}, {"item_name", item}});
}

void BridgeController::LogEarnCurrency(const std::string& type, int amount, const std::string& source) {
    LogEvent("earn_virtual_currency",
             AnalyticsManager::Parameters{{"virtual_currency_name", type}, {"value", int32_t{amount}}, {"source", source}});
}

void BridgeController::ShowWebsite() { Log::info("=====Show Website success!====="); }
void BridgeController::ShowLeaderBoard() { Log::info("=====Show Leaderboard success!====="); }
void BridgeController::PublishHighScore(int score) { Log::info("=====Publish Highscore {} success!=====", score); }
void BridgeController::CheckTutComplete(int) {}
void BridgeController::ShowBeginPack() {}
void BridgeController::InstallGame() {}
void BridgeController::AfLogEvent(const std::string&) {}

} // namespace game
