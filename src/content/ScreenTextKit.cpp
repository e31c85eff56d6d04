/*
 * Fills labels and buttons with the text found under a key, and leaves a ScreenTextLabel with that
 * key on each label it fills.
 */
#include "content/ScreenTextKit.h"

#include "content/SceneKit.h"

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "services/ScreenTexts.h"

namespace game::content {

// A null label is handed back untouched, which the button version below counts on when "Label" has
// no Text.
Text* screenText(Text* label, const char* key) {
    if (!label) return label;
    label->text = ScreenTexts::of(key);
    label->gameObject()->addComponent<ScreenTextLabel>(key);
    return label;
}

Button* screenText(Button* button, const char* key) {
    if (!button) return button;
    GameObject* l = button->gameObject()->find("Label");
    Text* t = l ? screenText(l->getComponent<Text>(), key) : nullptr;
    if (!t) return button;
    // One line on a button: a longer translation shrinks instead of spilling over the edge.
    t->wrap = false;
    t->shrinkToFit = true;
    return button;
}

// Creates the label and ties it to its key in one call; the text shrinks to stay within size.
Text* screenLabel(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                  int fontSize, Color color) {
    Text* t = kit::label(parent, name, ScreenTexts::of(key), pos, size, fontSize, color);
    t->shrinkToFit = true;
    t->gameObject()->addComponent<ScreenTextLabel>(key);
    return t;
}

} // namespace game::content
