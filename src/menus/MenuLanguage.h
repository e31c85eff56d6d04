#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Text.h"

namespace game {

// The main menu's own switchable language (English, French, German, Russian), chosen with the
// menu's language button and stored under "Language". It writes the menu's labels and keeps
// the mission, achievement and ladder texts for those screens. Independent of GameLanguage.
class MenuLanguage : public Component {
    GAME_COMPONENT(MenuLanguage)
public:
    static MenuLanguage* instance() { return instanceOf<MenuLanguage>(); }
    static constexpr const char* languageKey = "Language";
    static constexpr std::array<const char*, 4> documents = {"EnglishLanguage", "FranceLanguage",
                                                             "GermanyLanguage", "RussiaLanguage"};

    std::optional<nlohmann::json> loadedDocument;
    std::string documentName = documents[0];

    // Menu labels (buttons and panel titles).
    Ref<Text> Shop, Heroes, DailyQuest, Spin, BLACKLIST, HEROES, Upgrade, FREESPIN, SPINNOW, SPIN, SPINCOIN,
        SETTING, Sound, Language, ON, OFF, ACHIEVEMENT, DAILYQUEST;
    // Shop captions.
    Ref<Text> SHOP, COIN, WATCH, RUBY;
    // Formats with "{0}" for the target number, read by the achievement and mission rows.
    std::string LevelUp, OwnArchers, ClearBossLadder, PlayGame, UseItem, SpinWheel, WatchVideo, UseBuffHealth,
        KillEnemies, Headshot, ShareTheGame, UseShield, UseArmourPiercing, UseRainbow, UpgradeArcher, Perfect;
    std::string ClearAll;
    std::string Stage; // followed by a space and the stage number

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Reloads the document for the stored "Language" and rewrites every field. An unknown
    // number keeps the current document; a missing or broken one keeps the current texts.
    void ChangeLanguage();
    // "{0}" in a format replaced by a number, as the rows show their targets.
    static std::string format(const std::string& fmt, long long value);

private:
    void apply();
};

} // namespace game
