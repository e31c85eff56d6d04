#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/log/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace game {

// The game's key/value memory: 32-bit ints, 32-bit floats and strings by key, in SQLite
// (WAL, synchronous=NORMAL). Reads and writes go to an in-memory copy, so a write is seen at
// once; save() commits every change since the last save in one transaction. A killed process
// therefore loses at most the unsaved writes, and SQLite's journal keeps the file whole.
class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens (or creates) the database file. A file that is not a sound database is moved aside
    // as "<file>.corrupt-<time>" (with "-2", "-3"... when that name is taken) with an error line
    // and a fresh one takes its place. A file that is sound but cannot be written (locked,
    // unreadable, write-protected, on a full or failing disk) stays where it is: it is read
    // read-only where that works, the run plays from memory and one line says so. If nothing
    // works the store lives in memory only, so the game still runs.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
    // Nothing reaches a disk (tests, or no writable folder).
    static std::unique_ptr<PreferenceStore> inMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key of another type reads as the default, like a missing one.
    int32_t getInt(const std::string& key, int32_t def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int32_t v) { set(key, v); }
    void setFloat(const std::string& key, float v) { set(key, v); }
    void setString(const std::string& key, std::string v) { set(key, std::move(v)); }
    void deleteKey(const std::string& key);
    void deleteAll();
    // Commits pending changes; false (with a log line) if the disk refused them, in which case
    // they stay pending and the next save tries again.
    bool save();

    bool persistent() const { return db_ != nullptr; }
    // Changes are not reaching the disk: the file could not be opened for writing, or saves fail.
    bool troubled() const { return notKept_ || failing_; }
    // Goes up each time a new trouble begins, so the player can be told once per trouble.
    int troubleSerial() const { return troubleSerial_; }
    // How long a failing disk rests between tries.
    std::chrono::steady_clock::duration retryInterval = std::chrono::seconds(5);
    const std::filesystem::path& file() const { return file_; }
    size_t pendingChanges() const { return dirty_.size() + (cleared_ ? 1 : 0); }

private:
    PreferenceStore() = default;
    void set(const std::string& key, Value v);
    bool openFile(const std::filesystem::path& file, std::string& why);
    void closeDb();
    bool exec(const char* sql, std::string& why);
    const Value* find(const std::string& key) const;
    // Reads the rows, clamping stored numbers no longer in range (with a line each).
    static bool readRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out, std::string& why);
    // Reads a file this process cannot write; false when even that fails.
    bool readCopy(const std::filesystem::path& file, std::string& why);
    void keepInMemory(const std::string& line, LogLevel level);
    void saveFailed(const std::string& why, std::chrono::steady_clock::time_point now);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Changed since the last save: a value to write, or nullopt for a delete.
    std::map<std::string, std::optional<Value>, std::less<>> dirty_;
    bool cleared_ = false; // deleteAll since the last save
    int failCode_ = 0;     // SQLite's code for why openFile failed
    bool notKept_ = false, failing_ = false;
    int troubleSerial_ = 0, failedTries_ = 0;
    std::chrono::steady_clock::time_point nextTry_{};
};

// What the game calls: the store the launcher opened, or a fresh in-memory one when nobody
// opened any (tests, tools).
class Prefs {
public:
    static int32_t getInt(const std::string& key, int32_t def = 0) { return store().getInt(key, def); }
    static float getFloat(const std::string& key, float def = 0.f) { return store().getFloat(key, def); }
    static std::string getString(const std::string& key, const std::string& def = "") {
        return store().getString(key, def);
    }
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static void setInt(const std::string& key, int32_t v) { store().setInt(key, v); }
    static void setFloat(const std::string& key, float v) { store().setFloat(key, v); }
    static void setString(const std::string& key, std::string v) { store().setString(key, std::move(v)); }
    static void deleteKey(const std::string& key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    static bool save() { return store().save(); }

    static PreferenceStore& store();
    // Opens "prefs.db" in the app data folder and makes it current (the old one is saved).
    static void open(const std::filesystem::path& dataDir);
    static void use(std::unique_ptr<PreferenceStore> store);
    // Saves and drops the current store; the next call gets a fresh in-memory one.
    static void close();
    static constexpr const char* fileName = "prefs.db";

    // Keeps the store open for a scope (the launcher's run).
    class Session {
    public:
        explicit Session(const std::filesystem::path& dataDir) { open(dataDir); }
        ~Session() { close(); }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };
};

} // namespace game
