#pragma once
#include <vector>

#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"

namespace game {

enum class ImageType : uint8_t {
    Simple, // the sprite stretched over the rect (nine-sliced when it has borders)
    Filled, // like Simple, cut to fillAmount with fillMethod
};
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left/Right; Vertical: Bottom/Top; radial: the side the
// sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin : uint8_t { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

// A UI picture on a RectTransform. No sprite draws a flat colour rect.
class Image : public Graphic {
    GAME_COMPONENT(Image)
public:
    SpriteHandle sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1; // 0..1, used by Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool useSlicing = true; // nine-slice sprites that have borders

    void setSprite(SpriteHandle s) { sprite = s; }
    // Sizes the rect to the sprite's pixel size.
    void setNativeSize();
    void draw(Painter& p) override;
};

// A sprite in the world on a plain Transform: size in world units (zero: the sprite's pixel
// size), placed by the sprite's pivot. Mirroring is a negative x scale or flipX.
class SpriteRenderer : public Graphic {
    GAME_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() { raycastTarget = false; }
    SpriteHandle sprite;
    Vec2 size{};
    bool flipX = false, flipY = false;
    Vec2 drawSize() const;
    void draw(Painter& p) override;
    bool hitLocal(Vec2 local) const override;

private:
    // The drawn area in local units, placed by the (flipped) pivot.
    Rect localRect() const;
};

// Flipbook: swaps the sprite of the Image or SpriteRenderer on the same object.
class SpriteAnimation : public Component {
    GAME_COMPONENT(SpriteAnimation)
public:
    std::vector<SpriteHandle> frames;
    float framesPerSecond = 12;
    bool loop = true;
    bool playing = true;
    bool ignoreTimeScale = false;
    void play() { playing = true; time_ = 0; }
    void stop() { playing = false; }
    int frame() const { return frame_; }
    void update() override;

private:
    float time_ = 0;
    int frame_ = 0;
};

} // namespace game
