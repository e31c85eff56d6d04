#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Graphic.h"

namespace game {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// A text label on a rect. Rich text takes colour tags: <color=#RRGGBB>..</color> (also
// #RRGGBBAA and a few names such as "red"), and <b>..</b>.
// The renderer reads these fields every frame, so game code just sets them.
// `color` and `raycastTarget` come from Graphic (labels let clicks through by default).
class Text : public Graphic {
    GAME_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
    bool outline = true; // dark outline for readability over the arena
    void setText(std::string t) { text = std::move(t); }

    TextVAlign verticalAlignment = TextVAlign::Middle;
    Color outlineColor = Color::hex(0x2b1d12, 220);
    float outlineWidth = 2;    // canvas units
    bool shadow = false;       // soft drop shadow under the glyphs
    Color shadowColor = Color::black().withAlpha(0.45f);
    Vec2 shadowOffset{2, -3};
    float lineSpacing = 1;
    bool shrinkToFit = false;  // lowers the size until the text fits the rect

    // Size the text wants at its font size (wrapped to the rect width when wrap is on).
    Vec2 preferredSize() const;
    // The text without tags, as it is drawn.
    std::string plainText() const;
    void draw(Painter& p) override;

    // A laid-out line piece in pixels of the font size it was laid out at.
    struct Piece {
        std::string text;
        Color color;
        bool bold = false;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0, ascent = 0, width = 0, height = 0;
        int pixelSize = 0;
    };
    // Lays the text out at a pixel size inside maxWidthPx (<= 0: no wrapping).
    Layout layout(int pixelSize, float maxWidthPx) const;

private:
    struct Cache {
        std::string text;
        int pixelSize = -1;
        float maxWidth = 0, lineSpacing = 1;
        bool bold = false, richText = false;
        Color color;
        Layout layout;
    };
    mutable Cache cache_;
    const Layout& cachedLayout(int pixelSize, float maxWidthPx) const;
};

} // namespace game
