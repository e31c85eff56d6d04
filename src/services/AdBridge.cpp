/*
 * Joins the game's screens to adverts, remote configuration, analytics and community links through
 * one component that outlives scene changes. awake() claims the engine's single instance and finds
 * its helpers; CoroStart() then waits for remote configuration, notes the login day and calls
 * SetUp(). Later changes arrive through the handlers registered there. Interstitials asked for by
 * a screen pass the gates in IsInterReady(), while update() times the idle ones itself. Both share
 * lastTimeShowAd and startShow, so an idle advert also delays the next ordinary one.
 */
#include "services/AdBridge.h"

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
#include "services/Community.h"
#include "services/FrameTimeOverlay.h"
#include "services/NoConnectionPopup.h"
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
    // toupper() is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Remote reads that still answer before remote configuration exists: the built-in defaults.
bool remoteBool(const std::string& key) {
    if (RemoteConfig* rc = RemoteConfig::instance()) return rc->getBool(key);
    auto d = RemoteConfig::builtInDefault(key);
    // A key without a default, or one whose default does not read as a bool, counts as false.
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

// Reads the stored value directly, without the repair and warning of PlayerLevel::get(), so a
// fraction or a stored 0 comes through as it is.
float playerLevel() { return Prefs::getFloat(PlayerLevel::key, 1.f); }

// Fills the tm with the numbers as written, so "2024-3-5" gives year 2024 and month 3. The C
// library counts years from 1900 and months from 0, so this tm suits isNewDay() but not mktime().
// The time of day may be missing, as three fields are enough.
bool parseDate(const std::string& text, std::tm& out) {
    out = {};
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &out.tm_year, &out.tm_mon, &out.tm_mday, &out.tm_hour, &out.tm_min,
                       &out.tm_sec) >= 3;
}

// The callback holds a Ref and not the bare pointer, so a change reported after the bridge is gone
// does nothing.
ConfigChangeHandler handler(AdBridge* b, const char* name, void (AdBridge::*fn)(const std::string&)) {
    Ref<AdBridge> self(b);
    return {b, name, [self, fn](const std::string& key) {
                if (AdBridge* x = self.get()) (x->*fn)(key);
            }};
}

} // namespace

float AdBridge::TaichiThreshold() { return Prefs::getFloat(taichiThresholdKey, 0.02f); }
bool AdBridge::IsShowInstallGame() { return Prefs::getInt(showInstallGameKey, 0) != 0; }
// Reads 1 when nothing is stored, so the connection check is on until a configured 0 is saved.
int AdBridge::internetStatus() { return Prefs::getInt(internetStatusKey, 1); }
bool AdBridge::IsRewardRateGame() { return Prefs::getInt(isRewardRateGameKey, 0) != 0; }

// Returned by reference so that an opener can be assigned to it; while it is empty, open() uses
// the platform's own call.
std::function<void(const std::string& url)>& AdBridge::openLink() { return Engine::current().system<LinkOpener>().open; }

void AdBridge::awake() {
    // A second bridge fails the claim and destroys its own object. Its owner_ stays false, which
    // keeps onEnable() and onDestroy() from acting for it.
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    owner_ = true;
    dontDestroyOnLoad(gameObject());
    const ServiceSettings& s = ServiceSettings::get();
    // Probe addresses already set on the component win over those of the settings.
    if (urls.empty()) urls = s.probeUrls;
    diagnosticFingerCount = s.diagnosticFingers;
    if (!analytics) analytics = getComponent<AnalyticsManager>();
    // Only analytics is created when absent. The two advert helpers may stay null, so their users
    // test for that.
    if (!analytics) analytics = gameObject()->addComponent<AnalyticsManager>();
    if (!AdsManager) AdsManager = getComponent<MediationManager>();
    if (!AppOpenAds) AppOpenAds = getComponent<AppOpenAdController>();
}

void AdBridge::onDestroy() {
    // Without the owner_ test, a rejected duplicate would ask to release a claim it never held.
    if (owner_) Engine::current().instances().release(this);
}

void AdBridge::onEnable() {
    // started_ is not cleared here, so disabling and enabling the object again does not run the
    // startup twice.
    if (!owner_ || started_) return;
    started_ = true;
    startRoutine(CoroStart());
}

Routine AdBridge::CoroStart() {
    // Two clocks are in use: CheckTimeShowInter() measures from realtimeSinceStartup(), while
    // update() and canShowYTWithTime() measure from Time::time(). Each stamp must be set and
    // compared with its own clock.
    lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
    lastTimeShowAdIngame = static_cast<float>(Time::time());
    startTimeShowYoutube = static_cast<float>(Time::time());
    // The handlers can be registered only once the configuration object exists.
    co_await WaitWhile([] { return !RemoteConfig::instance(); });
    if (RemoteConfig* rc = RemoteConfig::instance()) {
        rc->AddChangeConfig(RemoteKeys::showAdsIngame, handler(this, "UpdateConfig", &AdBridge::UpdateConfig));
        rc->AddChangeConfig(RemoteKeys::showInstallGame, handler(this, "UpdateConfig", &AdBridge::UpdateConfig));
        rc->AddChangeConfig(RemoteKeys::internetControl, handler(this, "UpdateConfig", &AdBridge::UpdateConfig));
        rc->AddChangeConfig(RemoteKeys::youtubeControl,
                            handler(this, "UpdateConfig_SubscribeYtb", &AdBridge::UpdateConfig_SubscribeYtb));
        // The service may have answered before this bridge existed.
        if (rc->dependencyStatus == ServiceStatus::Available) isRemoteReady = true;
    }
    Ref<AdBridge> self(this);
    // The login bookkeeping and SetUp() stay behind this wait, so they run only after the service
    // is marked ready. The lambda tests its Ref first, so the wait also ends when the bridge is
    // gone.
    co_await WaitWhile([self] { return self && !self->isRemoteReady; });

    double now = Time::nowEpoch();
    std::string nowText = DateTime::fromEpoch(now).toString();
    if (Prefs::getInt(isFirstOpenKey, 0) == 0) {
        SetUserProperty("level_reach", "1");
        SetPropertyAppVersion();
        // The very first open counts as a new day too.
        isFirstLoginNewDay = true;
        Prefs::setString(lastLoginKey, nowText);
        Prefs::setInt(isFirstOpenKey, 1);
        // The date is rewritten only on a new day, so a second start on the same day leaves the
        // earlier time in place.
        Prefs::save();
    } else if (isNewDay(Prefs::getString(lastLoginKey, nowText), now)) {
        isFirstLoginNewDay = true;
        Prefs::setString(lastLoginKey, nowText);
        Prefs::save();
    }
    SetUp();

    // On a desk the mouse is a finger: its first press settles the mode as a first touch would.
    co_await WaitUntil([] {
        const Input& in = Engine::current().input();
        return in.touchCount() > 0 || in.mouseButton(0);
    });
    if (diagnosticsByKey_) co_return; // F3 has decided already
    const Input& in = Engine::current().input();
    int upper = 0;
    for (const auto& t : in.touches())
        if (t.position.y > Screen::height() * 0.5f) ++upper;
    // The mouse counts as one finger only when there is no touch, so that a touch is not counted a
    // second time through it.
    if (in.touchCount() == 0 && in.mousePosition().y > Screen::height() * 0.5f) ++upper;
    // Cleared first, because toggleDiagnostics() flips the flag and must end with it on.
    _isDeviceTest = false;
    if (upper == diagnosticFingerCount) toggleDiagnostics();
}

// Compares calendar dates, not elapsed hours: from 2024-03-31 to 2024-04-01 the day number falls,
// but the month test gives true. A stored date later than now, as after the clock was set back,
// gives false, and so does text that cannot be read.
bool AdBridge::isNewDay(const std::string& lastLogin, double nowEpoch) {
    std::tm old{};
    if (!parseDate(lastLogin, old)) return false;
    DateTime n = DateTime::fromEpoch(nowEpoch);
    bool newDay = (old.tm_mday < n.day && old.tm_mon == n.month && old.tm_year == n.year) ||
                  (old.tm_mon < n.month && old.tm_year == n.year) || old.tm_year < n.year;
    if (newDay) Log::info("New Day!!");
    return newDay;
}

void AdBridge::toggleDiagnostics() {
    _isDeviceTest = !_isDeviceTest;
    auto* overlay = getComponent<FrameTimeOverlay>();
    if (_isDeviceTest) {
        // The overlay is added the first time the mode goes on; after that it is only enabled and
        // disabled.
        if (!overlay) overlay = gameObject()->addComponent<FrameTimeOverlay>();
        overlay->setEnabled(true);
    } else if (overlay) {
        overlay->setEnabled(false);
    }
}

// ---------------------------------------------------------------- remote configuration

void AdBridge::SetUp() {
    canShowAdsIngame = remoteBool(RemoteKeys::showAdsIngame);
    // This flag and the internet status go to the preferences, where the static readers find them
    // without a bridge; canShowAdsIngame lives only in this object.
    Prefs::setInt(showInstallGameKey, remoteBool(RemoteKeys::showInstallGame) ? 1 : 0);
    // The fraction is cut off towards zero, so 1.9 is stored as 1 and 0.9 as 0, which turns the
    // connection check off.
    Prefs::setInt(internetStatusKey, static_cast<int>(std::trunc(remoteNumber(RemoteKeys::internetControl))));
    Prefs::save();
    SetUp_SubscribeYtb();
    if (NoConnectionPopup* popup = NoConnectionPopup::instance())
        popup->checkInternet = internetStatus() != 0;
}

void AdBridge::SetUp_SubscribeYtb() {
    // The last argument turns exceptions off, so broken text comes back as a discarded value that
    // the next line catches.
    auto j = nlohmann::json::parse(remoteString(RemoteKeys::youtubeControl), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning("youtubeControl is not a JSON object; the channel panel keeps its settings");
        return;
    }
    videoChannelJson = j;
    // A url that is not a string is kept as its JSON text.
    if (auto u = j.find("url"); u != j.end()) youtubeUrl = u->is_string() ? u->get<std::string>() : u->dump();
    auto state = j.find("state");
    // Without a numeric "state" the time and level settings are left alone too, though the url
    // above has already been taken.
    if (state != j.end() && state->is_number()) {
        auto asInt = [&](const char* k, int current) {
            auto it = j.find(k);
            // A missing or non-numeric field keeps its current value, and a fraction is dropped: a
            // timeShow of 12.7 becomes 12.
            return it != j.end() && it->is_number() ? static_cast<int>(it->get<double>()) : current;
        };
        stateYoutube = static_cast<int>(state->get<double>());
        timeShowYoutube = static_cast<float>(asInt("timeShow", static_cast<int>(timeShowYoutube)));
        levelRateShowYoutube = asInt("rateShow", levelRateShowYoutube);
    }
}

void AdBridge::UpdateConfig(const std::string& key) {
    if (key.empty()) {
        Log::warning("UpdateConfig: empty key");
        return;
    }
    // The handlers were registered under the bare keys, but the comparison here expects the
    // platform name followed by the key, both in upper case.
    std::string prefix = upper(RemoteConfig::instance() ? RemoteConfig::instance()->platform : ServiceSettings::get().platform);
    if (key == prefix + upper(RemoteKeys::showAdsIngame)) {
        canShowAdsIngame = remoteBool(RemoteKeys::showAdsIngame);
    } else if (key == prefix + upper(RemoteKeys::showInstallGame)) {
        Prefs::setInt(showInstallGameKey, remoteBool(RemoteKeys::showInstallGame) ? 1 : 0);
        Prefs::save();
    } else if (key == prefix + upper(RemoteKeys::internetControl)) {
        Prefs::setInt(internetStatusKey, static_cast<int>(std::trunc(remoteNumber(RemoteKeys::internetControl))));
        Prefs::save();
    }
    // Done whichever key came in, since it only copies the stored status to the popup.
    if (NoConnectionPopup* popup = NoConnectionPopup::instance())
        popup->checkInternet = internetStatus() != 0;
}

void AdBridge::UpdateConfig_SubscribeYtb(const std::string& key) {
    if (key.empty()) {
        Log::warning("UpdateConfig_SubscribeYtb: empty key");
        return;
    }
    // The key serves only for the empty test; the whole object is read again each time.
    SetUp_SubscribeYtb();
}

// ---------------------------------------------------------------- interstitials

bool AdBridge::CheckTimeShowInter() {
    double wait = remoteNumber(RemoteKeys::timeInterstitialDefault);
    bool first = remoteBool(RemoteKeys::firstTime);
    double elapsed = Time::realtimeSinceStartup() - lastTimeShowAd;
    Log::info("Time Inter : {}    current {}", wait, elapsed);
    // The first-time pass works once. With a wait of 30 and firstTime on, a first call after 10
    // seconds passes and sets startShow; another after 20 fails unless an advert has moved
    // lastTimeShowAd.
    bool pass = elapsed >= wait || (!startShow && first);
    if (pass) startShow = true;
    return pass;
}

bool AdBridge::CheckLevelShowAds() const {
    double allow = remoteNumber(RemoteKeys::levelAllowADS);
    float level = playerLevel();
    Log::info("level : {}   {}", allow, level);
    // Reaching the level is enough: with an allowed level of 3, a player at 3 passes.
    return allow <= level;
}

bool AdBridge::CheckStatusShowInter() const {
    MediationManager* m = AdsManager.get();
    AppOpenAdController* a = AppOpenAds.get();
    return (m && m->IsInterstitialAvailable()) || (a && a->IsInterAdsReady());
}

// Asks the gates in a fixed order and keeps the first refusal as text in lastGateDecision. This is
// more than a query, since the time gate can set startShow, so call it only when an advert is
// really wanted.
bool AdBridge::IsInterReady() {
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

// Each path either runs onClosed here or hands it to the advert's source. A caller can therefore
// put its next step there and need not know whether an advert came up.
void AdBridge::ShowInterstitial(const std::string& placement, std::function<void()> onClosed, bool) {
    lastInterstitialPlacement = placement;
    // Two screens asking in one moment (a result's Home, then a panel's back): the first advert
    // serves both, and the second is not sent to fail against it.
    if (!testGame && Services::get().ads().showing()) {
        Log::info("An advert is already on screen; {} goes on without one", placement);
        lastGateDecision = "an advert is already on screen";
        if (onClosed) onClosed();
        return;
    }
    // testGame is tested first so that a test game leaves the gates and startShow untouched.
    if (!testGame && IsInterReady()) {
        MediationManager* m = AdsManager.get();
        if (m && m->IsInterstitialAvailable()) {
            lastGateDecision = "shown by mediation";
            m->ShowInterstitial(placement, std::move(onClosed));
        } else {
            // AppOpenAds needs no null test here: IsInterReady() passed and mediation has nothing
            // loaded, so the other source must have reported itself ready.
            lastGateDecision = "shown by the fallback network";
            AppOpenAds->ShowInterAds(placement, std::move(onClosed));
        }
        return;
    }
    if (testGame) lastGateDecision = "test game: no adverts";
    if (onClosed) onClosed();
}

// Leaves out the time gate, because update() has already measured the idle time. The level and
// loading gates still apply.
void AdBridge::ShowInterIdle() {
    if (!CheckLevelShowAds() || !CheckStatusShowInter()) return;
    Ref<AdBridge> self(this);
    // The advert may close after the bridge is gone, hence the Ref. Restarting both clocks on
    // closing keeps an idle or an ordinary interstitial from following at once.
    auto onClose = [self] {
        if (AdBridge* b = self.get()) {
            b->startShow = true;
            b->lastTimeShowAdIngame = static_cast<float>(Time::time());
            b->lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
        }
    };
    MediationManager* m = AdsManager.get();
    if (m && m->IsInterstitialAvailable()) m->ShowInterstitial("ingame_ads", onClose);
    else AppOpenAds->ShowInterAds("ingame_ads", onClose);
}

void AdBridge::update() {
    Input& in = Engine::current().input();
    // F3 on a keyboard shows or hides the frame-time read-out (and the extra log lines).
    if (owner_ && in.keyDown(Key::F3)) {
        const FrameTimeOverlay* overlay = getComponent<FrameTimeOverlay>();
        const bool shown = overlay && overlay->enabled();
        // Tells CoroStart() that the choice is made, so the first touch no longer decides it.
        diagnosticsByKey_ = true;
        _isDeviceTest = shown; // the toggle below flips it to the wanted side
        toggleDiagnostics();
        Log::info("Diagnostic mode {} (F3)", _isDeviceTest ? "on" : "off");
    }
    // The F3 part stands above this return so that it works with in-match adverts switched off.
    if (!canShowAdsIngame) return;
    bool pressed = in.mouseButtonDown(0) || in.mouseButtonUp(0);
    if (const Touch* t = in.findTouch(0); t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended))
        pressed = true;
    // A press or a release restarts the idle time, so an advert comes up only after a stretch
    // without either.
    if (pressed) lastTimeShowAdIngame = static_cast<float>(Time::time());
    if (!isLoadGameSuccess) return;
    // The first update after loading only starts the clock; otherwise the loading time would count
    // as idle.
    if (!inMatchAdsStarted) {
        inMatchAdsStarted = true;
        lastTimeShowAdIngame = static_cast<float>(Time::time());
        return;
    }
    double wait = remoteNumber(RemoteKeys::timeShowAdsIngame);
    double elapsed = Time::time() - lastTimeShowAdIngame;
    if (wait <= elapsed) {
        Log::info(" TIme : {}-----{}", wait, elapsed);
        // Restarted before the advert is asked for, so a refusal waits out a full period instead
        // of asking again on the next frame.
        lastTimeShowAdIngame = static_cast<float>(Time::time());
        ShowInterIdle();
    }
}

// ---------------------------------------------------------------- rewarded, banner, native

void AdBridge::ShowRewarded(const std::string& placement, std::function<void()> onRewarded,
                                    std::function<void()> onFailed) {
    // A test game gets its reward at once, without an advert.
    if (testGame) {
        if (onRewarded) onRewarded();
        return;
    }
    if (MediationManager* m = AdsManager.get()) m->ShowRewarded(placement, std::move(onRewarded), std::move(onFailed));
    else Log::info("Ad Reward not ready");
}

bool AdBridge::IsRewardReady() const {
    MediationManager* m = AdsManager.get();
    return m && m->IsRewardVideoAvailable();
}

void AdBridge::ShowBanner() {
    if (!CheckLevelShowAds()) {
        // Below the allowed level the call schedules itself again, so the banner appears once the
        // player has reached it.
        invoke("ShowBanner", 5, [this] { ShowBanner(); });
        return;
    }
    canShowBanner = true;
    if (MediationManager* m = AdsManager.get()) m->ShowBanner();
}

void AdBridge::HideBanner() {
    canShowBanner = false;
    // Without this, a retry still pending from ShowBanner() would bring the banner back.
    cancelInvoke("ShowBanner");
    if (MediationManager* m = AdsManager.get()) m->HideBanner();
}

bool AdBridge::isOffline() const {
    bool reachable = true;
    // A connectivity hook decides when one is set, then the local advert network's setting; with
    // neither, the game counts as online.
    if (AppOpenAdController::connectivity().isOnline) reachable = AppOpenAdController::connectivity().isOnline();
    else if (LocalAdNetwork* n = Services::get().localAds()) reachable = !n->settings().offline;
    return !reachable;
}

std::string AdBridge::GetHostNameOrAddress(int index) const {
    if (urls.empty()) return "";
    int n = static_cast<int>(urls.size());
    // Wraps any index into the list, negative ones included: with 3 addresses, 4 gives entry 1 and
    // -1 gives entry 2.
    std::string u = urls[static_cast<size_t>(((index % n) + n) % n)];
    const std::string scheme = "https://";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; a path after the host stays.
    if (u.rfind(scheme, 0) == 0) u = u.substr(scheme.size());
    return u;
}

void AdBridge::ShowNative() { Log::info("NATIVE -----x- show"); }
void AdBridge::HideNative() { Log::info("NATIVE -----x- hide"); }
void AdBridge::LoadNative(const std::string& id) { Log::info("NATIVE -----x- load{}", id); }

// ---------------------------------------------------------------- community

namespace {
void open(const std::string& url) {
    if (url.empty()) return;
    if (const auto& opener = AdBridge::openLink()) opener(url);
    else Application::openUrl(url);
}
} // namespace

// The callback runs before the share screen is asked for, and even when there is no controller, so
// it does not tell whether the player shared anything. The rating and channel methods below keep
// the same order.
void AdBridge::ShareGame(std::function<void()> callback) {
    Log::info("=====Share Success=====");
    if (callback) callback();
    if (CommunityController* c = CommunityController::instance()) c->ShareGame();
}

void AdBridge::RateGame(std::function<void()> callback) {
    Log::info("=====Rate Success=====");
    if (callback) callback();
    if (InAppReviewManager* r = InAppReviewManager::Instance()) r->RequestReview();
}

void AdBridge::ShowFacebook(std::function<void()> callback) {
    Log::info("=====Show Facebook Success=====");
    if (callback) callback();
    if (CommunityController* c = CommunityController::instance()) c->OpenFacebook();
}

void AdBridge::ShowInstagram(std::function<void()> callback) {
    Log::info("=====Show Instagram Success=====");
    if (callback) callback();
    if (CommunityController* c = CommunityController::instance()) c->OpenInstagram();
}

void AdBridge::SubscribeYtb(std::function<void()> callback) {
    // Saved before the link is opened, since opening it can take the player out of the game.
    Prefs::setInt(subscribeYtbStateKey, 99);
    Prefs::save();
    Log::info("=====Show Youtube Success=====");
    if (callback) callback();
    open(youtubeUrl);
}

// Counts from the stamp CoroStart() sets, and a wait that is exactly reached passes.
bool AdBridge::canShowYTWithTime() const {
    Log::info("time show youtube :{}", timeShowYoutube);
    return Time::time() - startTimeShowYoutube >= timeShowYoutube;
}

void AdBridge::Moregames() {
    Log::info("=====Show Moregames success!=====");
    open(ServiceSettings::get().storePageUrl);
}

void AdBridge::ShowTwitter(std::function<void()> callback) {
    Log::info("=====Show Twitter Success=====");
    if (callback) callback();
}

// ---------------------------------------------------------------- analytics

void AdBridge::LogEvent(const std::string& name) {
    // Without an analytics component the event is dropped silently; the other forwarding methods
    // here do the same.
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name);
}

void AdBridge::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name, paramName, paramValue);
}

void AdBridge::LogEvent(const std::string& name, const AnalyticsManager::Parameters& parameters) {
    if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(name, parameters);
}

void AdBridge::LogAdsEvent(AdsEvent type, const std::string& placement, const std::string& errorMsg) {
    if (AnalyticsManager* a = analytics.get()) a->LogAdsEvent(type, placement, errorMsg);
}

void AdBridge::SetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsManager* a = analytics.get()) a->SetUserProperty(name, value);
}

void AdBridge::SetPropertyLevel(const std::string& value) { SetUserProperty("level_reach", value); }
void AdBridge::SetPropertyAppVersion() { SetUserProperty("app_version", ServiceSettings::get().appVersion); }
void AdBridge::SetPropertyRetendDay(const std::string& value) { SetUserProperty("retent_type", value); }
void AdBridge::SetPropertyDayPlayed(const std::string& value) { SetUserProperty("days_playing", value); }
void AdBridge::SetPropertyCoinSpend(const std::string& value) { SetUserProperty("total_spent", value); }
void AdBridge::SetPropertyCoinEarn(const std::string& value) { SetUserProperty("total_earn", value); }

// Pads to three digits, so 7 gives "007", 42 gives "042" and 123 stays "123"; event names then
// sort by level up to 999.
std::string AdBridge::levelSuffix(int level) {
    if (level < 10) return "00" + std::to_string(level);
    if (level < 100) return "0" + std::to_string(level);
    return std::to_string(level);
}

void AdBridge::LogLevelStartWithParameter(int level) {
    LogEvent("start_level", AnalyticsManager::Parameters{{"level", int32_t{level}}});
    std::string key = "playlevel_" + std::to_string(level);
    // The flag is stored per level and outlasts the session: the first start of level 7 sends
    // level_start_007, and later ones send level_retry_007.
    if (Prefs::getInt(key, 0) == 0) {
        Prefs::setInt(key, 1);
        Prefs::save();
        LogEvent("level_start_" + levelSuffix(level));
    } else {
        LogEvent("level_retry_" + levelSuffix(level));
    }
}

void AdBridge::LogLevelCompleteWithParameter(int level) {
    LogEvent("win_level", AnalyticsManager::Parameters{{"level", int32_t{level}}});
    std::string key = "winlevel_" + std::to_string(level);
    // Only the first win of a level sends the level_complete event; a repeated win sends just
    // win_level.
    if (Prefs::getInt(key, 0) == 0) {
        Prefs::setInt(key, 1);
        Prefs::save();
        LogEvent("level_complete_" + levelSuffix(level));
    }
}

void AdBridge::LogLevelFailWithParameter(int level) {
    LogEvent("level_fail", AnalyticsManager::Parameters{{"level", int32_t{level}}});
}

void AdBridge::LogSpendCurrency(const std::string& type, int amount, const std::string& item) {
    LogEvent("spend_virtual_currency",
             AnalyticsManager::Parameters{{"virtual_currency_name", type}, {"value", int32_t{amount}}, {"item_name", item}});
}

void AdBridge::LogEarnCurrency(const std::string& type, int amount, const std::string& source) {
    LogEvent("earn_virtual_currency",
             AnalyticsManager::Parameters{{"virtual_currency_name", type}, {"value", int32_t{amount}}, {"source", source}});
}

void AdBridge::ShowWebsite() { Log::info("=====Show Website success!====="); }
void AdBridge::ShowLeaderBoard() { Log::info("=====Show Leaderboard success!====="); }
void AdBridge::PublishHighScore(int score) { Log::info("=====Publish Highscore {} success!=====", score); }
void AdBridge::CheckTutComplete(int) {}
void AdBridge::ShowBeginPack() {}
void AdBridge::InstallGame() {}
void AdBridge::AfLogEvent(const std::string&) {}

} // namespace game
