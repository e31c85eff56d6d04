/*
 * Dims the screen behind a panel with one call to under(), and from then on the shade is switched
 * on and off with the panel.
 */
#include "menus/PanelShade.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/ui/LayoutCheck.h"

namespace game {

void PanelShade::onEnable() {
    if (GameObject* s = shade.get()) s->setActive(true);
}

void PanelShade::onDisable() {
    if (GameObject* s = shade.get()) s->setActive(false);
}

GameObject* PanelShade::under(GameObject* panel) {
    GameObject* parent = panel ? panel->parent() : nullptr;
    if (!parent) return nullptr;
    GameObject* s = GameObject::createRect(panel->name() + "Shade", parent);
    s->rectTransform()->stretchToParent();
    s->setSiblingIndex(panel->siblingIndex());
    auto* img = s->addComponent<Image>();
    img->color = Color::hex(0x10161e).withAlpha(0.55f);
    img->raycastTarget = true;
    s->addComponent<LayoutIntent>()->overlaps = true;
    // The shade reference is filled in only after addComponent returns, too late for an onEnable
    // run during the adding, so the panel's present state is copied here.
    s->setActive(panel->activeSelf());
    panel->addComponent<PanelShade>()->shade = s;
    return s;
}

} // namespace game
