#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// These numbers are written to the kind column, so changing one would make existing rows load as
// another type.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

// Moves a damaged database and its journal files out of the way so nothing is deleted: a player
// (or we) can still dig the old values out by hand.
void moveAside(const fs::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const char* extras[] = {"", "-wal", "-shm"};
    // Two files damaged in the same second must not share a name: the second would bury the first.
    const std::string base = ".corrupt-" + std::to_string(stamp);
    // A suffix is free only if none of the files would collide under it, since all of them share
    // it and so stay recognisable as one set.
    auto taken = [&](const std::string& suffix) {
        std::error_code ec;
        for (const char* extra : extras)
            if (fs::exists(file.string() + extra + suffix, ec) || ec) return true;
        return false;
    };
    // With a stamp of 1700000000 the names run .corrupt-1700000000, .corrupt-1700000000-2 and so
    // on, ending at -999.
    std::string suffix = base;
    // Capped: a folder that cannot be read makes every name look taken.
    for (int n = 2; n < 1000 && taken(suffix); ++n) suffix = base + "-" + std::to_string(n);
    for (const char* extra : extras) {
        fs::path from = file.string() + extra;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::path to = file.string() + extra + suffix;
        fs::rename(from, to, ec);
        if (ec) {
            Log::error("Could not move {} aside: {}", from.string(), ec.message());
        } else if (*extra == '\0') {
            Log::error("Preference file {} is not a valid database; moved it to {} and started fresh",
                       file.string(), to.string());
        }
    }
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore());
    std::string why;
    if (store->openFile(file, why)) return store;
    const int code = store->failCode_;
    store->closeDb();
    store->values_.clear();
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    // Only a file that is truly not a sound database goes aside: a locked, unreadable or
    // write-protected one, or a full disk, says nothing about the file, and moving it would
    // start the player over.
    if (exists && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) {
        Log::error("Preference file {} cannot be read ({})", file.string(), why);
        moveAside(file);
        if (store->openFile(file, why)) return store;
        store->closeDb();
        store->values_.clear();
    } else if (exists) {
        std::string readWhy;
        const bool read = store->readCopy(file, readWhy);
        store->keepInMemory(fmt::format("Preference file {} cannot be written ({}); {}; changes made this run will "
                                        "not be kept",
                                        file.string(), why,
                                        read ? "its values are played from memory"
                                             : "it could not be read either (" + readWhy + "), so the game starts from the defaults"),
                            LogLevel::Error);
        return store;
    }
    store->keepInMemory(fmt::format("Preference file {} cannot be opened ({}); preferences will not be kept this run",
                                    file.string(), why),
                        LogLevel::Error);
    return store;
}

void PreferenceStore::keepInMemory(const std::string& line, LogLevel level) {
    Log::write(level, line);
    notKept_ = true;
    ++troubleSerial_;
}

namespace {
// A path as an SQLite URI: everything but the plain characters escaped.
std::string fileUri(const fs::path& file, const char* query) {
    std::string out = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') out.push_back(static_cast<char>(c));
        else out += fmt::format("%{:02X}", c);
    }
    return out + query;
}
} // namespace

bool PreferenceStore::readCopy(const fs::path& file, std::string& why) {
    // Read-only first (it still sees a leftover -wal when the -shm can be used); then as an
    // unchanging file, which needs no lock and no -shm but cannot see the -wal.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, 200);
            std::map<std::string, Value, std::less<>> values;
            if (readRows(db, values, why)) {
                sqlite3_close(db);
                values_ = std::move(values);
                std::error_code ec;
                if (std::string(query) == "?immutable=1" && fs::exists(file.string() + "-wal", ec))
                    Log::warning("Preference file {}: the last changes in its -wal journal could not be read",
                                 file.string());
                return true;
            }
        } else {
            why = db ? sqlite3_errmsg(db) : "out of memory";
        }
        sqlite3_close(db);
    }
    return false;
}

PreferenceStore::~PreferenceStore() {
    nextTry_ = {}; // the last chance to keep this run's progress is not skipped for the rest
    if (pendingChanges() > 0) save();
    closeDb();
}

bool PreferenceStore::exec(const char* sql, std::string& why) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    why = err ? err : sqlite3_errmsg(db_);
    failCode_ = sqlite3_errcode(db_);
    sqlite3_free(err);
    return false;
}

bool PreferenceStore::readRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        const int type = sqlite3_column_type(st, 2);
        switch (sqlite3_column_int(st, 1)) {
        case KindInt: {
            // Another program may have written a number past 32 bits, a real or a text here.
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
                Log::warning("Preference '{}' should be a whole number but holds something else; ignored", key);
                break;
            }
            const double d = sqlite3_column_double(st, 2);
            constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
            if (type == SQLITE_FLOAT && !std::isfinite(d)) {
                Log::warning("Preference '{}' holds {}, not a whole number; ignored", key, d);
                break;
            }
            if (type == SQLITE_FLOAT || d < lo || d > hi) {
                const double clamped = std::clamp(std::trunc(d), lo, hi);
                Log::warning("Preference '{}' holds {}, outside a whole number's range; read as {}", key, d, clamped);
                out[key] = static_cast<int32_t>(clamped);
            } else {
                out[key] = static_cast<int32_t>(sqlite3_column_int64(st, 2));
            }
            break;
        }
        case KindFloat: {
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                Log::warning("Preference '{}' is not a number; ignored", key);
                break;
            }
            // Infinities are kept as saved; a finite double past a float's range is clamped.
            double d = sqlite3_column_double(st, 2);
            constexpr double most = std::numeric_limits<float>::max();
            if (std::isfinite(d) && std::fabs(d) > most) {
                Log::warning("Preference '{}' holds {}, past a float's range; clamped", key, d);
                d = std::clamp(d, -most, most);
            }
            out[key] = static_cast<float>(d);
            break;
        }
        case KindString: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            break;
        }
        default:
            // A row we do not understand stays in the file untouched; the game just cannot see it.
            Log::warning("Preference '{}' has an unknown type; ignored", key);
        }
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::openFile(const fs::path& file, std::string& why) {
    file_ = file;
    failCode_ = SQLITE_OK;
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        failCode_ = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
        return false;
    }
    sqlite3_busy_timeout(db_, 200);
    // SQLite quietly opens a write-protected file for reading only; every save would then fail.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly && (!exec("PRAGMA journal_mode=WAL", why) || !exec("PRAGMA synchronous=NORMAL", why))) return false;
    // quick_check reads every page, so a file that opens but is damaged inside is caught here
    // rather than on some later write.
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            failCode_ = sqlite3_errcode(db_);
            return false;
        }
        const int rc = sqlite3_step(st);
        const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
        bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
        if (!ok) {
            // A check that ran and found damage is corruption; one that could not run is not.
            failCode_ = verdict ? SQLITE_CORRUPT : sqlite3_errcode(db_);
            why = verdict ? "integrity check failed" : sqlite3_errmsg(db_);
        }
        sqlite3_finalize(st);
        if (!ok) return false;
    }
    if (!readOnly &&
        !exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", why))
        return false;

    if (!readRows(db_, values_, why)) {
        failCode_ = sqlite3_errcode(db_);
        return false;
    }

    if (readOnly) {
        // Keep what it holds for this run, in memory: one line now instead of one per save.
        keepInMemory(fmt::format("Preference file {} is read-only: changes made this run will not be kept", file.string()),
                     LogLevel::Warning);
        closeDb();
        return true;
    }

    if (sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                           nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        failCode_ = sqlite3_errcode(db_);
        return false;
    }
    return true;
}

void PreferenceStore::closeDb() {
    // Statements go first, since sqlite3_close refuses a connection that still has some. Clearing
    // the pointers lets a second call do nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

const PreferenceStore::Value* PreferenceStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::getInt(const std::string& key, int32_t def) const {
    const Value* v = find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : def;
}

float PreferenceStore::getFloat(const std::string& key, float def) const {
    const Value* v = find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
    const Value* v = find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : def;
}

bool PreferenceStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

void PreferenceStore::set(const std::string& key, Value v) {
    // SQLite keeps NaN as NULL, so the value would read back differently after a restart.
    if (auto* f = std::get_if<float>(&v); f && std::isnan(*f)) {
        Log::warning("Preference '{}' set to NaN; stored as 0", key);
        *f = 0.f;
    }
    // Copy first, move second. A later set of the same key replaces the pending one, so three sets
    // before a save write one row.
    values_[key] = v;
    dirty_[key] = std::move(v);
}

void PreferenceStore::deleteKey(const std::string& key) {
    // A key neither held nor pending needs no work. One that was set and deleted between saves
    // still sends a DELETE, which simply matches no row.
    if (values_.erase(key) == 0 && !dirty_.contains(key)) return;
    dirty_[key] = std::nullopt;
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Earlier pending changes are covered by emptying the table. Sets made after this count on
    // top: deleteAll and two new keys give pendingChanges() of 3.
    dirty_.clear();
    cleared_ = true;
}

bool PreferenceStore::save() {
    if (pendingChanges() == 0) return true;
    if (!db_) {
        // Memory only: there is nothing to flush to.
        dirty_.clear();
        cleared_ = false;
        return true;
    }
    // While the disk refuses, saves are tried at most every few seconds: the game saves on every
    // coin, and one line per try would flood the log.
    const auto now = std::chrono::steady_clock::now();
    if (failing_ && now < nextTry_) return false;
    std::string why;
    if (!exec("BEGIN IMMEDIATE", why)) {
        saveFailed(why, now);
        return false;
    }
    bool ok = !cleared_ || exec("DELETE FROM prefs", why);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? upsert_ : remove_;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const Value& v = *it->second;
            if (const auto* i = std::get_if<int32_t>(&v)) {
                sqlite3_bind_int(st, 2, KindInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (const auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, KindFloat);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, KindString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(st);
    }
    if (ok) ok = exec("COMMIT", why);
    if (!ok) {
        std::string ignored;
        exec("ROLLBACK", ignored);
        saveFailed(why, now);
        return false;
    }
    if (failing_) Log::info("Preferences saved again after {} failed tries", failedTries_);
    failing_ = false;
    failedTries_ = 0;
    dirty_.clear();
    cleared_ = false;
    return true;
}

void PreferenceStore::saveFailed(const std::string& why, std::chrono::steady_clock::time_point now) {
    ++failedTries_;
    nextTry_ = now + retryInterval;
    if (failing_) return;
    failing_ = true;
    ++troubleSerial_;
    Log::error("Saving preferences failed: {}; progress is kept in memory and saving is tried again every {} s",
               why, std::chrono::duration_cast<std::chrono::seconds>(retryInterval).count());
}

// ---- Prefs ----

namespace {
std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> s;
    return s;
}
} // namespace

PreferenceStore& Prefs::store() {
    auto& s = current();
    if (!s) s = PreferenceStore::inMemory();
    return *s;
}

void Prefs::open(const fs::path& dataDir) {
    std::error_code ec;
    // An error here is not reported: opening the file then fails and the store falls back to
    // memory.
    fs::create_directories(dataDir, ec);
    use(PreferenceStore::open(dataDir / fileName));
}

void Prefs::use(std::unique_ptr<PreferenceStore> store) {
    auto& s = current();
    // If this save fails, the old store's destructor tries once more when s is replaced.
    if (s) s->save();
    s = std::move(store);
}

void Prefs::close() {
    auto& s = current();
    if (s) s->save();
    s.reset();
}

} // namespace game
