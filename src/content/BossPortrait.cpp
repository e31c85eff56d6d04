#include "content/BossPortrait.h"

#include "content/Roster.h"
#include "content/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/FigureCatalogue.h"

namespace game::content {

namespace {
constexpr size_t kHeadGearSlots = 3;
}

GameObject* bossPortrait(GameObject* parent, int weaponId, Vec2 pos, float size) {
    GameObject* frame = kit::rect("Portrait", parent, pos, {size, size});
    // A drawing, not a layout: its helmets may reach past the head.
    frame->addComponent<LayoutIntent>()->freeform = true;
    const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(weaponId);
    if (!entry) {
        for (size_t i = 0; i < kHeadGearSlots + 2; ++i) kit::rect("Unused", frame, {}, {0, 0})->setActive(false);
        return frame;
    }
    const FigureLook look = figureDesign(entry->resourceName).look;
    // A figure's head is 40 units across per unit of its head scale; the gear is placed in the
    // same units from the neck, so one factor draws both.
    const float head = size * 0.5f, f = head / 40;
    GameObject* neck = kit::rect("Neck", frame, {0, -size * 0.32f}, {0, 0});
    std::vector<const Gear*> behind, over;
    for (const Gear& g : look.gear)
        if (g.on == "Head") (g.z == Gear::Z::Behind ? behind : over).push_back(&g);
    auto wear = [&](const Gear& g) {
        const SpriteData* pic = SpriteHandle(g.sprite).data();
        Vec2 px = pic ? Vec2{float(pic->width), float(pic->height)} : Vec2{48, 48};
        GameObject* go = kit::rect("Gear_" + g.sprite, neck, g.at * f, px * (g.scale * f));
        if (pic) go->rectTransform()->setPivot(pic->pivot);
        if (g.rot != 0) go->transform()->setLocalEulerZ(g.rot);
        kit::image(go, g.sprite.c_str(), g.tint);
    };
    // Every portrait holds the same number of pieces, whichever boss it shows, so a scene
    // built again for another stage is the same size.
    if (behind.size() + over.size() > kHeadGearSlots)
        Log::error("Boss {} wears {} pieces on its head; the portrait draws {}", entry->resourceName,
                   behind.size() + over.size(), kHeadGearSlots);
    size_t drawn = 0;
    for (const Gear* g : behind)
        if (drawn < kHeadGearSlots) wear(*g), ++drawn;
    GameObject* skull = kit::rect("Head", neck, {}, {head, head});
    skull->rectTransform()->setPivot({0.5f, 0.1f});
    kit::image(skull, look.head.c_str(), look.skin);
    for (const Gear* g : over)
        if (drawn < kHeadGearSlots) wear(*g), ++drawn;
    for (; drawn < kHeadGearSlots; ++drawn) kit::rect("Unused", neck, {}, {0, 0})->setActive(false);
    return frame;
}

} // namespace game::content
