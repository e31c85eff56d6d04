#include "ServicesFixture.h"
#include "content/AdsLab.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Text.h"
#include "progression/PlayerLevel.h"

namespace game::test {
namespace {

std::string textOf(const char* name) {
    GameObject* go = GameObject::findByName(name);
    Text* t = go ? go->getComponent<Text>() : nullptr;
    return t ? t->text : "";
}

// The lab's buttons through real presses: an advert covers the lab, and a no-fill network
// answers the same button at once.
TEST_F(ServicesTest, AdsLabDrivesTheBridgeAndTheAdvertCoversIt) {
    boot();
    content::buildAdsLab();
    seconds(2);
    auto tap = [&](Vec2 canvasPoint) {
        ScriptedInput s;
        s.tap(canvasPoint + Vec2{640, 360});
        play(s);
    };
    // The placement buttons stand 62 apart from 200 above the panel centre (-10).
    const Vec2 interstitial{-450, 190}, rewarded{-450, 128}, level{-450, -58}, noFill{-450, -120};
    tap(level);
    EXPECT_EQ(PlayerLevel::get(), 2.f);
    tap(interstitial);
    ASSERT_TRUE(network().showing());
    tap(rewarded); // under the advert: the lab must not hear it
    EXPECT_EQ(network().shownUnit(), mediation().InterstitialAdUnitId);
    watchAdvertToTheEnd();
    tick();
    EXPECT_EQ(textOf("Counters"), "Requests 1   close callbacks 1   rewards paid 0");

    tap(noFill);
    bridge().lastTimeShowAd = -1000;
    tap(interstitial);
    EXPECT_FALSE(network().showing());
    tick();
    EXPECT_EQ(textOf("Counters"), "Requests 2   close callbacks 2   rewards paid 0");
    EXPECT_EQ(textOf("Gate5"), "Decision: no interstitial loaded");
    seconds(1.5); // the reloads come back empty
    std::string lines;
    for (const char* n : {"Line0", "Line1", "Line2", "Line3", "Line4", "Line5"}) lines += textOf(n) + "\n";
    EXPECT_NE(lines.find("ad_inter_fail {\"placement\":\"nextlevel\",\"errormsg\":\"error_code_204\"}"), std::string::npos) << lines;
}

} // namespace
} // namespace game::test
