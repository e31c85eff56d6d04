/*
 * Simulates an advert network inside the process: load() draws an outcome and a due time, tick()
 * completes the load once that time has come, and show() puts up an AdScreen and pauses the game
 * until closed(). Listener calls are queued and run at the end of tick(), so load(), show() and
 * the screen's callbacks do not call a listener directly. A filled unit goes from Idle through
 * Loading and Loaded to Showing, then back to Idle. Some queued reports carry the unit's
 * generation number and are dropped if it has changed by the time they run.
 */
#include "platform/services/LocalAdNetwork.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Canvas.h"
#include "platform/resources/CheckedJson.h"
#include "platform/services/AdScreen.h"
#include "platform/time/Time.h"

namespace game {

const char* adFormatName(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APP_OPEN";
    case AdFormat::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

namespace {

// The current value goes in as the fallback, so the defaults live in one place, the member
// initialisers of the struct.
void readFloat(const JsonField& j, const char* key, float& out, float lo, float hi) { out = j[key].real(out, lo, hi); }

void readDouble(const JsonField& j, const char* key, double& out) { out = j[key].number(out, 0, 1e6); }

void readString(const JsonField& j, const char* key, std::string& out) { out = j[key].text(out, 512); }

} // namespace

LocalAdSettings LocalAdSettings::fromJson(const nlohmann::json& doc) {
    LocalAdSettings s;
    const JsonField j(&doc, "data/services.json", "localNetwork");
    if (!doc.is_object()) {
        Log::warning("Ad network settings are not an object; using the defaults");
        return s;
    }
    readString(j, "networkName", s.networkName);
    readFloat(j, "fillRate", s.fillRate, 0, 1);
    readFloat(j, "failRate", s.failRate, 0, 1);
    readFloat(j, "latency", s.latency, 0, 600);
    readFloat(j, "latencyJitter", s.latencyJitter, 0, 600);
    readFloat(j, "loadTimeout", s.loadTimeout, 0.1f, 600);
    s.offline = j["offline"].flag(s.offline);
    readFloat(j, "interstitialSeconds", s.interstitialSeconds, 0, 120);
    readFloat(j, "rewardedSeconds", s.rewardedSeconds, 0, 120);
    readFloat(j, "appOpenSeconds", s.appOpenSeconds, 0, 120);
    readDouble(j, "interstitialRevenue", s.interstitialRevenue);
    readDouble(j, "rewardedRevenue", s.rewardedRevenue);
    readDouble(j, "appOpenRevenue", s.appOpenRevenue);
    readString(j, "panelSprite", s.panelSprite);
    readString(j, "buttonSprite", s.buttonSprite);
    readString(j, "closeSprite", s.closeSprite);
    if (const JsonField ads = j["houseAds"]; ads.present() && ads.expectArray()) {
        // At most 32 entries are looked at, and an entry that is skipped counts towards the 32.
        for (size_t i = 0; i < std::min<size_t>(ads.size(), 32); ++i) {
            const JsonField a = ads[i];
            if (!a.expectObject()) continue;
            HouseAd h;
            readString(a, "title", h.title);
            readString(a, "line", h.line);
            readString(a, "sprite", h.sprite);
            if (const JsonField c = a["color"]; c.present()) {
                const std::string hex = c.text("", 16);
                uint32_t rgb = 0;
                // Only the form #rrggbb is accepted: "#3d7fd6" has 7 characters and gives
                // 0x3d7fd6. The check of end is needed because from_chars stops at the first
                // character that is not a hex digit without reporting an error, so "#12zz34" would
                // otherwise pass as 0x12.
                auto [end, ec] = hex.size() == 7 && hex[0] == '#' ? std::from_chars(hex.data() + 1, hex.data() + 7, rgb, 16)
                                                                  : std::from_chars_result{hex.data(), std::errc::invalid_argument};
                if (ec == std::errc() && end == hex.data() + 7) h.color = Color::hex(rgb);
                else c.reject("must be a colour like \"#12ab34\"");
            }
            // An advert without a title is left out.
            if (!h.title.empty()) s.houseAds.push_back(std::move(h));
        }
    }
    return s;
}

// Banner has no setting of its own and takes the interstitial value through the default case, as
// it does in revenueFor().
float LocalAdSettings::countdownFor(AdFormat f) const {
    switch (f) {
    case AdFormat::Rewarded: return rewardedSeconds;
    case AdFormat::AppOpen: return appOpenSeconds;
    default: return interstitialSeconds;
    }
}

double LocalAdSettings::revenueFor(AdFormat f) const {
    switch (f) {
    case AdFormat::Rewarded: return rewardedRevenue;
    case AdFormat::AppOpen: return appOpenRevenue;
    default: return interstitialRevenue;
    }
}

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(std::move(settings)) {}

// Going with its engine: the time scale and the audio system go too, so nothing is released.
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialise(const std::string& sdkKey, std::function<void()> done) {
    // The key only has to be present; it is never written anywhere.
    if (sdkKey.empty()) Log::warning("Ad network {}: started without an SDK key", settings_.networkName);
    // initialised_ turns true when tick() runs the queue, so done is not called before
    // initialise() has returned.
    post([this, done = std::move(done)] {
        initialised_ = true;
        if (done) done();
    });
}

void LocalAdNetwork::load(const std::string& unitId, AdFormat format, AdListener listener) {
    if (unitId.empty()) return;
    Unit& u = units_[unitId];
    u.listener = std::move(listener);
    u.format = format;
    // While the unit is loading, loaded or showing, a further call replaces only the listener and
    // the format; it starts nothing new and leaves the outcome and due time alone.
    if (u.state != State::Idle) return;
    u.state = State::Loading;
    ++u.generation;
    Random& r = Random::global();
    float latency = settings_.latency + (settings_.latencyJitter > 0 ? r.range(0.f, settings_.latencyJitter) : 0.f);
    // Causes are tried in order: offline, then outright failure, then no fill. With failRate 0.1
    // and fillRate 0.8 about 10% of loads fail, a fifth of the other 90% (18%) find no advert, and
    // 72% are filled.
    if (settings_.offline) u.outcome = AdError::Offline;
    else if (settings_.failRate > 0 && r.value() < settings_.failRate) u.outcome = AdError::Network;
    else if (settings_.fillRate < 1 && r.value() >= settings_.fillRate) u.outcome = AdError::NoFill;
    else u.outcome = 0;
    // A script replaces the drawn outcome, but a latency above loadTimeout still ends in a timeout
    // below.
    if (auto sc = scripted_.find(unitId); sc != scripted_.end()) u.outcome = sc->second;
    // Nobody waits longer than the timeout for an answer.
    if (latency > settings_.loadTimeout) {
        // With latency 10 and loadTimeout 8 the load fails after 8 seconds, whatever outcome was
        // drawn.
        latency = settings_.loadTimeout;
        u.outcome = AdError::Timeout;
    }
    u.doneAt = now_ + latency;
}

bool LocalAdNetwork::isReady(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == State::Loaded;
}

bool LocalAdNetwork::isLoading(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == State::Loading;
}

// Puts a loaded unit on screen and holds the game. An unknown unit is ignored without a report,
// since there is no listener to tell; other refusals reach displayFailed through the queue.
void LocalAdNetwork::show(const std::string& unitId, const std::string& placement) {
    auto it = units_.find(unitId);
    if (it == units_.end()) return;
    Unit& u = it->second;
    if (u.state != State::Loaded || showing()) {
        // showing() is asked first, so a unit that is not loaded reports AlreadyShowing, not
        // NotReady, while another advert is up.
        int code = showing() ? AdError::AlreadyShowing : AdError::NotReady;
        std::string msg = showing() ? "another advert is on screen" : "nothing loaded";
        // The unit is looked up again when the report runs, because it may have been destroyed or
        // loaded anew by then. The lambda keeps the id and not a reference, which an erase would
        // leave dangling.
        post([this, unitId, code, msg, gen = u.generation] {
            auto f = units_.find(unitId);
            if (f == units_.end() || f->second.generation != gen) return;
            if (f->second.listener.displayFailed) f->second.listener.displayFailed(code, msg);
        });
        return;
    }
    u.state = State::Showing;
    // shownUnit_ doubles as the showing flag: from here on showing() is true and further shows are
    // refused until closed() clears it.
    shownUnit_ = unitId;
    shownPlacement_ = placement;
    rewardPaid_ = false;

    GameObject* root = GameObject::createRect("Advert Screen");
    dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 100000; // above every screen of the game
    auto* s = root->addComponent<AdScreen>();
    s->remaining = settings_.countdownFor(u.format);
    s->rewarded = u.format == AdFormat::Rewarded;
    // These callbacks hold a plain this, so the screen must not call them once the network is
    // gone.
    s->onCountdownDone = [this] { countdownDone(); };
    s->onClose = [this] { closed(); };
    s->onClick = [this] { clicked(); };
    std::string label = u.format == AdFormat::Rewarded ? "REWARDED" : u.format == AdFormat::AppOpen ? "WELCOME BACK" : "ADVERT";
    s->build(pickHouseAd(), settings_, label);
    screen_ = s;
    holdGame();

    AdPaid paid;
    paid.value = settings_.revenueFor(u.format);
    // Revenue in millionths: 0.004 becomes 4000. Rounding guards against a product that lands just
    // under the whole number, which a bare cast would cut to 3999.
    paid.micros = static_cast<int64_t>(std::llround(paid.value * 1e6));
    paid.network = settings_.networkName;
    paid.unitId = unitId;
    paid.format = u.format;
    post([this, unitId, paid, gen = u.generation] {
        auto f = units_.find(unitId);
        if (f == units_.end() || f->second.generation != gen) return;
        // This handler may change units_, so the iterator is not trusted after it and the unit is
        // looked up a second time before paid is called.
        if (f->second.listener.displayed) f->second.listener.displayed();
        // The impression is paid once it is on screen.
        f = units_.find(unitId);
        if (f != units_.end() && f->second.generation == gen && f->second.listener.paid) f->second.listener.paid(paid);
    });
}

// A unit on screen is left in place, since closed() still needs its listener. Erasing a loading
// unit cancels the load: tick() no longer finds it, and neither loaded nor loadFailed follows.
void LocalAdNetwork::destroy(const std::string& unitId) {
    auto it = units_.find(unitId);
    if (it == units_.end() || it->second.state == State::Showing) return;
    units_.erase(it);
}

// The order matters: a lost screen is handled first, then due loads, then the queue, so reports
// posted by the first two steps go out in the same tick.
void LocalAdNetwork::tick(double now) {
    now_ = now;
    // A screen taken down by anything but its close button still ends the advert.
    if (!shownUnit_.empty() && !screen_.get()) closed();
    // Reports may start new loads or shows: work on what is due now, in a copy.
    std::vector<std::string> due;
    // Loads that fall due in the same tick finish in order of unit id, as units_ is a sorted map,
    // and not in order of doneAt.
    for (auto& [id, u] : units_)
        if (u.state == State::Loading && now_ >= u.doneAt) due.push_back(id);
    for (const auto& id : due) {
        auto it = units_.find(id);
        if (it == units_.end() || it->second.state != State::Loading) continue;
        Unit& u = it->second;
        if (u.outcome == 0) {
            u.state = State::Loaded;
            post([this, id, gen = u.generation] {
                auto f = units_.find(id);
                if (f != units_.end() && f->second.generation == gen && f->second.listener.loaded) f->second.listener.loaded();
            });
        } else {
            // Idle has to be set before the failure is reported; otherwise a load() from the
            // handler would only swap the listener.
            u.state = State::Idle;
            int code = u.outcome;
            std::string msg = code == AdError::NoFill ? "no fill" : code == AdError::Offline ? "no connection"
                              : code == AdError::Timeout ? "timed out" : "network error";
            AdListener l = u.listener; // a retry from the handler replaces it
            // This report owns a copy of the listener and checks no generation, so it is delivered
            // even if the unit is destroyed or reloaded first.
            post([l, code, msg] {
                if (l.loadFailed) l.loadFailed(code, msg);
            });
        }
    }
    // Handlers may post more reports while these run. Moving the queue out keeps the loop's
    // iterators valid and leaves the new reports for the next tick.
    auto work = std::move(queued_);
    queued_.clear();
    for (auto& fn : work) fn();
}

AdScreen* LocalAdNetwork::screen() const { return screen_.get(); }

// With no advert on screen this call and the two after it do nothing.
void LocalAdNetwork::finishCountdown() {
    if (AdScreen* s = screen_.get()) s->finishCountdown();
}
void LocalAdNetwork::pressClose() {
    if (AdScreen* s = screen_.get()) s->pressClose();
}
void LocalAdNetwork::pressAdvert() {
    if (AdScreen* s = screen_.get()) s->pressAdvert();
}

// Pays a rewarded advert once per showing: rewardPaid_ is set here and reset by show(). The reward
// hangs on the countdown alone, not on how the screen is closed.
void LocalAdNetwork::countdownDone() {
    auto it = units_.find(shownUnit_);
    if (it == units_.end() || it->second.format != AdFormat::Rewarded || rewardPaid_) return;
    rewardPaid_ = true;
    post([l = it->second.listener] {
        if (l.rewarded) l.rewarded();
    });
}

void LocalAdNetwork::clicked() {
    auto it = units_.find(shownUnit_);
    if (it == units_.end()) return;
    post([l = it->second.listener] {
        if (l.clicked) l.clicked();
    });
}

// Called by the screen's close callback, or by tick() when the screen has vanished. Emptying
// shownUnit_ first makes a repeated call return at once, so hidden is posted once per showing.
void LocalAdNetwork::closed() {
    if (shownUnit_.empty()) return;
    std::string id = std::exchange(shownUnit_, {});
    shownPlacement_.clear();
    // The qualified name is needed: inside this class a plain destroy would find the member that
    // takes a unit id.
    if (AdScreen* s = screen_.get()) ::game::destroy(s->gameObject());
    screen_ = {};
    releaseGame();
    auto it = units_.find(id);
    if (it == units_.end()) return;
    AdListener l = it->second.listener;
    // A shown advert is used up: the unit must load again.
    it->second.state = State::Idle;
    post([l] {
        if (l.hidden) l.hidden();
    });
}

// Takes the adverts in turn: with three of them, counts 0, 1, 2, 3 pick entries 0, 1, 2, 0. The
// result may refer into settings_, so it must not be kept across a change to houseAds.
const HouseAd& LocalAdNetwork::pickHouseAd() {
    static const HouseAd fallback{"Play again", "Your next match is waiting", "", Color::hex(0x3d7fd6)};
    if (settings_.houseAds.empty()) return fallback;
    return settings_.houseAds[nextHouseAd_++ % settings_.houseAds.size()];
}

void LocalAdNetwork::holdGame() {
    // Holding twice would save the zeroed time scale as the one to restore, and releaseGame()
    // would leave the game frozen.
    if (holding_) return;
    holding_ = true;
    heldTimeScale_ = Time::timeScale();
    Time::setTimeScale(0);
    if (Engine* e = Engine::currentOrNull())
        if (auto* a = e->findSystem<AudioSystem>()) a->setHeld(true);
}

void LocalAdNetwork::releaseGame() {
    if (!holding_) return;
    holding_ = false;
    // Puts back the scale found when the hold began, so a game at 0.5 returns to 0.5; a scale set
    // by others during the advert is overwritten.
    Time::setTimeScale(heldTimeScale_);
    if (Engine* e = Engine::currentOrNull())
        if (auto* a = e->findSystem<AudioSystem>()) a->setHeld(false);
}

} // namespace game
