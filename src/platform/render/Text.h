#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace game {

enum class TextAlign : uint8_t { Left, Center, Right };

// A text label on a rect. Rich text takes colour tags: <color=#RRGGBB>..</color>.
// The renderer reads these fields every frame, so game code just sets them.
class Text : public Component {
    GAME_COMPONENT(Text)
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 28;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
    bool outline = true; // dark outline for readability over the arena
    bool raycastTarget = false;
    void setText(std::string t) { text = std::move(t); }
};

} // namespace game
