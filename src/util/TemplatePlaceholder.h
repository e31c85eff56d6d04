#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

// A stand-in in a scene for a template object: when first activated it puts a copy of the
// template in its place (same parent, order, place, scale and rect anchors) and goes away.
class TemplatePlaceholder : public Component {
    GAME_COMPONENT(TemplatePlaceholder)
public:
    // For building tools: the stand-in takes the template's pivot and size. Nothing at run time.
    bool resizeByPrefab = true;
    std::string prefabName; // a template resource name, tried first
    Ref<Transform> prefab;  // used when the name finds nothing

    void start() override;
};

} // namespace game
