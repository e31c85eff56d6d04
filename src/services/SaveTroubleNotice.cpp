/*
 * Polls the preference store every frame and shows a timed warning when its trouble serial rises.
 * install() hooks scene loading, awake() builds the hidden banner once, and update() alone shows
 * and hides it.
 */
#include "services/SaveTroubleNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "services/ScreenTexts.h"

namespace game {

void SaveTroubleNotice::install(Engine& engine) {
    // The check on each scene load keeps a second notice from being created while one is alive.
    engine.scenes().sceneLoaded.add([](const SceneInfo&) {
        if (!Engine::current().instances().get<SaveTroubleNotice>())
            GameObject::create("SaveTroubleNotice")->addComponent<SaveTroubleNotice>();
    });
}

void SaveTroubleNotice::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    dontDestroyOnLoad(gameObject());
    // A canvas of its own at the top level, like the frame-time read-out: it outlives scene loads.
    GameObject* c = GameObject::createRect("SaveTroubleCanvas");
    dontDestroyOnLoad(c);
    c->addComponent<Canvas>()->sortOrder = 190000;
    canvas_ = c;
    GameObject* strip = GameObject::createRect("Banner", c);
    auto* rt = strip->rectTransform();
    // The strip spans the full width and hangs 84 units down from the top edge; the label's size
    // delta leaves 24 units free at each side and 10 above and below.
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, 84});
    rt->setAnchoredPosition({0, 0});
    auto* bg = strip->addComponent<Image>();
    bg->sprite = "White";
    bg->color = Color::hex(0x8e2b2b).withAlpha(0.92f);
    bg->raycastTarget = false;
    GameObject* t = GameObject::createRect("Label", strip);
    t->rectTransform()->stretchToParent();
    t->rectTransform()->setSizeDelta({-48, -20});
    auto* text = t->addComponent<Text>();
    text->color = Color::white();
    text->fontSize = 24;
    text->bold = true;
    text->raycastTarget = false;
    label = text;
    banner_ = strip;
    strip->setActive(false);
}

bool SaveTroubleNotice::showing() const {
    GameObject* b = banner_.get();
    return b && b->activeSelf();
}

void SaveTroubleNotice::update() {
    const PreferenceStore& store = Prefs::store();
    GameObject* b = banner_.get();
    if (!b) return;
    // Each serial is shown at most once: going from 0 to 1 while troubled shows the banner, and it
    // stays away after its time until the serial reaches 2.
    if (store.troubleSerial() > shownSerial_ && store.troubled()) {
        shownSerial_ = store.troubleSerial();
        if (Text* t = label.get())
            t->text = ScreenTexts::of(store.persistent() ? "hostile.SaveFailing" : "hostile.SaveNotKept");
        // Unscaled time lets the banner run out even while the game's time is stopped.
        hideAt_ = Time::unscaledTime() + showSeconds;
        b->setActive(true);
    }
    if (b->activeSelf() && Time::unscaledTime() >= hideAt_) b->setActive(false);
}

void SaveTroubleNotice::onDestroy() {
    // The canvas is a top-level object, not a child of this one, so it has to be destroyed
    // separately.
    if (GameObject* c = canvas_.get()) destroy(c);
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

} // namespace game
