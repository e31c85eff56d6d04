#include "content/ArcherPreview.h"
#include "content/FigurePaths.h"

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutCheck.h"

namespace game::content {

namespace {

// A template figure stands 200 units tall with its origin this far above its soles.
constexpr float kTemplateHeight = 200, kOriginAboveFeet = 88.8f;

using namespace figurepaths;

// The cheer of a new level: a hop with the bow raised high, then back to the stance.
std::shared_ptr<AnimationClip> upgradeClip() {
    auto c = std::make_shared<AnimationClip>("upgrade", WrapMode::Once);
    c->keys("Hip", AnimProperty::PositionY, {{0, 0}, {0.25f, 22}, {0.5f, 0}, {0.75f, 12}, {1.0f, 0}})
        .rotation(kBody, {{0, 90}, {0.25f, 96}, {0.5f, 90}, {1.0f, 90}})
        .rotation(kHead, {{0, 0}, {0.25f, 16}, {0.8f, 10}, {1.2f, 0}})
        .rotation(kArmF, {{0, 28}, {0.2f, 160}, {0.9f, 165}, {1.2f, 28}})
        .rotation(kForeF, {{0, 30}, {0.2f, 6}, {0.9f, 6}, {1.2f, 30}})
        .rotation(kArmB, {{0, -14}, {0.2f, 150}, {0.9f, 150}, {1.2f, -14}})
        .rotation(kForeB, {{0, 18}, {0.2f, -10}, {0.9f, -10}, {1.2f, 18}});
    return c;
}

// Copies the pictures of a template's tree, their places and what shows; nothing else.
void copyPictures(const GameObject* from, GameObject* to) {
    for (size_t i = 0; i < from->childCount(); ++i) {
        const GameObject* c = from->child(i);
        if (c->name() == "Health") continue; // a card shows no health bar
        GameObject* g = GameObject::createRect(c->name(), to);
        if (const RectTransform* src = c->rectTransform()) {
            RectTransform* rt = g->rectTransform();
            rt->setAnchors(src->anchorMin(), src->anchorMax());
            rt->setPivot(src->pivot());
            rt->setSizeDelta(src->sizeDelta());
            rt->setAnchoredPosition(src->anchoredPosition());
        }
        g->transform()->setLocalRotation(c->transform()->localRotation());
        g->transform()->setLocalScale(c->transform()->localScale());
        if (const Image* img = c->getComponent<Image>()) {
            auto* copy = g->addComponent<Image>();
            copy->sprite = img->sprite;
            copy->color = img->color;
            copy->type = img->type;
            copy->fillMethod = img->fillMethod;
            copy->fillOrigin = img->fillOrigin;
            copy->fillAmount = img->fillAmount;
            copy->preserveAspect = img->preserveAspect;
            copy->useSlicing = img->useSlicing;
            copy->raycastTarget = false; // taps go to the card
        }
        g->setActive(c->activeSelf());
        copyPictures(c, g);
    }
}

} // namespace

GameObject* buildArcherPreview(GameObject* parent, const std::string& templateName, Vec2 feet, float height) {
    const float scale = height / kTemplateHeight;
    GameObject* root = GameObject::createRect("Preview", parent);
    root->setActive(false); // wakes once its pieces are copied
    RectTransform* rt = root->rectTransform();
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({feet.x, feet.y + kOriginAboveFeet * scale});
    root->transform()->setLocalScale({scale, scale, 1});
    auto* intent = root->addComponent<LayoutIntent>();
    intent->freeform = true; // a drawing, not a layout
    intent->overlaps = true;
    const GameObject* tpl = Resources::load(templateName);
    if (!tpl) {
        Log::error("No figure template \"{}\" for an archer card; the card shows no figure", templateName);
        root->setActive(true);
        return root;
    }
    copyPictures(tpl, root);
    GameObject* figure = root->find("Stickman");
    const Animation* own = nullptr;
    if (const GameObject* f = tpl->find("Stickman")) own = f->getComponent<Animation>();
    if (figure) {
        auto* anim = figure->addComponent<Animation>();
        anim->ignoreTimeScale = true; // the menu may sit over a paused match
        if (const AnimationState* idle = own ? own->state("Idle") : nullptr) anim->addClip(idle->clip, "Idle");
        anim->addClip(upgradeClip());
        anim->defaultClip = "Idle";
    }
    root->setActive(true);
    return root;
}

} // namespace game::content
