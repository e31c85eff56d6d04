#include "content/ScreenTextKit.h"

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "services/ScreenTexts.h"

namespace game::content {

Text* screenText(Text* label, const char* key) {
    if (!label) return label;
    label->text = ScreenTexts::of(key);
    label->gameObject()->addComponent<ScreenTextLabel>(key);
    return label;
}

Button* screenText(Button* button, const char* key) {
    if (!button) return button;
    if (GameObject* l = button->gameObject()->find("Label")) screenText(l->getComponent<Text>(), key);
    return button;
}

} // namespace game::content
