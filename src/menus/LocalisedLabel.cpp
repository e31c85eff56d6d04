/*
 * Looks the text up on waking, writes it only if it has something besides whitespace, and removes
 * the component with or without a label.
 */
#include "menus/LocalisedLabel.h"

#include "menus/GameLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"

namespace game {

void LocalisedLabel::awake() {
    if (auto* label = getComponent<Text>()) {
        std::string text = GameLanguage::getText(textID);
        if (text.find_first_not_of(" \t\r\n\v\f") != std::string::npos) label->text = std::move(text);
    }
    destroy(this);
}

} // namespace game
