// The daily missions: four rows drawn for the day and the fifth that claiming them completes.
#include "content/MissionPanels.h"

#include "content/SceneKit.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/MissionScreens.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "progression/Missions.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;

// Builds the daily quest panel under the menu and routes its input to one MissionList on the
// shade: the close button and back key share a close handler, while row buttons pass their index
// to claim or goTo. The root is handed to mc and the title text to texts. Handlers hold the list
// through a Ref and test it before each call.
void buildMissionPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{920, 620};
    GameObject* root = missionkit::shade(menu, "PanelMission");
    GameObject* p = missionkit::panel(root, "Panel", "DAILY QUESTS", size, false);
    if (GameObject* title = p->find("Header/Title")) texts->DAILYQUEST = title->getComponent<Text>();
    auto* list = root->addComponent<MissionList>();
    mc->PanelMission = root;
    Ref<MissionList> listRef = list;
    auto close = [listRef] {
        if (MissionList* l = listRef.get(); l && l->isOpen()) l->close();
    };
    // The centre lands at (448, 286), so the 64-wide button reaches x = 480, past the panel's edge
    // at 460; hence the overhangs mark below.
    Button* x = iconButton(p, "BtnBackDailyQuest", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(x->gameObject());
    x->onClick.add(close);
    auto* back = root->addComponent<BackHandler>();
    back->onBack.add(close);
    back->setEnabled(false); // on while the list is shown

    Text* note = label(p, "Renews", ScreenTexts::of("MissionsRenews"), {0, 228}, {700, 34}, 22, kInk, false);
    note->shrinkToFit = true;
    note->gameObject()->addComponent<ScreenTextLabel>("MissionsRenews");
    const Vec2 rowSize{size.x - 60, 90};
    for (size_t i = 0; i < size_t(DailyMissions::rows); ++i) {
        // Rows 90 high step down by 98, leaving gaps of 8: i = 0 sits at 158, i = 1 at 60.
        const float y = 158 - 98.f * static_cast<float>(i);
        ProgressRowView v = missionkit::row(p, "Mission" + std::to_string(i), "BtnClaimMission" + std::to_string(i),
                                            {0, y}, rowSize, "Star", true);
        if (GameObject* gold = v.gold.get())
            gold->getComponent<Button>()->onClick.add([listRef, i] {
                if (MissionList* l = listRef.get()) l->claim(i);
            });
        if (GameObject* go = v.go.get())
            go->getComponent<Button>()->onClick.add([listRef, i] {
                if (MissionList* l = listRef.get()) l->goTo(i);
            });
        // Append in loop order, so that rows[i] matches the index its buttons captured.
        list->rows.push_back(v);
    }
    // Zero x and y scale leaves the panel collapsed until something scales it up.
    root->transform()->setLocalScale({0, 0, 1});
}

} // namespace game::content
