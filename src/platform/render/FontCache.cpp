/*
 * Opens fonts on first use, keeps them until the cache is destroyed, and measures text with them.
 * The measuring methods get their font through font(), so one failure there sets a flag that turns
 * text off for good. They then fall back to plain numbers: zero width, and the pixel size for line
 * height and ascent.
 */
#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {
std::string fontPath(bool bold) {
    const char* file = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
    if (auto p = Resources::resolve(file)) return p->string();
    // A build folder made before the fonts were copied still finds the system copy.
    return std::string("/usr/share/fonts/truetype/dejavu/") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}
} // namespace

FontCache::~FontCache() {
    // Fonts may not be closed once the font library has shut down.
    if (!TTF_WasInit()) return;
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

// The cache owns the returned font; callers must not close it. Sizes are clamped before the key is
// made, so 1 and 4 share one entry.
TTF_Font* FontCache::font(int px, bool bold, int outline) {
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error("Text is off: the font library did not start ({})", TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    px = std::clamp(px, 4, 400);
    outline = std::clamp(outline, 0, 32);
    auto key = std::make_tuple(px, bold ? 1 : 0, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath(bold).c_str(), px);
    // A missing bold face falls back to the regular one, which is then stored under the bold key.
    if (!f && bold) f = TTF_OpenFont(fontPath(false).c_str(), px);
    if (!f) {
        Log::error("Text is off: no font at {} ({})", fontPath(bold), TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

int FontCache::advance(const std::string& text, int px, bool bold) {
    if (text.empty()) return 0;
    // The letter ends the number, so size 1 with text "2" ("1r2") cannot be mistaken for size 12
    // ("12r").
    std::string key = std::to_string(px) + (bold ? 'b' : 'r') + text;
    // Changing text would grow the map without end, so it is emptied past 8192 entries. This comes
    // before the lookup, as clearing invalidates iterators.
    if (advances_.size() > 8192) advances_.clear();
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    TTF_Font* f = font(px, bold);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    advances_[key] = w;
    return w;
}

int FontCache::lineHeight(int px, bool bold) {
    TTF_Font* f = font(px, bold);
    return f ? TTF_FontLineSkip(f) : px;
}

int FontCache::ascent(int px, bool bold) {
    TTF_Font* f = font(px, bold);
    return f ? TTF_FontAscent(f) : px;
}

} // namespace game
