#pragma once
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace game {

// The fonts of one engine by (size, bold, outline), and text widths already measured.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    // Null (logged once) when the font library or the font file is missing.
    TTF_Font* font(int px, bool bold, int outline = 0);
    int advance(const std::string& text, int px, bool bold);
    int lineHeight(int px, bool bold);
    int ascent(int px, bool bold);

private:
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, int> advances_;
    bool failed_ = false;
};

} // namespace game
