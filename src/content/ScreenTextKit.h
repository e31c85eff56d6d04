#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {
class Button;
class GameObject;
class Text;
} // namespace game

namespace game::content {

// Shows a screen text (resources/Language/Screens) on a label and keeps it in the language the
// player picks on the menu.
Text* screenText(Text* label, const char* key);
// The same for a button's own label, kept on one line and shrunk to fit; a button without
// one is left alone.
Button* screenText(Button* button, const char* key);
// A new label showing one screen text, shrunk to fit its box and kept in the menu's language.
Text* screenLabel(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                  int fontSize, Color color = Color::white());

} // namespace game::content
