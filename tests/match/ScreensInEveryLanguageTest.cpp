// Every screen a player meets, in each of the menu's four languages and on three screen shapes:
// the menu's panels, then a boss fight with its name, banner and a tip showing, then each screen
// over that fight. Nothing overlaps that should not and no text leaves its box.
#include <gtest/gtest.h>

#include "combat/StickmanArcherCharacter.h"

#include <algorithm>

#include "match/MatchFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"

using namespace game;

namespace {

struct Box {
    float l, b, r, t;
};

Box worldBox(GameObject* g) {
    Vec2 c[4];
    g->rectTransform()->worldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

bool cross(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.b < b.t && b.b < a.t; }

// The longest of some texts in the current language: the one most likely to spill.
std::string longest(const std::vector<std::string>& texts) {
    std::string best;
    for (const std::string& t : texts)
        if (t.size() > best.size()) best = t;
    return best;
}

class ScreensInEveryLanguageTest : public test::MatchTest {
protected:
    ~ScreensInEveryLanguageTest() override { Prefs::setInt(ScreenTexts::languageKey, 0); }

    static std::string layoutOf(const char* canvas) {
        GameObject* root = GameObject::findByName(canvas);
        return root ? describe(checkLayout(root)) : std::string("no ") + canvas;
    }
};

TEST_F(ScreensInEveryLanguageTest, MenuBossFightAndEndScreensHoldTheirLayout) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    const char* menuPanels[] = {"PanelSetting", "PanelGameMode", "PanelCharacter", "PanelShop", "PanelBossLadder"};
    const char* menuPopups[] = {"PanelReset", "PanelQuit"};
    const char* matchScreens[] = {"PauseMenu",          "SaveMeMenu",   "GameOverMenu",   "VictoryMenu",
                                  "BlacklistPanelMenu", "PanelQuaBoss", "PanelQuaingame", "ThongbaoTienboxboss"};
    for (int lang = 0; lang < 4; ++lang)
        for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}})
            for (const char* scene : {"PlayingScene", "PlayingSceneRight"}) {
                const std::string where = std::string(scene) + " in " + ScreenTexts::languageCodes[size_t(lang)] +
                                          " at " + a.name;
                SCOPED_TRACE(where);
                Prefs::setInt(ScreenTexts::languageKey, lang);
                ScreenTexts::get().reload();
                Screen::set(a.w, a.h, 160);
                PlayerLevel::set(3);
                TutorialProgress::setStep(TutorialStep::Finished);
                ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
                step(30);
                MainMenuController* menu = MainMenuController::instance();
                ASSERT_NE(menu, nullptr);

                EXPECT_EQ(layoutOf("MenuCanvas"), "") << "menu";
                for (const char* name : menuPanels) {
                    menu->SetActivePanel(name);
                    step(40);
                    EXPECT_EQ(layoutOf("MenuCanvas"), "") << name;
                }
                menu->SetActivePanel("PanelBtnMenu");
                for (const char* name : menuPopups) {
                    GameObject* popup = GameObject::findByName(name, true);
                    ASSERT_NE(popup, nullptr) << name;
                    popup->setActive(true);
                    step(2);
                    EXPECT_EQ(layoutOf("MenuCanvas"), "") << name;
                    popup->setActive(false);
                }

                // The boss phase: the longest boss name of this language on the bar, the
                // banner, and the longest tip.
                menu->PlayGame();
                step(2);
                MatchHud* hud = MatchHud::instance();
                ASSERT_NE(hud, nullptr);
                std::vector<std::string> bossNames, tips;
                for (const auto& e : FigureCatalogue::weapons())
                    if (e.resourceName.starts_with("Boss")) bossNames.push_back(e.name);
                for (const char* key : MainMenuController::tips) tips.push_back(ScreenTexts::of(key));
                hud->bossMarker->setActive(true);
                hud->bossNameLabel->setText(longest(bossNames));
                hud->bossBanner->setActive(true);
                Text* tip = menu->TipText.get();
                ASSERT_NE(tip, nullptr);
                tip->gameObject()->setActive(true);
                tip->setText(longest(tips));
                step(1);
                EXPECT_EQ(layoutOf("HudCanvas"), "") << "boss fight";
                EXPECT_EQ(layoutOf("MenuCanvas"), "") << "the tip";
                // The tip lives on the menu's canvas: the check above cannot see it meet the HUD.
                for (GameObject* hudPiece : {hud->bossMarker.get(), hud->bossBanner.get()})
                    EXPECT_FALSE(cross(worldBox(tip->gameObject()), worldBox(hudPiece)))
                        << "the tip runs into " << hudPiece->name();

                // A head shot's cheer, in this language, stands clear of the boss's bar, banner and the tip.
                StickmanArcherCharacter* shooter = nullptr;
                for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
                    if (c->headShotPrefab.get()) shooter = c;
                ASSERT_NE(shooter, nullptr);
                shooter->headShotTip();
                step(7); // the cheer at its biggest, as it pops in
                GameObject* cheer = nullptr;
                if (GameObject* t = GameObject::findByName("HeadshotTip")) cheer = t->find("Banner/Ribbon");
                ASSERT_NE(cheer, nullptr);
                for (GameObject* hudPiece : {hud->bossMarker.get(), hud->bossBanner.get(), tip->gameObject()})
                    EXPECT_FALSE(cross(worldBox(cheer), worldBox(hudPiece))) << "the head-shot cheer meets " << hudPiece->name();
                EXPECT_EQ(layoutOf("HudCanvas"), "") << "the head-shot cheer's text fits its ribbon";

                // A pickup or bomb appears where a finger can reach it, not behind the bar or a tip.
                for (const char* dropper : {"ItemSpawner", "BombSpawner"}) {
                    PickupDropper* d = dropperNamed(dropper);
                    ASSERT_TRUE(d && !d->items.empty()) << dropper;
                    GameObject* dropped = d->drop(d->items[0].get());
                    ASSERT_NE(dropped, nullptr) << dropper;
                    for (GameObject* hudPiece : {hud->bossMarker.get(), tip->gameObject()})
                        EXPECT_FALSE(cross(worldBox(dropped), worldBox(hudPiece)))
                            << dropper << "'s pickup starts behind " << hudPiece->name();
                    destroyImmediate(dropped);
                }

                for (const char* name : matchScreens) {
                    SCOPED_TRACE(name);
                    GameObject* panel = GameObject::findByName(name, true);
                    ASSERT_NE(panel, nullptr);
                    panel->setActive(true);
                    // Each shows its biggest chest, its amount and its take button.
                    for (GameObject* g : panel->descendantsBreadthFirst(true))
                        if (g->name() == "Chest2" || g->name() == "BtnTake" || g->name() == "Gift4") g->setActive(true);
                    step(1);
                    EXPECT_EQ(layoutOf("HudCanvas"), "");
                    panel->setActive(false);
                }
            }
}

} // namespace
