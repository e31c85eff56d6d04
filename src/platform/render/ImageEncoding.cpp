/*
 * Encodes sprites held in memory as PNG or animated GIF bytes, returning an empty string on
 * failure. The PNG path lends the pixels to an SDL surface and collects what SDL_image writes
 * through a custom stream. The GIF path builds the file by hand, sending each frame's palette
 * indices through BitSink, which packs them into length-prefixed blocks.
 */
#include "platform/render/ImageEncoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace game {

std::string encodePng(const SpriteData& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return {};
    // The surface borrows this buffer instead of copying it, so px must outlive the surface.
    std::vector<uint32_t> px = sprite.pixels;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), sprite.width, sprite.height, 32, sprite.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    std::string out;
    // SDL_image writes to an RWops; a dynamic one is made from a growable buffer.
    struct Sink {
        std::string* out;
    } sink{&out};
    SDL_RWops* dyn = SDL_AllocRW();
    if (dyn) {
        dyn->hidden.unknown.data1 = &sink;
        dyn->size = [](SDL_RWops*) -> Sint64 { return -1; };
        dyn->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
            return Sint64(static_cast<Sink*>(ctx->hidden.unknown.data1)->out->size());
        };
        dyn->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        dyn->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
            static_cast<Sink*>(ctx->hidden.unknown.data1)->out->append(static_cast<const char*>(p), size * n);
            return n;
        };
        dyn->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        // The 1 makes SDL_image close dyn, which frees it through the close hook; a failed save
        // drops the bytes already collected.
        if (IMG_SavePNG_RW(s, dyn, 1) != 0) out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

namespace {

// LZW as GIF wants it, kept trivial: every code is a literal and the table is cleared before it
// would need a wider code, so the data stays at 9 bits a pixel.
class BitSink {
public:
    explicit BitSink(std::string& out) : out_(out) {}
    // Codes go in lowest bit first and at most 7 bits wait between calls: put(256, 9) on an empty
    // sink sends byte 0 and keeps a single 1 bit.
    void put(int code, int bits) {
        acc_ |= uint32_t(code) << n_;
        n_ += bits;
        while (n_ >= 8) {
            block(char(acc_ & 0xff));
            acc_ >>= 8;
            n_ -= 8;
        }
    }
    void finish() {
        if (n_ > 0) block(char(acc_ & 0xff));
        flush();
        out_.push_back(0); // block terminator
    }

private:
    void block(char c) {
        buf_.push_back(c);
        if (buf_.size() == 255) flush();
    }
    // The length has to fit one byte, hence blocks of at most 255; an empty block is skipped
    // because a zero length would end the image data.
    void flush() {
        if (buf_.empty()) return;
        out_.push_back(char(buf_.size()));
        out_ += buf_;
        buf_.clear();
    }
    std::string& out_;
    std::string buf_;
    uint32_t acc_ = 0;
    int n_ = 0;
};

void u16(std::string& out, int v) {
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

} // namespace

std::string encodeGif(const std::vector<SpriteData>& frames, int delayCs) {
    if (frames.empty() || frames[0].width <= 0 || frames[0].height <= 0) return {};
    const int w = frames[0].width, h = frames[0].height;
    std::string out = "GIF89a";
    u16(out, w);
    u16(out, h);
    out.push_back(char(0xf7)); // global colour table of 256 entries
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        out.push_back(char(((i >> 5) & 7) * 255 / 7));
        out.push_back(char(((i >> 2) & 7) * 255 / 7));
        out.push_back(char((i & 3) * 255 / 3));
    }
    // Loop for ever.
    out += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const SpriteData& f : frames) {
        if (f.width != w || f.height != h || f.pixels.size() != size_t(w) * h) return {};
        out += std::string("\x21\xf9\x04\x04", 4); // graphic control: keep the frame
        u16(out, delayCs);
        out.push_back(0);
        out.push_back(0);
        out.push_back(char(0x2c));
        u16(out, 0);
        u16(out, 0);
        u16(out, w);
        u16(out, h);
        out.push_back(0);
        out.push_back(8); // minimum code size
        BitSink bits(out);
        const int clear = 256, end = 257;
        int sinceClear = 0;
        bits.put(clear, 9);
        for (uint32_t p : f.pixels) {
            // A decoder adds no table entry for the first literal after a clear and one for each
            // later literal, so 254 of them fill 258 to 510. One more would fill 511 and widen the
            // next code to 10 bits.
            if (sinceClear == 254) {
                bits.put(clear, 9);
                sinceClear = 0;
            }
            // Keeps the top bits of each channel and ignores alpha: 0xffff8040 gives 7, 4, 1 and
            // so index 241, matching the palette order above.
            const int r = (p >> 21) & 7, g = (p >> 13) & 7, b = (p >> 6) & 3;
            bits.put((r << 5) | (g << 2) | b, 9);
            ++sinceClear;
        }
        bits.put(end, 9);
        bits.finish();
    }
    out.push_back(char(0x3b));
    return out;
}

} // namespace game
