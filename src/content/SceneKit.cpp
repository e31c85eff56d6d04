/*
 * Creates the rects, pictures, labels, buttons and panels that screens are put together from. Most
 * builders start from rect, which sets size and position, and then add components; bottomBand sets
 * its own anchors instead. Pictures ignore presses unless asked otherwise, so only button and
 * menuPanel catch the pointer here. The helpers that mark an existing object return it, so their
 * calls can be nested around a builder.
 */
#include "content/SceneKit.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "util/GameLayers.h"

namespace game::content::kit {

GameObject* rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::createRect(name, parent);
    go->rectTransform()->setSizeDelta(size);
    go->rectTransform()->setAnchoredPosition(pos);
    return go;
}

// A null sprite leaves the Image with the one it starts with, and the colour still applies.
Image* image(GameObject* go, const char* sprite, Color c, bool raycast) {
    auto* img = go->addComponent<Image>();
    if (sprite) img->sprite = sprite;
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

GameObject* picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size,
                    Color c) {
    GameObject* go = rect(name, parent, pos, size);
    image(go, sprite, c);
    return go;
}

GameObject* node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int layer) {
    GameObject* go = rect(name, parent, pos, size);
    // Any negative layer means "Effect"; pic relies on this when it has no parent.
    go->setLayer(layer >= 0 ? layer : GameLayers::Effect);
    return go;
}

// The clip must not be null, as its name is read here. That name is what ties the default clip to
// the one just added.
Animation* playing(GameObject* go, std::shared_ptr<AnimationClip> clip) {
    auto* a = go->addComponent<Animation>();
    a->addClip(clip);
    a->defaultClip = clip->name;
    a->playAutomatically = true;
    return a;
}

GameObject* passThrough(GameObject* go) {
    go->addComponent<CanvasGroup>()->blocksRaycasts = false;
    return go;
}

ParticleSystem* particles(GameObject* go, const char* sprite, Color a, Color b) {
    auto* ps = go->addComponent<ParticleSystem>();
    ps->sprite = sprite;
    ps->startColor = a;
    ps->startColor2 = b;
    return ps;
}

GameObject* pic(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size, Color c,
                float rot) {
    // The layer is copied once, at creation, so the parent's layer has to be set before this call.
    GameObject* go = node(name, parent, pos, size, parent ? parent->layer() : -1);
    image(go, sprite, c);
    if (rot != 0) go->transform()->setLocalEulerZ(rot);
    return go;
}

Text* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int fontSize,
            Color c, bool bold, TextAlign align) {
    GameObject* go = rect(name, parent, pos, size);
    auto* t = go->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    t->bold = bold;
    t->alignment = align;
    // Brown ink on cream reads fine without the dark outline the arena labels need.
    if (c == kInk) t->outline = false;
    return t;
}

// The button's own image takes the presses. The text child is named "Label", the name screenText
// looks for; with an empty text there is no such child, and screenText then leaves the button as
// it is.
Button* button(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
               const std::string& text, int fontSize) {
    GameObject* go = rect(name, parent, pos, size);
    image(go, sprite, Color::white(), true);
    auto* b = go->addComponent<Button>();
    if (!text.empty()) label(go, "Label", text, {0, 3}, size, fontSize);
    return b;
}

Button* iconButton(GameObject* parent, const std::string& name, const char* sprite, const char* icon, Vec2 pos, float size) {
    Button* b = button(parent, name, sprite, pos, {size, size});
    // The icon covers 62% of the side, 62 units on a button of 100, and takes no presses, so a tap
    // on it reaches the button's image beneath.
    picture("Icon", b->gameObject(), icon, {0, 2}, {size * 0.62f, size * 0.62f});
    return b;
}

GameObject* bottomBand(GameObject* parent, const std::string& name, const char* sprite, float bottom, float height) {
    GameObject* go = GameObject::createRect(name, parent);
    auto* rt = go->rectTransform();
    // The anchors span the parent's bottom edge, so a width delta of 0 means exactly its width.
    // With the pivot at the foot, bottom is the height of the lower edge: -20 with height 200
    // reaches from -20 to 180.
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({0, height});
    rt->setAnchoredPosition({0, bottom});
    image(go, sprite);
    return go;
}

GameObject* overhangs(GameObject* go) {
    // An intent already there is reused, so a mark set earlier by overlaps survives and one object
    // can carry both.
    auto* i = go->getComponent<LayoutIntent>();
    (i ? i : go->addComponent<LayoutIntent>())->overhangs = true;
    return go;
}

GameObject* menuPanel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& title,
                      Text** titleOut, float inset) {
    GameObject* p = rect(name, parent, pos, size);
    image(p, "Panel", Color::white(), true);
    // The header's centre lies 6 below the panel's top edge and it is 62 high, so it stands 25
    // above the edge, hence the overhang mark. On a panel 600 wide, an inset of 120 makes it 480.
    GameObject* header = picture("Header", p, "Panel_Header", {0, size.y * 0.5f - 6}, {size.x - inset, 62});
    overhangs(header);
    Text* t = label(header, "Title", title, {0, 2}, {size.x - inset - 20, 56}, 30);
    t->shrinkToFit = true;
    if (titleOut) *titleOut = t;
    auto* pop = p->addComponent<TweenScale>();
    pop->from = {0.8f, 0.8f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    // OutBack runs slightly past full size before it settles at 1.
    pop->easing = EaseType::OutBack;
    return p;
}

GameObject* overlaps(GameObject* go) {
    auto* i = go->getComponent<LayoutIntent>();
    (i ? i : go->addComponent<LayoutIntent>())->overlaps = true;
    return go;
}

} // namespace game::content::kit
