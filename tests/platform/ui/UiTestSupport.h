#pragma once
#include <string>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/ui/EventSystem.h"
#include "support/TestSupport.h"

namespace game::test {

// Everything a handler saw, as "name:event" lines.
inline std::vector<std::string>* uiJournal = nullptr;

// Presses and clicks, like a button.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    GAME_COMPONENT(Recorder)
public:
    void onPointerDown(PointerEventData& e) override { log("down", e); }
    void onPointerUp(PointerEventData& e) override { log("up", e); }
    void onPointerClick(PointerEventData& e) override { log("click", e); }

protected:
    void log(const char* what, PointerEventData& e) {
        if (uiJournal) uiJournal->push_back(name() + ":" + what + (e.pointerId >= 0 ? "#" + std::to_string(e.pointerId) : ""));
    }
};

// Presses, clicks and drags on one object, like a slider.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    GAME_COMPONENT(DragRecorder)
public:
    void onBeginDrag(PointerEventData& e) override { log("begin", e); }
    void onDrag(PointerEventData& e) override { ++drags; }
    void onEndDrag(PointerEventData& e) override { log("end", e); }
    int drags = 0;
};

// A 1280x720 overlay canvas: one canvas unit is one screen pixel, origin at the centre.
class UiTest : public EngineTest {
protected:
    UiTest() {
        uiJournal = &events;
        canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        EventSystem::get();
        step();
    }
    ~UiTest() override { uiJournal = nullptr; }

    // A raycast-target image centred at a canvas point.
    GameObject* box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr, bool raycast = true) {
        GameObject* go = GameObject::createRect(name, parent ? parent : canvas);
        auto* rt = go->rectTransform();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        go->addComponent<Image>()->raycastTarget = raycast;
        return go;
    }
    static Vec2 px(Vec2 canvasPoint) { return canvasPoint + Vec2{640, 360}; }

    GameObject* canvas = nullptr;
    std::vector<std::string> events;
    using V = std::vector<std::string>;
};

} // namespace game::test
