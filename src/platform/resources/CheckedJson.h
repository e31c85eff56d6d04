#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Limits a data document must keep before it is parsed at all. The parser recurses per level
// of nesting, so depth is checked on the raw text first.
struct JsonLimits {
    std::size_t maxBytes = 4u << 20;
    int maxDepth = 64;
};

// A value cut to a length that fits a log line.
std::string shortValue(const nlohmann::json& v, std::size_t maxChars = 60);
std::string shortText(std::string_view s, std::size_t maxChars = 60);

// One value of a checked document, with where it sits ("data/levels.json: bands[2].base[3]").
// Reads are typed and bounded: a value of the wrong type, not finite or out of its range is
// logged once (file, field path, the value cut short) and the caller's default comes back.
// A missing field is the default without a word, unless the field was marked required().
class JsonField {
public:
    JsonField(const nlohmann::json* node, std::string file, std::string path = {});

    JsonField operator[](std::string_view key) const;
    JsonField operator[](std::size_t index) const;
    // A missing field logs as missing too.
    JsonField required() const;

    bool present() const { return node_ != nullptr; }
    bool isObject() const { return node_ && node_->is_object(); }
    bool isArray() const { return node_ && node_->is_array(); }
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    // The keys of an object, in document order of the parser (sorted).
    std::vector<std::string> keys() const;
    // Whether this is an object/array; a present value of another kind is logged.
    bool expectObject() const;
    bool expectArray() const;

    double number(double def, double min, double max) const;
    float real(float def, float min, float max) const;
    // Whole numbers only (2.0 passes, 2.5 does not).
    int integer(int def, int min, int max) const;
    long long integer64(long long def, long long min, long long max) const;
    bool flag(bool def) const;
    std::string text(const std::string& def, std::size_t maxLength = 4096) const;
    // The same reads without a default: nullopt when missing or refused (refusals logged).
    std::optional<double> numberIf(double min, double max) const;
    std::optional<long long> integerIf(long long min, long long max) const;

    // Logs "<file>: <path> <why> (got <value>)" once.
    void reject(std::string_view why) const;
    const nlohmann::json* raw() const { return node_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

private:
    const nlohmann::json* node_;
    std::string file_, path_;
    bool required_ = false;
    void missing() const;
};

// A data file read the careful way: regular files only (no pipes, devices or links to them),
// at most maxBytes, at most maxDepth deep, then parsed without exceptions. Every refusal is one
// error line naming the file and the true cause. No exception leaves it.
class CheckedJson {
public:
    // A resource by name ("data/levels"); a missing one logs only when `mustExist`.
    static std::optional<CheckedJson> load(const std::string& resourceName, JsonLimits limits = {},
                                           bool mustExist = true);
    static std::optional<CheckedJson> fromFile(const std::filesystem::path& file, const std::string& label,
                                               JsonLimits limits = {});
    // Text from elsewhere (a fetched document): the same checks but the file's.
    static std::optional<CheckedJson> fromText(std::string_view text, const std::string& label,
                                               JsonLimits limits = {});

    // Reads a regular file of at most maxBytes; nullopt with the cause in `error`.
    static std::optional<std::string> readCapped(const std::filesystem::path& file, std::size_t maxBytes,
                                                 std::string& error);
    // The deepest nesting of arrays and objects in a JSON text (strings skipped), stopping early
    // once past `stopAt`.
    static int nestingDepth(std::string_view text, int stopAt);

    const nlohmann::json& json() const { return doc_; }
    nlohmann::json& json() { return doc_; }
    const std::string& label() const { return label_; }
    JsonField root() const { return JsonField(&doc_, label_); }
    JsonField operator[](std::string_view key) const { return root()[key]; }

private:
    CheckedJson(nlohmann::json doc, std::string label) : doc_(std::move(doc)), label_(std::move(label)) {}
    nlohmann::json doc_;
    std::string label_;
};

} // namespace game
