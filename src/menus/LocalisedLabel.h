#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

// Fills its object's text label from GameLanguage once, when the object is created, then
// removes itself. A missing or blank text leaves the label's design-time text.
class LocalisedLabel : public Component {
    GAME_COMPONENT(LocalisedLabel)
public:
    LocalisedLabel() = default;
    // Lets code-built objects set the identifier before awake runs.
    explicit LocalisedLabel(std::string id) : textID(std::move(id)) {}
    std::string textID;
    void awake() override;
};

} // namespace game
