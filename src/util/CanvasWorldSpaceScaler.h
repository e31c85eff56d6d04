#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/render/Canvas.h"

namespace game {

// Keeps world-space canvases on this object's place, scale and size.
class CanvasWorldSpaceScaler : public Component {
    GAME_COMPONENT(CanvasWorldSpaceScaler)
public:
    std::vector<Ref<Canvas>> canvas;
    Ref<RectTransform> rectTransform;
    std::vector<Ref<RectTransform>> canvasRectTransform;

    void start() override;
    void update() override;
};

} // namespace game
