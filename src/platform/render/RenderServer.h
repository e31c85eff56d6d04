#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Atlas.h"
#include "platform/render/CommandList.h"
#include "platform/render/FontCache.h"
#include "platform/render/Sprite.h"

namespace game {

class RenderDevice;

// A line of text baked into the text atlas: white glyphs, tinted when drawn.
struct TextImage {
    AtlasSlot slot;
    int w = 0, h = 0;
    bool valid() const { return slot.texture >= 0 && w > 0; }
};

// One engine's drawing state: the device frames go to, the sprites, fonts and the atlases
// their pictures are packed in, and the frame's command list. Whichever backend the target
// is, it gets the same list.
class RenderServer : public EngineSystem {
public:
    RenderServer();
    ~RenderServer() override;
    // The current engine's server (made on first use).
    static RenderServer& get();

    // Where frames are drawn (not owned; null: nowhere). The owner detaches it before it goes.
    void setTarget(RenderDevice* device);
    // The same on the current engine's server, if an engine runs; detach only lets go of
    // the device if it is still the target.
    static void attach(RenderDevice* device);
    static void detach(RenderDevice* device);
    RenderDevice* target() const { return target_; }

    SpriteRegistry& sprites() { return sprites_; }
    FontCache& fonts() { return fonts_; }
    // Threads a big code-made sprite is painted on, a band of rows each (0: half the cores,
    // at most four). Each pixel is worked out alone, so the picture is the same on any count.
    int paintThreads = 0;

    void beginList(Color clear);
    // Sends the list to the target.
    void submit();
    // Triangles on a sprite (-1: plain colour); uv in the sprite's 0..1, v down.
    void addTriangles(int spriteId, const Vertex* v, int vcount, const int* idx, int icount);
    // Triangles on an atlas slot; uv in the slot's 0..1, v down.
    void addTriangles(const AtlasSlot& slot, const Vertex* v, int vcount, const int* idx, int icount);
    void setClip(const Rect* deviceRect); // null: none
    // outlinePx > 0 gives the glyphs' outline ring alone, grown by that many pixels.
    TextImage text(const std::string& text, int pixelSize, bool bold, int outlinePx);

    // Batches and triangles of the list being built, or of the one last sent.
    int drawCalls() const { return drawCalls_ >= 0 ? drawCalls_ : static_cast<int>(list_.cmds.size()); }
    int primitives() const { return primitives_; }

private:
    const AtlasSlot* spriteSlot(int id);
    struct SpriteSlot {
        uint64_t version = 0;
        AtlasSlot slot;
    };
    struct TextEntry {
        TextImage image;
        uint64_t lastFrame = 0;
    };
    RenderDevice* target_ = nullptr;
    bool targetFresh_ = true; // the target has none of our textures yet
    SpriteRegistry sprites_;
    FontCache fonts_;
    Atlas spriteAtlas_, textAtlas_;
    std::vector<SpriteSlot> spriteSlots_;
    AtlasSlot white_;
    std::unordered_map<std::string, TextEntry> texts_;
    CommandList list_;
    bool hasClip_ = false;
    ClipRect clip_;
    uint64_t frame_ = 0;
    int primitives_ = 0;
    int drawCalls_ = -1; // -1: the list is still being built
};

} // namespace game
