#include <SDL_image.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteArt.h"

namespace game {

namespace {

// An artist's PNG at "sprites/<name>.png" among the resources takes the place of the painted
// sprite of that name (or adds a new one). Bad files log and fall back to the painting.
bool loadPng(const std::string& name, SpriteData& out) {
    if (!Resources::isSafeName(name)) return false;
    auto path = Resources::resolve("sprites/" + name + ".png");
    if (!path) return false;
    SDL_Surface* raw = IMG_Load(path->string().c_str());
    if (!raw) {
        Log::error("Sprite file {} could not be read: {}", path->string(), IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    // Rows top-down, as the painted sprites store them.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, out.pixels.begin() + static_cast<long>(y) * s->w);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

struct Registry {
    std::vector<std::string> names;
    std::vector<SpriteRecipe> recipes;
    std::vector<SpriteData> data;
    std::vector<bool> made;
    std::unordered_map<std::string, int> byName;
    std::unordered_set<std::string> warned;
    uint64_t revision = 1;

    Registry() {
        for (auto& r : spriteRecipes()) {
            if (byName.count(r.name)) continue;
            byName[r.name] = static_cast<int>(names.size());
            names.push_back(r.name);
            recipes.push_back(r);
        }
        data.resize(names.size());
        made.assign(names.size(), false);
    }
    const SpriteData* get(int id) {
        if (id < 0 || id >= static_cast<int>(names.size())) return nullptr;
        if (!made[id]) {
            made[id] = true;
            if (recipes[id].make) data[id] = recipes[id].make();
            SpriteData file;
            if (loadPng(names[id], file)) {
                // Keep the painting's pivot and nine-slice borders, scaled to the file's size.
                const SpriteData& painted = data[id];
                float kx = painted.width > 0 ? float(file.width) / painted.width : 1.f;
                float ky = painted.height > 0 ? float(file.height) / painted.height : 1.f;
                file.pivot = painted.pivot;
                file.borderLeft = painted.borderLeft * kx;
                file.borderRight = painted.borderRight * kx;
                file.borderBottom = painted.borderBottom * ky;
                file.borderTop = painted.borderTop * ky;
                data[id] = std::move(file);
            }
            data[id].name = names[id];
            finish(data[id]);
        }
        return &data[id];
    }
    static void finish(SpriteData& d) {
        if (d.width <= 0 || d.height <= 0 || d.pixels.size() != static_cast<size_t>(d.width) * d.height) {
            Log::error("Sprite '{}' came out empty; it draws as a small white square", d.name);
            d.width = d.height = 4;
            d.pixels.assign(16, 0xffffffffu);
        }
        d.opaque = true;
        for (uint32_t p : d.pixels)
            if ((p >> 24) != 0xff) {
                d.opaque = false;
                break;
            }
    }
};

Registry& reg() {
    static Registry r;
    return r;
}

} // namespace

int Sprites::find(const std::string& name) {
    auto& r = reg();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second;
    if (name.empty() || r.warned.count(name)) return -1;
    SpriteData file;
    if (loadPng(name, file)) {
        file.name = name;
        return add(std::move(file));
    }
    r.warned.insert(name);
    Log::warning("Unknown sprite '{}'", name);
    return -1;
}

const SpriteData* Sprites::get(int id) { return reg().get(id); }
int Sprites::count() { return static_cast<int>(reg().names.size()); }
const std::vector<std::string>& Sprites::names() { return reg().names; }
uint64_t Sprites::revision() { return reg().revision; }

int Sprites::add(SpriteData d) {
    auto& r = reg();
    Registry::finish(d);
    auto it = r.byName.find(d.name);
    if (it != r.byName.end()) {
        r.data[it->second] = std::move(d);
        r.made[it->second] = true;
        ++r.revision;
        return it->second;
    }
    int id = static_cast<int>(r.names.size());
    r.byName[d.name] = id;
    r.names.push_back(d.name);
    r.recipes.push_back({d.name, nullptr});
    r.data.push_back(std::move(d));
    r.made.push_back(true);
    return id;
}

namespace {
const std::string& emptyName() {
    static const std::string s;
    return s;
}
} // namespace

SpriteHandle::SpriteHandle(const char* name) : SpriteHandle(std::string(name ? name : "")) {}
SpriteHandle::SpriteHandle(const std::string& name) : id_(Sprites::find(name)) {
    if (id_ < 0 && !name.empty()) badName_ = name;
}
SpriteHandle SpriteHandle::fromId(int id) {
    SpriteHandle h;
    h.id_ = Sprites::get(id) ? id : -1;
    return h;
}
const std::string& SpriteHandle::name() const {
    if (id_ >= 0) return reg().names[id_];
    return badName_.empty() ? emptyName() : badName_;
}
const SpriteData* SpriteHandle::data() const { return Sprites::get(id_); }
Vec2 SpriteHandle::size() const {
    const SpriteData* d = data();
    return d ? Vec2{static_cast<float>(d->width), static_cast<float>(d->height)} : Vec2{};
}

} // namespace game
