#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Vec.h"

struct SDL_Surface;

namespace game {

// Pixels of one code-made sprite: straight (not premultiplied) RGBA, rows top to bottom.
struct SpriteData {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB
    Vec2 pivot{0.5f, 0.5f};       // 0..1 from the bottom-left
    // Nine-slice borders in pixels (left, bottom, right, top); all zero: stretch the whole.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool opaque = false; // every pixel has alpha 255 (drawn without blending)
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// A sprite by name, resolved once against the registry. Assign a name: image->sprite = "Coin".
// Unknown names log once and draw nothing (an invalid handle).
class SpriteHandle {
public:
    SpriteHandle() = default;
    SpriteHandle(const char* name);
    SpriteHandle(const std::string& name);
    static SpriteHandle fromId(int id);
    int id() const { return id_; }
    bool valid() const { return id_ >= 0; }
    const std::string& name() const;
    const SpriteData* data() const;
    // Size in pixels (= canvas units at native size).
    Vec2 size() const;
    bool operator==(const SpriteHandle& o) const { return id_ == o.id_; }

private:
    int id_ = -1;
    std::string badName_; // kept so a bad name reads back in logs
};

// One named sprite and the code that paints it.
struct SpriteRecipe {
    std::string name;
    std::function<SpriteData()> make;
};

// The named sprites of one engine, each painted by its recipe the first time anything asks.
// An artist's PNG at "sprites/<name>.png" among the resources takes the place of the painted
// sprite of that name (or adds a new one), also when it appears after the painting.
class SpriteRegistry {
public:
    SpriteRegistry(); // with the drawing basics (White, Circle, LineSoft, ...)
    // Adds recipes; a name already known takes the new recipe and is painted again.
    void addRecipes(const std::vector<SpriteRecipe>& recipes);
    int find(const std::string& name); // -1 when unknown
    const SpriteData* get(int id);
    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::string>& names() const { return names_; }
    int add(SpriteData data);
    // Changes whenever a sprite's pixels do, so copies on the GPU refresh.
    uint64_t version(int id) const;
    // Looks for PNG files that appeared, changed or went away since the sprites were made,
    // a few sprites per call (all of them with -1) so no frame pays for the whole list.
    void refreshFiles(int count = -1);

private:
    struct Entry {
        std::function<SpriteData()> make;
        SpriteData data;
        bool made = false;
        uint64_t version = 1;
        std::filesystem::path file; // the PNG it came from, if any
        std::filesystem::file_time_type fileTime{};
    };
    void make(int id);
    std::vector<Entry> entries_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> byName_;
    std::unordered_set<std::string> warned_;
    size_t nextCheck_ = 0;
};

// An SDL surface's pixels as sprite pixels (straight ARGB, rows top-down); false if SDL cannot
// convert it.
bool spritePixelsFromSurface(SDL_Surface* surface, SpriteData& out);

// The current engine's sprites (a sprite asked for with no engine running is unknown).
class Sprites {
public:
    static int find(const std::string& name); // -1 when unknown
    static const SpriteData* get(int id);
    static int count();
    static const std::vector<std::string>& names();
    // Adds (or replaces) a sprite made at run time, e.g. a captured image; returns its id.
    static int add(SpriteData data);
    static SpriteRegistry* registry(); // null without an engine
};

} // namespace game
