/*
 * Holds sprites under a name and an integer id, and paints or decodes one only when its data is
 * first asked for. An id is a position shared by entries_ and names_, with byName_ leading from
 * name to id, so the three must grow and shrink together. get() runs make() on an entry not yet
 * made: the recipe paints, a PNG of the same name may take over the pixels, and finish() checks
 * the result. Anything that changes a sprite later keeps its id and raises its version. The
 * Sprites functions forward to the running engine's registry, and SpriteHandle wraps an id from
 * it.
 */
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteArt.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

// The name is checked before it is joined into a path, so a refused name never reaches the disk
// lookup.
std::optional<std::filesystem::path> pngFor(const std::string& name) {
    if (!Resources::isSafeName(name)) return std::nullopt;
    return Resources::resolve("sprites/" + name + ".png");
}

// Uses the overload that reports through an error code instead of throwing; a file whose time
// cannot be read gets the default time.
std::filesystem::file_time_type timeOf(const std::filesystem::path& p) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(p, ec);
    return ec ? std::filesystem::file_time_type{} : t;
}

// Bad files log and fall back to the painting.
bool loadPng(const std::filesystem::path& path, SpriteData& out) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw) {
        Log::error("Sprite file {} could not be read: {}", path.string(), IMG_GetError());
        return false;
    }
    const bool ok = spritePixelsFromSurface(raw, out);
    SDL_FreeSurface(raw);
    return ok;
}

// Each sprite passes through here before it is stored, so drawing code can count on a positive
// size and exactly width * height pixels. The opaque scan stops at the first pixel whose top byte,
// the alpha, is below 0xff.
void finish(SpriteData& d) {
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

} // namespace

// Works on a converted copy, which it frees; the caller still owns the surface passed in. ARGB8888
// packs a pixel as alpha, red, green, blue from the top byte down, the layout Pix::done writes.
// Only size and pixels are set, so name, pivot and opacity are left to the caller.
bool spritePixelsFromSurface(SDL_Surface* surface, SpriteData& out) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    // Rows top-down, as the painted sprites store them.
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding after the last pixel, so each row start is
        // found in bytes and rows are copied one at a time.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, out.pixels.begin() + static_cast<long>(y) * s->w);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

SpriteRegistry::SpriteRegistry() { addRecipes(basicSpriteRecipes()); }

void SpriteRegistry::addRecipes(const std::vector<SpriteRecipe>& recipes) {
    for (const SpriteRecipe& r : recipes) {
        auto it = byName_.find(r.name);
        if (it != byName_.end()) {
            // A known name keeps its id, so handles already given out stay good; clearing made has
            // the next get() run the new recipe.
            Entry& e = entries_[it->second];
            e.make = r.make;
            e.made = false;
            ++e.version;
            continue;
        }
        byName_[r.name] = static_cast<int>(entries_.size());
        names_.push_back(r.name);
        entries_.push_back({r.make, {}, false, 1, {}, {}});
    }
}

// The recipe runs even when a PNG will replace its pixels, because the pivot and borders come from
// the painting. If no file loads, the painting stays and e.file stays empty, which find() reads as
// failure for a sprite that has no recipe.
void SpriteRegistry::make(int id) {
    Entry& e = entries_[id];
    e.made = true;
    SpriteData painted;
    if (e.make) painted = e.make();
    e.file.clear();
    SpriteData file;
    if (auto path = pngFor(names_[id]); path && loadPng(*path, file)) {
        // Keep the painting's pivot and nine-slice borders, scaled to the file's size.
        if (e.make) {
            // Borders are in pixels and must follow the file's size: a painting 64 wide with a
            // left border of 8 and a file 128 wide give kx = 2 and a border of 16. The pivot is
            // copied unscaled.
            float kx = painted.width > 0 ? float(file.width) / painted.width : 1.f;
            float ky = painted.height > 0 ? float(file.height) / painted.height : 1.f;
            file.pivot = painted.pivot;
            file.borderLeft = painted.borderLeft * kx;
            file.borderRight = painted.borderRight * kx;
            file.borderBottom = painted.borderBottom * ky;
            file.borderTop = painted.borderTop * ky;
        }
        painted = std::move(file);
        // Path and time are what refreshFiles() later compares with the disk.
        e.file = *path;
        e.fileTime = timeOf(*path);
    }
    painted.name = names_[id];
    finish(painted);
    e.data = std::move(painted);
}

// Ids out of range, -1 included, give null. The pointer leads to the entry's own data, so a later
// remake or add() under that name changes what it shows.
const SpriteData* SpriteRegistry::get(int id) {
    if (id < 0 || id >= count()) return nullptr;
    if (!entries_[id].made) make(id);
    return &entries_[id].data;
}

uint64_t SpriteRegistry::version(int id) const {
    return id >= 0 && id < count() ? entries_[id].version : 0;
}

// An unknown name is looked up on disk and warned about once; warned_ answers later calls with -1
// straight away.
int SpriteRegistry::find(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    if (name.empty() || warned_.count(name)) return -1;
    if (pngFor(name)) {
        // A file with no recipe: it is the sprite's only source.
        int id = static_cast<int>(entries_.size());
        byName_[name] = id;
        names_.push_back(name);
        entries_.push_back({nullptr, {}, false, 1, {}, {}});
        // Made at once rather than on first use, since only decoding shows whether the file can
        // back the sprite.
        make(id);
        if (!entries_[id].file.empty()) return id;
        // Unreadable: forget it again so the name reads as unknown.
        entries_.pop_back();
        names_.pop_back();
        byName_.erase(name);
    }
    warned_.insert(name);
    Log::warning("Unknown sprite '{}'", name);
    return -1;
}

// Adding under a known name replaces the pixels in place and drops the recipe and file, so
// refreshFiles() then leaves the entry alone.
int SpriteRegistry::add(SpriteData d) {
    finish(d);
    auto it = byName_.find(d.name);
    if (it != byName_.end()) {
        Entry& e = entries_[it->second];
        e.data = std::move(d);
        e.made = true;
        e.make = nullptr;
        e.file.clear();
        ++e.version;
        return it->second;
    }
    int id = static_cast<int>(entries_.size());
    // The name goes into both tables before d is moved away below.
    byName_[d.name] = id;
    names_.push_back(d.name);
    Entry e;
    e.data = std::move(d);
    e.made = true;
    entries_.push_back(std::move(e));
    return id;
}

// A negative count checks all entries. Otherwise nextCheck_ carries on where the last call
// stopped: with 100 entries and a count of 10, ten calls cover the table. An empty table gives n =
// 0, so the modulo is never reached.
void SpriteRegistry::refreshFiles(int count) {
    size_t n = count < 0 ? entries_.size() : std::min(entries_.size(), static_cast<size_t>(count));
    for (size_t step = 0; step < n; ++step) {
        size_t i = nextCheck_++ % entries_.size();
        Entry& e = entries_[i];
        if (!e.made || (!e.make && e.file.empty())) continue; // made at run time: no file behind it
        auto path = pngFor(names_[i]);
        // Changed means a file appeared, resolves to another path or has a new time, or that the
        // file used before is gone.
        bool changed = path ? (*path != e.file || timeOf(*path) != e.fileTime) : !e.file.empty();
        if (!changed) continue;
        // Nothing is loaded here; the next get() does the work.
        e.made = false;
        ++e.version;
        Log::info("Sprite '{}' now comes from {}", names_[i], path ? path->string() : "its painting");
    }
}

SpriteRegistry* Sprites::registry() { return Engine::currentOrNull() ? &RenderServer::get().sprites() : nullptr; }

int Sprites::find(const std::string& name) {
    SpriteRegistry* r = registry();
    if (!r) {
        Log::error("Sprite '{}' asked for with no engine running", name);
        return -1;
    }
    return r->find(name);
}
const SpriteData* Sprites::get(int id) {
    SpriteRegistry* r = registry();
    return r ? r->get(id) : nullptr;
}
int Sprites::count() {
    SpriteRegistry* r = registry();
    return r ? r->count() : 0;
}
const std::vector<std::string>& Sprites::names() {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    SpriteRegistry* r = registry();
    return r ? r->names() : none;
}
int Sprites::add(SpriteData d) {
    SpriteRegistry* r = registry();
    if (!r) {
        Log::error("Sprite '{}' added with no engine running", d.name);
        return -1;
    }
    return r->add(std::move(d));
}

namespace {
const std::string& emptyName() {
    static const std::string s;
    return s;
}
} // namespace

SpriteHandle::SpriteHandle(const char* name) : SpriteHandle(std::string(name ? name : "")) {}
SpriteHandle::SpriteHandle(const std::string& name) : id_(name.empty() ? -1 : Sprites::find(name)) {
    // The unknown name is kept so that name() can still report what was asked for.
    if (id_ < 0 && !name.empty()) badName_ = name;
}
SpriteHandle SpriteHandle::fromId(int id) {
    SpriteHandle h;
    // Asking for the data both checks the id and makes the sprite if it was not made yet.
    h.id_ = Sprites::get(id) ? id : -1;
    return h;
}
const std::string& SpriteHandle::name() const {
    if (id_ >= 0) {
        const std::vector<std::string>& n = Sprites::names();
        // The list is empty when no engine runs, so an id that was valid earlier is checked again
        // before it is used as an index.
        if (id_ < static_cast<int>(n.size())) return n[id_];
    }
    return badName_.empty() ? emptyName() : badName_;
}
const SpriteData* SpriteHandle::data() const { return Sprites::get(id_); }
Vec2 SpriteHandle::size() const {
    const SpriteData* d = data();
    return d ? Vec2{static_cast<float>(d->width), static_cast<float>(d->height)} : Vec2{};
}

} // namespace game
