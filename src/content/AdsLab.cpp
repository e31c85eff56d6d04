/*
 * Builds a test screen for the game's adverts and keeps it live. buildAdsLab lays out three panels
 * of text rows and one of buttons, and gives the driver references to the rows and to the labels
 * that change. A press runs a driver method, which calls the advert services or changes the local
 * network's settings. Nothing is pushed back to the screen except by callbacks that raise
 * counters; instead the driver's update reads the services again every frame and rewrites the
 * rows. The rows are matched to their texts by position, so the builder and update must agree on
 * order.
 */
#include "content/AdsLab.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/services/LoopbackServer.h"
#include "platform/services/Services.h"
#include "platform/render/ImageEncoding.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "services/AppOpenAdController.h"
#include "services/AdBridge.h"
#include "services/MediationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServiceObjects.h"
#include "services/CrossPromotion.h"
#include "services/ScreenTexts.h"
#include "progression/PlayerLevel.h"

namespace game::content {

namespace {

using namespace kit;

// The header's centre sits 6 units under the panel's top edge, so at 56 high it sticks out 22
// above it; overhangs marks that as intended. Its width follows the panel up to a limit: a 340
// wide panel gets 250, a 520 wide one gets 320.
GameObject* panel(GameObject* parent, const std::string& name, const char* title, Vec2 pos, Vec2 size) {
    GameObject* p = rect(name, parent, pos, size);
    image(p, "Panel", Color::white(), true);
    GameObject* header = picture("Header", p, "Panel_Header", {0, size.y * 0.5f - 6}, {std::min(size.x - 90, 320.f), 56});
    overhangs(header);
    label(header, "Title", title, {0, 2}, {std::min(size.x - 100, 310.f), 50}, 26);
    return p;
}

// Starts empty, as the driver writes the text each frame. With wrapping off and shrinking on, a
// long read-out gets smaller instead of spilling into the row below.
Text* line(GameObject* parent, const std::string& name, Vec2 pos, float width, int fontSize = 20) {
    Text* t = label(parent, name, "", pos, {width, 28}, fontSize, kInk, false, TextAlign::Left);
    t->wrap = false;
    t->shrinkToFit = true;
    return t;
}

// Negative times are held at zero, so a countdown that has run out reads "0s".
std::string seconds(double s) { return fmt::format("{:.0f}s", std::max(0.0, s)); }

// Shortens an analytics line to what the lab has room for: the event and its parameters.
std::string analyticsSummary(const std::string& jsonLine) {
    // Parsing is told not to throw; a line that is broken or is not an object comes back
    // unshortened.
    auto j = nlohmann::ordered_json::parse(jsonLine, nullptr, false);
    if (!j.is_object()) return jsonLine;
    std::string out;
    if (j.contains("event")) {
        out = j["event"].get<std::string>();
        if (j.contains("params") && !j["params"].empty()) out += " " + j["params"].dump();
    } else if (j.contains("property")) {
        out = "property " + j["property"].get<std::string>() + " = " + j.value("value", std::string());
    } else if (j.contains("attribution")) {
        out = "attribution start (" + j.value("environment", std::string()) + ")";
    }
    std::string time = j.value("time", std::string());
    // In a stamp laid out as date, T, time, the eight characters from position 11 are the clock
    // time. The length test guarantees they are there, since substr throws when its start lies
    // past the end.
    if (time.size() >= 19) out = time.substr(11, 8) + "  " + out;
    // 97 characters plus the three dots keep the result at 100.
    if (out.size() > 100) out = out.substr(0, 97) + "...";
    return out;
}

// Keeps the read-outs current and answers the buttons.
// The lab's own promotion server on the loopback interface, alive as long as the engine.
struct PromotionLab : EngineSystem {
    // Null until the promotion button is first pressed. Later presses reuse it, so the pictures
    // are painted and encoded once.
    std::unique_ptr<LoopbackServer> server;
};

// A picture painted for the promotion: a sprite of the game art on a coloured plate.
SpriteData promotionArt(int w, int h, uint32_t plate, const char* spriteName, float t) {
    SpriteData out;
    out.width = w;
    out.height = h;
    out.pixels.assign(size_t(w) * h, plate);
    const SpriteData* art = Sprites::get(Sprites::find(spriteName));
    // An unknown sprite still gives a usable picture, the bare plate.
    if (!art || art->width <= 0) return out;
    // The art bobs along a small circle with t, so a clip of these frames moves.
    const int size = std::min(w, h) * 3 / 4;
    // For a 128 by 128 picture the art is 96 wide with a margin of 16, and at t = 0 the cosine
    // moves it 11 to the right. A full circle takes t from 0 to 1.
    const int ox = (w - size) / 2 + int(std::cos(t * 6.2832f) * size * 0.12f);
    const int oy = (h - size) / 2 + int(std::sin(t * 6.2832f) * size * 0.12f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int px = ox + x, py = oy + y;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            // Nearest-pixel scaling: y stays below size, so the integer division stays below the
            // art's height, and the same holds for x. Multiplying before dividing matters, as y /
            // size alone would be 0 throughout.
            uint32_t a = art->pixels[size_t(y * art->height / size) * art->width + size_t(x * art->width / size)];
            float alpha = float(a >> 24) / 255.f;
            uint32_t& d = out.pixels[size_t(py) * w + px];
            // Blends one colour channel over the plate by the art's alpha. With alpha 128, art 200
            // and plate 100 this gives 100.4 + 49.8, stored as 150. It reads d, so all three
            // channels must be mixed before d is assigned.
            auto mix = [&](int shift) {
                float v = float((a >> shift) & 0xff) * alpha + float((d >> shift) & 0xff) * (1 - alpha);
                return uint32_t(v) << shift;
            };
            d = 0xff000000u | mix(16) | mix(8) | mix(0);
        }
    return out;
}

// Sits on the lab's canvas and holds what the screen needs between frames. Button methods note the
// request and act; update turns the services' current state into text. Each method looks its
// services up anew and does nothing, or leaves parts out, when one is absent.
class AdsLabDriver : public Component {
    GAME_COMPONENT(AdsLabDriver)
public:
    // Filled by buildAdsLab from top to bottom; the index of a row decides which text update puts
    // there.
    std::vector<Ref<Text>> gates, units, analytics;
    Ref<Text> levelLabel, noFillLabel, offlineLabel, counters;
    // requests goes up when a button asks for an interstitial or rewarded advert, the other two
    // when the bridge calls back, so a gap between them shows a request that has not been
    // answered.
    int closes = 0, rewards = 0, requests = 0;
    std::string lastRequest = "none yet";
    // Set once the links are handed over and cleared when update shows the promotion.
    bool promotionAsked_ = false;
    float configuredFill = 1;

    void start() override {
        // Remembered before a button can change it, because noFill overwrites this same setting
        // and needs the value to go back to.
        if (LocalAdNetwork* n = Services::get().localAds()) configuredFill = n->settings().fillRate;
        refreshButtons();
    }

    void interstitial() {
        AdBridge* b = AdBridge::instance();
        if (!b) return;
        ++requests;
        lastRequest = "interstitial \"nextlevel\"";
        // The callback holds a Ref instead of a bare this, so one that arrives after the driver is
        // gone finds null and counts nothing.
        b->ShowInterstitial("nextlevel", [self = Ref<AdsLabDriver>(this)] {
            if (AdsLabDriver* d = self.get()) ++d->closes;
        }, false);
    }

    void rewarded() {
        AdBridge* b = AdBridge::instance();
        if (!b) return;
        ++requests;
        lastRequest = "rewarded \"x2coinrecieve\"";
        // Asked before the call, since showing an advert can use up the loaded one. The decision
        // is written after the call so that this text is the one left standing.
        bool ready = b->IsRewardReady();
        b->ShowRewarded("x2coinrecieve", [self = Ref<AdsLabDriver>(this)] {
            if (AdsLabDriver* d = self.get()) ++d->rewards;
        });
        b->lastGateDecision = ready ? "rewarded shown" : "rewarded: none loaded, nothing shown";
    }

    void idle() {
        AdBridge* b = AdBridge::instance();
        if (!b) return;
        // These are the two flags the idle row checks. Setting both here starts the idle advert
        // even where canShowAdsIngame had been switched off.
        b->canShowAdsIngame = true;
        b->isLoadGameSuccess = true;
        lastRequest = "idle timer started";
    }

    void appOpen() {
        if (AppOpenAdController* a = AppOpenAdController::instance()) {
            lastRequest = "app-open \"backtogame_aoa\"";
            // Availability is read before showing, for the same reason as in rewarded.
            bool available = a->IsAppOpenAdAvailable();
            a->ShowAppOpenAd("backtogame_aoa");
            if (AdBridge* b = AdBridge::instance())
                b->lastGateDecision = available ? "app-open shown" : "app-open: none loaded";
        }
    }

    void level() {
        float l = PlayerLevel::get();
        // Steps through 1 to 5 and wraps, 4 to 5 to 1, so repeated presses carry the level across
        // the advert threshold in both directions.
        PlayerLevel::set(l >= 5 ? 1.f : l + 1);
        refreshButtons();
    }

    void noFill() {
        LocalAdNetwork* n = Services::get().localAds();
        if (!n) return;
        // Zero fill stands for "on". Going back uses at least 0.01, because a configured fill of 0
        // would otherwise leave the switch stuck on.
        n->settings().fillRate = n->settings().fillRate > 0 ? 0.f : std::max(configuredFill, 0.01f);
        reloadAll();
    }

    // Serves a promoted game from the loopback interface and hands its links to the promotion,
    // so the icon, the banner and the clip can be seen; nothing else in the game sets them.
    void crossPromotion() {
        CrossPromotionController* promo = CrossPromotionController::instance();
        if (!promo) return;
        PromotionLab& lab = Engine::current().system<PromotionLab>();
        if (!lab.server) {
            lab.server = std::make_unique<LoopbackServer>();
            lab.server->serve("/promo/icon.png", encodePng(promotionArt(128, 128, 0xffe67e22, "Bow", 0)), "image/png");
            lab.server->serve("/promo/banner.png", encodePng(promotionArt(640, 80, 0xff2e86de, "Trophy", 0)), "image/png");
            std::vector<SpriteData> frames;
            // Twelve frames at t = 0, 1/12 up to 11/12. Frame t = 1 is left out because it equals
            // t = 0 and would make the loop pause.
            for (int i = 0; i < 12; ++i) frames.push_back(promotionArt(200, 250, 0xff8e44ad, "Chest", float(i) / 12.f));
            lab.server->serve("/promo/trailer.gif", encodeGif(frames, 8), "image/gif");
        }
        if (!lab.server->running()) return;
        promo->SetUrl(lab.server->url("/promo/icon.png"), lab.server->url("/promo/banner.png"),
                      lab.server->url("/promo/trailer.gif"), "com.stickarchers.duel", "", 0, 1, 1, 1, 0, 1, 1);
        // Nothing is shown yet: the pictures still have to be fetched, so update waits for them.
        promotionAsked_ = true;
    }

    void offline() {
        LocalAdNetwork* n = Services::get().localAds();
        if (!n) return;
        n->settings().offline = !n->settings().offline;
        reloadAll();
    }

    // A changed network takes effect at once: held adverts are dropped and loaded again.
    void reloadAll() {
        LocalAdNetwork* n = Services::get().localAds();
        AdBridge* b = AdBridge::instance();
        // The setting has already changed by now; without a bridge there is just nothing to
        // reload, and update brings the labels up to date on the next frame.
        if (!n || !b) return;
        MediationManager* m = b->AdsManager.get();
        AppOpenAdController* a = b->AppOpenAds.get();
        if (m) {
            // Dropping comes before loading, so an advert obtained under the old settings cannot
            // go on counting as ready.
            n->destroy(m->InterstitialAdUnitId);
            n->destroy(m->RewardedAdUnitId);
            m->LoadInterstitial();
            m->LoadRewardedAd();
        }
        if (a) {
            a->DestroyAppOpenAd();
            a->LoadInterstitial();
            a->RequestAndLoadAppOpenAd();
        }
        refreshButtons();
    }

    void refreshButtons() {
        // The labels are read from the live values and not from the press, so they stay right when
        // something else changes the level or the network.
        if (Text* t = levelLabel.get()) t->text = fmt::format("PLAYER LEVEL {:.0f}", PlayerLevel::get());
        LocalAdNetwork* n = Services::get().localAds();
        if (Text* t = noFillLabel.get()) t->text = n && n->settings().fillRate <= 0 ? "NO FILL: ON" : "NO FILL: OFF";
        if (Text* t = offlineLabel.get()) t->text = n && n->settings().offline ? "OFFLINE: ON" : "OFFLINE: OFF";
    }

    void update() override {
        refreshButtons();
        // The promotion shows once its pictures have come in.
        if (promotionAsked_) {
            CrossPromotionController* promo = CrossPromotionController::instance();
            CrossManager* cross = CrossManager::instance();
            // Waits for the icon and the banner but not for the clip. The flag is cleared first,
            // so one press shows the promotion once.
            if (promo && cross && promo->appIcon.valid() && promo->appBanner.valid()) {
                promotionAsked_ = false;
                cross->ShowIcon();
                cross->ShowBanner();
                cross->ShowVideoEndgame(0, 400, 500);
            }
        }
        AdBridge* b = AdBridge::instance();
        RemoteConfig* rc = RemoteConfig::instance();
        LocalAdNetwork* n = Services::get().localAds();
        // Without these three the rows keep their last text. The button labels and the promotion
        // are handled above, so they do not depend on this check.
        if (!b || !rc || !n) return;
        MediationManager* m = b->AdsManager.get();
        AppOpenAdController* a = b->AppOpenAds.get();

        double wait = rc->getNumber(RemoteKeys::timeInterstitialDefault);
        // Two clocks are in use: lastTimeShowAd is measured against realtimeSinceStartup, and the
        // idle stamp further down against Time::time. Keep each stamp with its own clock.
        double since = Time::realtimeSinceStartup() - b->lastTimeShowAd;
        bool firstPass = !b->startShow && rc->getBool(RemoteKeys::firstTime);
        double allow = rc->getNumber(RemoteKeys::levelAllowADS);
        float lvl = PlayerLevel::get();
        bool ready = b->CheckStatusShowInter();
        double idleWait = rc->getNumber(RemoteKeys::timeShowAdsIngame);
        // One entry for each gate row, in the order shown. The time and level verdicts are worked
        // out here for display, so a changed rule in the bridge has to be followed here too. With
        // 12 s gone and 30 s needed, the first row ends in "wait", unless the first-of-run pass is
        // open.
        std::vector<std::string> g = {
            fmt::format("Time gate: {} since last, needs {}{}", seconds(since), seconds(wait),
                        firstPass ? " - first-of-run pass open" : since >= wait ? " - PASS" : " - wait"),
            fmt::format("Level gate: level {:.0f}, adverts from {:.0f} - {}", lvl, allow, allow <= lvl ? "PASS" : "BLOCKED"),
            fmt::format("Readiness: {}", ready ? (m && m->IsInterstitialAvailable() ? "mediation loaded" : "fallback loaded")
                                               : "nothing loaded"),
            fmt::format("Idle advert: {}", !b->canShowAdsIngame   ? "switched off remotely"
                                           : !b->isLoadGameSuccess ? "not started"
                                                                   : "in " + seconds(idleWait - (Time::time() - b->lastTimeShowAdIngame))),
            "Last request: " + lastRequest,
            "Decision: " + (b->lastGateDecision.empty() ? std::string("-") : b->lastGateDecision),
            fmt::format("resumeFromAds: {}   test game: {}", b->resumeFromAds ? "yes" : "no", b->testGame ? "yes" : "no"),
        };
        for (size_t i = 0; i < gates.size() && i < g.size(); ++i)
            if (Text* t = gates[i].get()) t->text = g[i];

        // The first match wins, so the order is the priority: a unit on screen is reported as such
        // whatever else holds, and failed attempts are mentioned only while nothing is loaded or
        // loading.
        auto unitState = [&](const std::string& id, int failures) {
            if (id.empty()) return std::string("no unit set");
            if (n->shownUnit() == id) return std::string("ON SCREEN");
            if (n->isReady(id)) return std::string("LOADED");
            if (n->isLoading(id)) return std::string("loading...");
            return failures > 0 ? fmt::format("retrying ({} failed)", failures) : std::string("idle");
        };
        std::vector<std::string> u;
        u.push_back("Mediation inter: " + (m ? unitState(m->InterstitialAdUnitId, m->retryAttemptInter) : "-"));
        u.push_back("Mediation reward: " + (m ? unitState(m->RewardedAdUnitId, m->retryAttemptReward) : "-"));
        // Without this controller its two rows are left out and the network row moves up to third
        // place.
        if (a) {
            // The index counts from 0 but is shown from 1, and an empty tier list reads as 1
            // rather than 0 in total.
            u.push_back(fmt::format("Fallback tier {}/{}: {}", a->tierIndex + 1, std::max<size_t>(1, a->interTierShow.size()),
                                    unitState(a->id, a->retryAttemptInter)));
            // Expiry is an epoch time in seconds: 5400 s left is shown as 90 min.
            double left = a->appOpenExpireTime - Time::nowEpoch();
            std::string aoa = unitState(a->openAdsId, a->currentRetryAppOpenAds);
            if (a->IsAppOpenAdAvailable()) aoa += fmt::format(", valid {:.0f} min", left / 60);
            u.push_back("App-open: " + aoa);
        }
        u.push_back(fmt::format("Network: fill {:.0f}%, {:.1f}s latency{}", n->settings().fillRate * 100, n->settings().latency,
                                n->settings().offline ? ", OFFLINE" : ""));
        for (size_t i = 0; i < units.size() && i < u.size(); ++i)
            if (Text* t = units[i].get()) t->text = u[i];
        if (Text* c = counters.get())
            c->text = fmt::format("Requests {}   close callbacks {}   rewards paid {}", requests, closes, rewards);

        const auto& recent = Services::get().analytics().recentLines();
        for (size_t i = 0; i < analytics.size(); ++i) {
            Text* t = analytics[i].get();
            if (!t) continue;
            // Distance from the newest entry, which goes in the bottom row. With six rows and ten
            // entries, row 0 shows entry 4 and row 5 entry 9; with two entries the top four rows
            // stay blank. The size is compared before subtracting because unsigned values would
            // wrap.
            size_t back = analytics.size() - i;
            t->text = recent.size() >= back ? analyticsSummary(recent[recent.size() - back]) : "";
        }
    }
};

} // namespace

void buildAdsLab() {
    // Comes first, because the driver finds the advert services through their instances.
    services::createServiceObjects();
    GameObject* canvasGo = GameObject::createRect("AdsLabCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();
    auto* driver = canvasGo->addComponent<AdsLabDriver>();

    GameObject* back = rect("Background", canvasGo, {}, {});
    back->rectTransform()->stretchToParent();
    back->addComponent<LayoutIntent>()->freeform = true;
    GameObject* sky = rect("Sky", back, {}, {});
    sky->rectTransform()->stretchToParent();
    image(sky, "Bg_Sky");
    bottomBand(back, "Mountains", "Bg_Mountains", 0, 260);

    GameObject* ui = rect("UI", canvasGo, {}, {});
    ui->rectTransform()->stretchToParent();
    label(ui, "Title", "ADS LAB", {0, 325}, {420, 48}, 40);

    // Click handlers capture this Ref, so a press after the driver is gone does nothing.
    Ref<AdsLabDriver> d(driver);
    GameObject* left = panel(ui, "Placements", "PLACEMENTS", {-450, -10}, {340, 580});
    struct Btn {
        const char* name;
        const char* sprite;
        const char* text;
        void (AdsLabDriver::*act)();
    };
    // One row per button, from the top down. The name becomes the object's name and also picks out
    // the labels the driver rewrites, so renaming Level, NoFill or Offline here means changing the
    // comparisons below.
    const Btn buttons[] = {
        {"Interstitial", "Button_Green", "INTERSTITIAL", &AdsLabDriver::interstitial},
        {"Rewarded", "Button_Blue", "REWARDED VIDEO", &AdsLabDriver::rewarded},
        {"Idle", "Button_Green", "IDLE IN-GAME", &AdsLabDriver::idle},
        {"AppOpen", "Button_Blue", "APP-OPEN", &AdsLabDriver::appOpen},
        {"Level", "Button_Orange", "PLAYER LEVEL", &AdsLabDriver::level},
        {"NoFill", "Button_Red", "NO FILL: OFF", &AdsLabDriver::noFill},
        {"Offline", "Button_Red", "OFFLINE: OFF", &AdsLabDriver::offline},
        {"CrossPromotion", "Button_Orange", "PROMOTION", &AdsLabDriver::crossPromotion},
    };
    // Eight buttons of height 58 at steps of 62 run from 200 down to -234, which just fits the 580
    // high panel; a ninth would need a taller panel or a smaller step.
    float y = 200;
    for (const Btn& b : buttons) {
        Button* btn = button(left, b.name, b.sprite, {0, y}, {280, 58}, b.text, 24);
        btn->onClick.add([d, act = b.act] {
            if (AdsLabDriver* x = d.get()) (x->*act)();
        });
        // Relies on button() giving its object a child named "Label" with a Text on it; the result
        // is used unchecked.
        Text* t = btn->gameObject()->find("Label")->getComponent<Text>();
        t->shrinkToFit = true;
        if (std::string(b.name) == "Level") driver->levelLabel = t;
        if (std::string(b.name) == "NoFill") driver->noFillLabel = t;
        if (std::string(b.name) == "Offline") driver->offlineLabel = t;
        if (std::string(b.name) == "CrossPromotion") btn->gameObject()->find("Label")->addComponent<ScreenTextLabel>("AdsLabCrossPromotion");
        y -= 62;
    }

    GameObject* gates = panel(ui, "Gates", "GATE DECISIONS", {5, 120}, {520, 300});
    // Seven rows for the seven gate texts in update. A further text would not appear without a
    // further row here.
    for (int i = 0; i < 7; ++i) driver->gates.push_back(line(gates, "Gate" + std::to_string(i), {0, 95 - i * 34.f}, 480));
    GameObject* units = panel(ui, "Units", "AD UNITS", {455, 120}, {360, 300});
    // Five rows end at -65, which leaves room for the counters at -115.
    for (int i = 0; i < 5; ++i) driver->units.push_back(line(units, "Unit" + std::to_string(i), {0, 95 - i * 40.f}, 320, 19));
    driver->counters = line(units, "Counters", {0, -115}, 320, 17);

    GameObject* lines = panel(ui, "Analytics", "LAST ANALYTICS", {230, -185}, {810, 260});
    // The number of rows made here sets how many analytics lines are shown, as update goes by the
    // size of this list.
    for (int i = 0; i < 6; ++i) driver->analytics.push_back(line(lines, "Line" + std::to_string(i), {0, 70 - i * 30.f}, 770, 16));
}

} // namespace game::content
