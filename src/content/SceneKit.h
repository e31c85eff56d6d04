#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Text.h"

namespace game {
class GameObject;
class Image;
class Button;
class Animation;
class AnimationClip;
class ParticleSystem;
} // namespace game

// The small builders every screen is made of, so all scenes share one look.
namespace game::content::kit {

inline const Color kInk = Color::hex(0x6e4326);   // brown text on the cream panels
inline const Color kCream = Color::hex(0xfff8e8);

GameObject* rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size);
Image* image(GameObject* go, const char* sprite, Color c = Color::white(), bool raycast = false);
GameObject* picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size,
                    Color c = Color::white());
Text* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int fontSize,
            Color c = Color::white(), bool bold = true, TextAlign align = TextAlign::Center);
Button* button(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
               const std::string& text = "", int fontSize = 30);
// A rect on a physics layer: arena pieces that must meet the fight, or stay out of it (the
// default "Effect" layer touches nothing).
GameObject* node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int layer = -1);
// A picture on its parent's layer ("Effect" for a root), turned by rot degrees; it takes no presses.
GameObject* pic(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size,
                Color c = Color::white(), float rot = 0);
// An animation that plays this one clip by itself as soon as the object wakes.
Animation* playing(GameObject* go, std::shared_ptr<AnimationClip> clip);
// A particle system of one sprite whose particles start between two colours.
ParticleSystem* particles(GameObject* go, const char* sprite, Color a, Color b);
// A full-width strip standing on the bottom edge (hills, ground).
GameObject* bottomBand(GameObject* parent, const std::string& name, const char* sprite, float bottom, float height);
Button* iconButton(GameObject* parent, const std::string& name, const char* sprite, const char* icon, Vec2 pos,
                   float size);
// A subtree that never catches the pointer (figures, arrows, scenery): the pointer's raycast,
// which runs every frame of a drag, skips it whole instead of walking its pieces.
GameObject* passThrough(GameObject* go);
// Layout intents the layout check reads: a piece over its panel's edge on purpose (a header
// tab, a badge), or one laid over its siblings on purpose (a stamp, a sliding panel).
GameObject* overhangs(GameObject* go);
// The menus' cream panel: its ribbon header with a title label (header `inset` narrower than the
// panel) and the pop-in the panels play when shown. The title label comes back in `titleOut`.
GameObject* menuPanel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& title,
                      Text** titleOut = nullptr, float inset = 120);
GameObject* overlaps(GameObject* go);

} // namespace game::content::kit
