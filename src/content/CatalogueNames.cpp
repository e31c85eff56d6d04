#include "content/CatalogueNames.h"

#include <array>

#include "menus/GameLanguage.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"

namespace game::content {

namespace {

// The menu's languages (English, French, German, Russian) as the language files number them.
constexpr std::array<int, 4> kFileLanguage = {10, 14, 15, 30};

struct CatalogueNames : EngineSystem {
    int language = -1;
    GameLanguage::GameTexts table;
    uint64_t token = 0;
};

} // namespace

std::string catalogueText(std::string_view id) {
    auto& names = Engine::current().system<CatalogueNames>();
    ScreenTexts& texts = ScreenTexts::get();
    // A change on the menu renames every figure at once; entries handed out stay valid.
    if (!names.token) names.token = texts.languageChanged.add([] { FigureCatalogue::rebuild(); });
    const int language = texts.language();
    if (language != names.language) {
        names.language = language;
        names.table = GameLanguage::loadLanguage(kFileLanguage[size_t(language)]);
    }
    return names.table.getText(id);
}

void installCatalogueNames() { FigureCatalogue::setTextLookup(catalogueText); }

} // namespace game::content
