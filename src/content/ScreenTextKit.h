#pragma once

namespace game {
class Button;
class Text;
} // namespace game

namespace game::content {

// Shows a screen text (resources/Language/Screens) on a label and keeps it in the language the
// player picks on the menu.
Text* screenText(Text* label, const char* key);
// The same for a button's own label, kept on one line and shrunk to fit; a button without
// one is left alone.
Button* screenText(Button* button, const char* key);

} // namespace game::content
