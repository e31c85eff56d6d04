#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace game {

class GameObject;

// What a screen means by a rect that breaks the usual layout rules, so the layout check can
// tell a badge from a glitch. Put it on the object the rule is about.
class LayoutIntent : public Component {
    GAME_COMPONENT(LayoutIntent)
public:
    bool overlaps = false;  // drawn over or under its siblings on purpose (a backdrop, a sliding panel)
    bool overhangs = false; // reaches past its panel or the screen edge on purpose (a header tab, a badge)
    bool freeform = false;  // its children are a picture, not a layout: the check does not look inside
};

struct LayoutIssue {
    enum class Kind {
        Overlap,      // two siblings' visible rects cross (neither holds the other)
        Overhang,     // a piece leaves the panel it is drawn on
        OffScreen,    // a piece is cut by the screen edge
        TextOverflow, // the text drawn is wider or taller than its rect
        TextTouches,  // the text drawn meets or nearly meets a neighbouring picture
    };
    Kind kind;
    std::string path;  // "Canvas/UI/Shop/List/..." of the piece at fault
    std::string other; // the sibling, panel or screen it runs into
    std::string detail;
};

struct LayoutCheckOptions {
    float tolerance = 0.5f;     // canvas units any edge may be off by
    float textClearance = 4.f;  // room text keeps from a picture beside it
};

// Walks the visible UI under `root` (active objects with rect transforms; images with any
// alpha and texts with text; masks clip, fully clipped pieces count as hidden) and lists what
// looks broken. A rect that covers its whole parent is a layer and may overlap its siblings;
// a picture that holds a sibling entirely (a caption on a plate) is layering, not overlap.
// Lines, trails and particles are effects and are not looked at.
std::vector<LayoutIssue> checkLayout(GameObject* root, const LayoutCheckOptions& opts = {});
// One issue per line, for test failure messages.
std::string describe(const std::vector<LayoutIssue>& issues);
const char* kindName(LayoutIssue::Kind k);

} // namespace game
