/*
 * Writes a recorded run as lines of text and reads it back. text() puts out a header, one record a
 * line, then the frames and end lines. parse() splits each line at whitespace, picks the record by
 * its first word and checks every field before storing it, giving up at the first bad line. The
 * two must change together, since field order and count are fixed on both sides. The small helpers
 * keep free text to one word and make number reading strict.
 */
#include "platform/input/InputRecording.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

namespace game {

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    // The unsigned type matters: with a signed char, bytes above 0x7f would sign-extend and flip
    // the high bits of h. Empty input returns the starting value.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Zero-padded to 16 digits, so 255 gives 00000000000000ff.
std::string hex64(uint64_t v) { return fmt::format("{:016x}", v); }

namespace {

// Arguments may hold spaces: they are written with %XX for anything outside a safe set.
std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // A real percent sign is escaped too, so "a b%" becomes "a%20b%25" and a lone % can't be
        // mistaken for one.
        if (c > ' ' && c < 0x7f && c != '%') out += char(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out.empty() ? "%" : out; // a lone % is the empty argument
}

std::optional<std::string> unescape(const std::string& s) {
    if (s == "%") return std::string();
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the percent sign; "%4" is refused.
        if (i + 2 >= s.size()) return std::nullopt;
        char* end = nullptr;
        std::string two = s.substr(i + 1, 2);
        long v = std::strtol(two.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so "%4g" leaves end short
        // and is refused.
        if (two.size() != 2 || end != two.c_str() + 2) return std::nullopt;
        out += char(v);
        i += 2;
    }
    return out;
}

// The whole word must be a number within lo..hi, so "12x" fails. strtoll saturates on overflow,
// which the range check catches as long as the limits lie inside the long long range. On failure,
// out is left alone.
bool readInt(const std::string& t, long long lo, long long hi, long long& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// strtod reads the hexadecimal floats that text() writes as well as plain decimals. Infinities and
// NaN are refused, and so is a value that overflows.
bool readDouble(const std::string& t, double& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Fits in a 32-bit int, so the frame numbers checked against it can be cast to int without loss.
constexpr long long kMaxFrame = 1'000'000'000;

} // namespace

std::string InputRecording::text() const {
    std::string out = fmt::format("{} {}\n", kMagic, kVersion);
    for (const auto& a : args) out += "arg " + escape(a) + "\n";
    out += fmt::format("window {}\n", window ? 1 : 0);
    if (window) out += fmt::format("clock {:a} {:a}\n", clockStart, wallStart);
    out += "save " + save + "\n";
    for (const auto& [name, sum] : data) out += fmt::format("data {} {}\n", escape(name), sum);
    for (const auto& s : screens) out += fmt::format("screen {} {} {} {:a}\n", s.frame, s.width, s.height, s.dpi);
    for (const auto& n : notices) out += fmt::format("n {} {} {}\n", n.frame, n.kind, n.value ? 1 : 0);
    for (const auto& [f, t] : times) out += fmt::format("t {} {:a}\n", f, t);
    for (const auto& e : events) {
        const Input::Pending& p = e.event;
        // The enums are stored as their numbers, so reordering Kind, TouchPhase or Key changes
        // what existing recordings mean.
        out += fmt::format("e {} {} {} {} {:a} {:a} {} {}\n", e.frame, int(p.kind), p.id, int(p.phase), p.pos.x, p.pos.y,
                           p.down ? 1 : 0, int(p.key));
    }
    // These come last so that parse() can tell a complete file from one cut short.
    out += fmt::format("frames {}\nend\n", frames);
    return out;
}

std::optional<InputRecording> InputRecording::parse(std::string_view text, std::string& error) {
    InputRecording r;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    bool sawEnd = false, sawFrames = false;
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::vector<std::string> f;
        for (std::string w; ls >> w;) f.push_back(w);
        if (lineNo == 1) {
            long long v = 0;
            if (f.size() != 2 || f[0] != kMagic) return fail("not a replay file");
            if (!readInt(f[1], 0, 1'000'000, v)) return fail("no format version");
            // Only an exact match is read; there is no conversion from other versions.
            if (v != kVersion)
                return fail(fmt::format("the file has format version {}; this game reads version {}", v, kVersion));
            continue;
        }
        if (sawEnd) return fail("text after the end line");
        if (f.empty()) return fail("an empty line");
        const std::string& k = f[0];
        long long a = 0, b = 0, c = 0, d = 0, g = 0, h = 0;
        double x = 0, y = 0;
        // Besides checking, this leaves the frame number in a for the branch that called it.
        // Frames may repeat within a list, as several events can share one, but never go back.
        auto frameOk = [&](int at, auto& list) {
            return readInt(f[at], 0, kMaxFrame, a) && (list.empty() || a >= list.back().frame);
        };
        // Each condition also does the reading, filling a to h, x and y, so its branch only stores
        // them. A known word with a bad field falls through to the final else and fails there. The
        // clock branch is empty because its condition writes straight into r.
        if (k == "arg" && f.size() == 2) {
            auto v = unescape(f[1]);
            if (!v) return fail("a bad argument");
            r.args.push_back(*v);
        } else if (k == "window" && f.size() == 2 && readInt(f[1], 0, 1, a)) {
            r.window = a == 1;
        } else if (k == "clock" && f.size() == 3 && readDouble(f[1], r.clockStart) && readDouble(f[2], r.wallStart)) {
        } else if (k == "save" && f.size() == 2) {
            r.save = f[1];
        } else if (k == "data" && f.size() == 3) {
            auto v = unescape(f[1]);
            if (!v) return fail("a bad data file name");
            r.data.emplace_back(*v, f[2]);
        } else if (k == "screen" && f.size() == 5 && frameOk(1, r.screens) && readInt(f[2], 1, 100000, b) &&
                   readInt(f[3], 1, 100000, c) && readDouble(f[4], x) && x > 0) {
            r.screens.push_back({int(a), int(b), int(c), float(x)});
        } else if (k == "n" && f.size() == 4 && frameOk(1, r.notices) && readInt(f[2], 0, 1, b) && readInt(f[3], 0, 1, c)) {
            r.notices.push_back({int(a), int(b), c == 1});
        } else if (k == "t" && f.size() == 3 && readInt(f[1], 0, kMaxFrame, a) && readDouble(f[2], x) &&
                   (r.times.empty() || (a > r.times.back().first && x >= r.times.back().second))) {
            // Times are stricter than other records: after frame 5 at 0.1 s, frame 5 is refused,
            // while frame 6 at 0.1 s is accepted.
            r.times.emplace_back(int(a), x);
        } else if (k == "e" && f.size() == 9 && frameOk(1, r.events) && readInt(f[2], 0, Input::Pending::PadAxisEv, b) &&
                   readInt(f[3], -1'000'000, 1'000'000'000, c) && readInt(f[4], 0, int(TouchPhase::Canceled), d) &&
                   readDouble(f[5], x) && readDouble(f[6], y) && readInt(f[7], 0, 1, g) &&
                   readInt(f[8], 0, int(Key::Count) - 1, h)) {
            // The range checks above make the enum casts land on real enumerators; Key::Count
            // itself is excluded by the - 1.
            r.events.push_back({int(a), {Input::Pending::Kind(b), int(c), TouchPhase(d), {float(x), float(y)}, g == 1, Key(h)}});
        } else if (k == "frames" && f.size() == 2 && readInt(f[1], 0, kMaxFrame, a)) {
            r.frames = int(a);
            sawFrames = true;
        } else if (k == "end" && f.size() == 1) {
            sawEnd = true;
        } else {
            return fail(fmt::format("cannot read '{}'", line.substr(0, 60)));
        }
    }
    if (lineNo == 0) return fail("an empty file");
    if (!sawFrames || !sawEnd) return fail("the file stops early (no frames and end lines): the run did not finish writing it");
    return r;
}

} // namespace game
