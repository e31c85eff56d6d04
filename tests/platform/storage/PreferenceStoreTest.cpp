/*
 * Puts the preference store through normal use, crashes and damaged or unwritable files. Values
 * set in a store are seen at once and reach its SQLite file on save(), so the tests close or
 * reopen a store to see what was really kept. Where a process must die, lose root or hit a
 * resource limit, the test forks and the parent judges the child by a pipe, its exit status or the
 * file it leaves. Log lines are checked as part of the behaviour, because they tell a corrupt
 * file, which is moved aside, from one that just cannot be written.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and a database path inside it. No store is opened here, so a test
// can prepare or damage the file first.
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { Log::setConsoleEnabled(false); }
    fs::path file() const { return dir.path() / "prefs.db"; }
    test::TempDir dir;
};

// Runs PRAGMA integrity_check on a file with a fresh connection, outside the store.
std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file is an error here, not a new empty database that would
    // pass the check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            verdict = sqlite3_errmsg(db);
        // The verdict was copied into a string before this, since SQLite's text pointer ends with
        // the statement. The statement must also go before the connection, or the close would be
        // refused.
        sqlite3_finalize(st);
    }
    // A failed open can still hand back a connection that needs closing, and closing null does
    // nothing.
    sqlite3_close(db);
    return verdict;
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenWithTheirTypes) {
    // Quotes and a semicolon would break a statement built by joining text; it serves as both key
    // and value.
    const std::string odd = "it's \"quoted\"; DROP TABLE prefs; --";
    {
        auto s = PreferenceStore::open(file());
        ASSERT_TRUE(s->persistent());
        s->setInt("Coin", 1250);
        s->setInt("Neg", std::numeric_limits<int32_t>::min());
        s->setFloat("LevelBlackList", 7.f);
        // One third has no exact binary or short decimal form, so any rounding through text or a
        // narrower type would show.
        s->setFloat("Third", 1.f / 3.f);
        s->setString("weaponunlock", "0-5-2");
        s->setString(odd, odd);
        s->setString("Empty", "");
        s->setFloat("Inf", std::numeric_limits<float>::infinity());
        s->setFloat("NaN", std::nanf(""));
        // The key exists, so the default of 5 is not used; NaN reads as 0 even before the save.
        EXPECT_EQ(s->getFloat("NaN", 5.f), 0.f) << "the same before and after a restart";
        EXPECT_TRUE(s->save());
    }
    auto s = PreferenceStore::open(file());
    EXPECT_EQ(s->getInt("Coin"), 1250);
    EXPECT_EQ(s->getInt("Neg"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s->getFloat("LevelBlackList"), 7.f);
    EXPECT_EQ(s->getFloat("Third"), 1.f / 3.f) << "a 32-bit float comes back bit for bit";
    EXPECT_EQ(s->getString("weaponunlock"), "0-5-2");
    EXPECT_EQ(s->getFloat("Inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(s->getFloat("NaN", 5.f), 0.f);
    EXPECT_EQ(s->getString(odd), odd) << "keys and values are bound, never spliced into SQL";
    // An empty string is a stored value, so hasKey() is true and the default "x" is not returned.
    EXPECT_TRUE(s->hasKey("Empty"));
    EXPECT_EQ(s->getString("Empty", "x"), "");
    // Missing keys and keys of another type read as the caller's default.
    EXPECT_EQ(s->getInt("Missing", 42), 42);
    EXPECT_EQ(s->getInt("weaponunlock", -1), -1);
    // Types are not converted: the int 1250 under this key gives a float read its default.
    EXPECT_EQ(s->getFloat("Coin", 0.5f), 0.5f);
    EXPECT_EQ(s->getString("Coin", "d"), "d");
    EXPECT_FALSE(s->hasKey("coin")) << "keys are case-sensitive";
}

TEST_F(PreferenceStoreTest, WritesAreSeenAtOnceButReachTheFileOnlyOnSave) {
    auto s = PreferenceStore::open(file());
    s->setInt("A", 1);
    s->setInt("B", 2);
    ASSERT_TRUE(s->save());
    // One pending change of each kind: an overwrite, a delete and a new key.
    s->setInt("A", 10);
    s->deleteKey("B");
    s->setString("C", "new");
    EXPECT_EQ(s->getInt("A"), 10);
    EXPECT_FALSE(s->hasKey("B"));
    {
        // A second connection sees only what was saved.
        auto other = PreferenceStore::open(file());
        EXPECT_EQ(other->getInt("A"), 1);
        EXPECT_EQ(other->getInt("B"), 2);
        EXPECT_FALSE(other->hasKey("C"));
    }
    ASSERT_TRUE(s->save());
    auto after = PreferenceStore::open(file());
    EXPECT_EQ(after->getInt("A"), 10);
    EXPECT_FALSE(after->hasKey("B"));
    EXPECT_EQ(after->getString("C"), "new");
}

TEST_F(PreferenceStoreTest, DeleteAllThenWriteKeepsOnlyTheNewWrites) {
    {
        auto s = PreferenceStore::open(file());
        for (int i = 0; i < 20; ++i)
            s->setInt("k" + std::to_string(i), i);
        s->save();
        // Both the wipe and the write after it wait for the next save, which has to apply them in
        // this order or "fresh" would be lost with the rest.
        s->deleteAll();
        EXPECT_FALSE(s->hasKey("k3"));
        s->setInt("fresh", 5);
        s->save();
    }
    auto s = PreferenceStore::open(file());
    EXPECT_FALSE(s->hasKey("k3"));
    EXPECT_EQ(s->getInt("fresh"), 5);
}

TEST_F(PreferenceStoreTest, FacadeFallsBackToMemoryAndSessionPersists) {
    // The facade is static, so a store opened earlier in this process could still be in place.
    Prefs::close();
    Prefs::setInt("Coin", 3);
    EXPECT_FALSE(Prefs::store().persistent());
    EXPECT_EQ(Prefs::getInt("Coin"), 3);
    {
        // Neither folder exists yet. Opening a store directly in a missing folder falls back to
        // memory, so the session has to create them.
        Prefs::Session session(dir.path() / "nested" / "data");
        EXPECT_TRUE(Prefs::store().persistent());
        EXPECT_FALSE(Prefs::hasKey("Coin")) << "the opened store replaces the memory one";
        Prefs::setInt("Coin", 99);
        // No explicit save: closing the session flushes.
    }
    // With the session gone the facade starts from an empty memory store: neither the 99 nor the
    // earlier 3 is there.
    EXPECT_FALSE(Prefs::hasKey("Coin"));
    auto s = PreferenceStore::open(dir.path() / "nested" / "data" / Prefs::fileName);
    EXPECT_EQ(s->getInt("Coin"), 99);
}

// A child process writes and saves as fast as it can, reporting each saved index through a
// pipe; it is killed with SIGKILL part-way. Every reported value must be in the file afterwards.
TEST_F(PreferenceStoreTest, KilledWriterLeavesASoundFileWithEverySavedValue) {
    {
        auto s = PreferenceStore::open(file());
        s->setString("before", "kept");
        s->save();
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // The child opens its own store; the parent closed the first one before the fork, as an
        // SQLite connection must not be carried into a child.
        auto s = PreferenceStore::open(file());
        for (int32_t i = 0;; ++i) {
            s->setInt("n" + std::to_string(i), i);
            // The length follows from the index, 301 giving one letter, so the parent can work out
            // each expected value without being sent it.
            s->setString("s" + std::to_string(i), std::string(static_cast<size_t>(i % 300), 'x'));
            s->setInt("unsaved", i); // written twice per round, saved once
            // A failed save or report ends the child with an exit code rather than a signal, which
            // the parent tells apart below.
            if (!s->save()) _exit(3);
            // Sent after save() has returned, so each index the parent reads is one the store
            // claimed to have kept.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            // Leaves a change waiting between saves, so the kill can also land while something is
            // unsaved.
            s->setInt("pending", i);
        }
    }
    // The parent's copy of the write end must go, or the draining loop below would never see the
    // end of the pipe.
    close(fds[1]);
    int32_t last = -1, got = 0;
    // The kill waits until index 1500 has been reported, so it falls in the middle of steady
    // writing.
    while (last < 1500 && read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
        last = got;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Drain what the child managed to report before it died.
    while (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
        last = got;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer died of the kill, not of a failed save";
    ASSERT_GE(last, 1500);

    // Checked before the store opens the file, so the verdict is SQLite's own on what the dead
    // writer left.
    EXPECT_EQ(integrityCheck(file()), "ok");
    LogCapture logs;
    auto s = PreferenceStore::open(file());
    EXPECT_TRUE(s->persistent());
    EXPECT_FALSE(logs.contains(LogLevel::Error, "")) << "a killed writer is not corruption";
    EXPECT_EQ(s->getString("before"), "kept");
    int missing = 0;
    // The defaults -1 and "?" can equal no expected value, so a missing key counts as well as a
    // wrong one.
    for (int32_t i = 0; i <= last; ++i) {
        if (s->getInt("n" + std::to_string(i), -1) != i) ++missing;
        if (s->getString("s" + std::to_string(i), "?") != std::string(static_cast<size_t>(i % 300), 'x'))
            ++missing;
    }
    EXPECT_EQ(missing, 0);
    // The child may have saved one more round and died before reporting it, so a larger value is
    // right too.
    EXPECT_GE(s->getInt("unsaved"), last);
}

TEST_F(PreferenceStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 and more of them";
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string truncatedHeader = "SQLite format 3";
    // An SQLite file starts with these 15 characters and a zero byte. The zero is added by hand
    // because a string built from a literal stops at the first one.
    truncatedHeader.push_back('\0');
    truncatedHeader += std::string(200, '\x7f');
    for (const Case& c :
         {Case{"text", garbage + std::string(5000, 'z')}, Case{"bad header", truncatedHeader}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the count of files moved aside starts from zero.
        test::TempDir d;
        fs::path f = d.path() / "prefs.db";
        std::ofstream(f, std::ios::binary) << c.bytes;
        LogCapture logs;
        auto s = PreferenceStore::open(f);
        EXPECT_TRUE(s->persistent());
        EXPECT_TRUE(logs.contains(LogLevel::Error, "is not a valid database"));
        EXPECT_FALSE(s->hasKey("anything"));
        s->setInt("Coin", 7);
        EXPECT_TRUE(s->save());
        // Closes the store before the folder is listed and the file is opened again.
        s.reset();
        int asideCount = 0;
        for (auto& e : fs::directory_iterator(d.path())) {
            if (e.path().filename().string().starts_with("prefs.db.corrupt-")) {
                ++asideCount;
                std::ifstream in(e.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, c.bytes) << "the bad file is kept as it was";
            }
        }
        EXPECT_EQ(asideCount, 1);
        EXPECT_EQ(PreferenceStore::open(f)->getInt("Coin"), 7);
    }
}

TEST_F(PreferenceStoreTest, DamagedPagesInsideAValidHeaderAreCaught) {
    {
        auto s = PreferenceStore::open(file());
        // At least 80,000 bytes of values spread over many pages, so the bytes overwritten below
        // lie well inside the file.
        for (int i = 0; i < 400; ++i)
            s->setString("key" + std::to_string(i), std::string(200, 'a'));
        s->save();
    }
    // Scribble over everything after the first page: the header still says "SQLite".
    {
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        // 4096 is SQLite's usual page size. Bytes 4096 to 12287 are replaced and the first page is
        // left whole, so a look at the header alone would find nothing wrong.
        f.seekp(4096);
        std::string junk(8192, '\xa5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    LogCapture logs;
    auto s = PreferenceStore::open(file());
    EXPECT_TRUE(logs.contains(LogLevel::Error, "moved it to"));
    EXPECT_TRUE(s->persistent());
    s->setInt("ok", 1);
    EXPECT_TRUE(s->save());
}

TEST_F(PreferenceStoreTest, UnwritableFolderFallsBackToMemoryWithALogLine) {
    LogCapture logs;
    auto s = PreferenceStore::open(dir.path() / "no" / "such" / "folder" / "prefs.db");
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(logs.contains(LogLevel::Error, "cannot be opened"));
    s->setInt("Coin", 5);
    // A memory store reports success although nothing reaches the disk; persistent() is what tells
    // the two apart.
    EXPECT_TRUE(s->save());
    EXPECT_EQ(s->getInt("Coin"), 5);
}

TEST_F(PreferenceStoreTest, DamagedFilesInTheSameSecondKeepSeparateBackups) {
    // Three damaged files in a row, each with its own bytes; all land within a second or two.
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i) {
        // Each body carries its number, so two backups cannot look alike and a lost one would
        // show.
        bodies.push_back("damaged file number " + std::to_string(i) + std::string(64, 'x'));
        { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bodies.back(); }
        LogCapture logs;
        auto s = PreferenceStore::open(file());
        EXPECT_TRUE(logs.contains(LogLevel::Error, "moved it to"));
    }
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(dir.path())) {
        if (!e.path().filename().string().starts_with("prefs.db.corrupt-")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    }
    // A folder is listed in no set order; the bodies were made in rising order, so sorting is
    // enough to match them.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, bodies) << "every damaged file is kept, none overwritten";
}

// Runs a check as a user that file permissions apply to (root writes anyway); returns its
// failures, empty when it passed.
std::string asUnprivilegedUser(const std::function<std::string()>& check) {
    // Without root the permissions already apply, so the check runs in this process.
    if (geteuid() != 0) return check();
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        // The group has to change first: once the user is no longer root, the process may not
        // change its group. Giving up root cannot be undone either, which is why this happens in a
        // child.
        std::string out = setgid(65534) == 0 && setuid(65534) == 0 ? check() : "cannot drop root";
        // The child has its own copy of memory, so a test failure recorded there would never reach
        // the parent. That is why checks return text instead of using EXPECT.
        if (!out.empty() && write(pipeFd[1], out.data(), out.size()) < 0) _exit(3);
        // Leaves without running destructors or exit handlers, which belong to the parent's test
        // run.
        _exit(out.empty() ? 0 : 1);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[256];
    // Reads to the end of the pipe before waiting, so a child with much to say cannot block on a
    // full pipe while the parent waits for it.
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that crashed sends no text, and an empty result would otherwise count as a pass.
    if (out.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) out = "the check did not finish";
    return out;
}

TEST_F(PreferenceStoreTest, ReadOnlyFileIsReadAndSaysOnceThatChangesAreNotKept) {
    {
        auto s = PreferenceStore::open(file());
        s->setInt("Coin", 42);
        s->setString("Name", "Robin");
        ASSERT_TRUE(s->save());
    }
    const auto before = fs::file_size(file());
    // The folder is opened to everyone, so the file's own permissions are what stops the other
    // user.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string failures = asUnprivilegedUser([&] {
        std::string why;
        LogCapture logs;
        auto s = PreferenceStore::open(file());
        if (s->getInt("Coin") != 42 || s->getString("Name") != "Robin") why += "the saved values are not read; ";
        // Three changes, each with a save that cannot reach the file: the last one, 102, must be
        // readable, and still one line is logged.
        for (int i = 0; i < 3; ++i) {
            s->setInt("Coin", 100 + i);
            s->save();
        }
        if (s->getInt("Coin") != 102) why += "changes are not seen during the run; ";
        // Closed before the lines are counted, so whatever closing logs is included.
        s.reset();
        if (logs.count("will not be kept") != 1) why += "want one line saying changes are not kept; ";
        if (logs.contains(LogLevel::Error, "")) why += "a read-only file is no error; ";
        if (logs.contains("moved it to")) why += "a sound file was moved aside; ";
        return why;
    });
    EXPECT_EQ(failures, "");
    EXPECT_EQ(fs::file_size(file()), before);
    fs::permissions(file(), fs::perms::owner_all);
    EXPECT_EQ(PreferenceStore::open(file())->getInt("Coin"), 42);
}

// Puts a write lock over the whole file from another process (SQLite's own locks are ranges in
// it); returns the holder's id, to be killed.
pid_t lockFromAnotherProcess(const fs::path& file) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    // The lock must belong to another process, because locks of this kind never conflict within
    // the process that holds them.
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(file.c_str(), O_RDWR);
        // Start and length stay zero, and a length of zero means up to the end of the file however
        // far it grows.
        struct flock lk{};
        lk.l_type = F_WRLCK;
        lk.l_whence = SEEK_SET;
        const bool locked = fd >= 0 && fcntl(fd, F_SETLK, &lk) == 0;
        char c = locked ? 'y' : 'n';
        // The answer goes out after the lock attempt, so the parent does not continue before the
        // lock is held.
        if (write(ready[1], &c, 1) < 0) _exit(3);
        // The lock lasts as long as this process, so it waits here to be killed.
        for (;;) pause();
    }
    close(ready[1]);
    char c = 'n';
    if (read(ready[0], &c, 1) != 1 || c != 'y') {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    close(ready[0]);
    return pid;
}

// Binary, so the bytes come back unchanged; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{}};
}

// Only a file that is not a sound database is moved aside. Locked, unreadable, write-protected
// (with and without a leftover -wal) or on a disk that refuses writes: the file stays as it was,
// what can be read is played from memory, and one line says that progress is not kept.
TEST_F(PreferenceStoreTest, OpeningKeepsEveryFileThatIsNotCorrupt) {
    struct Case {
        const char* name;
        // Makes the trouble; returns what undoes it afterwards (or nothing).
        std::function<std::function<void()>(const fs::path& folder, const fs::path& file)> spoil;
        int coinSeen;     // what the run reads; 0: the defaults
        bool moved;       // moved aside as corrupt
        bool unprivileged; // run where permissions apply
    };
    // Shared by two cases. The folder loses its write permission too, so SQLite cannot create a
    // -wal or -shm file beside the database.
    const auto writeProtect = [](const fs::path& folder, const fs::path& file) {
        for (const char* extra : {"", "-wal", "-shm"})
            if (fs::exists(file.string() + extra))
                fs::permissions(file.string() + extra, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The folder is captured by copy because the returned function runs after this call has
        // ended. Without the undo, the temporary folder could not be emptied.
        return std::function<void()>([folder] { fs::permissions(folder, fs::perms::all); });
    };
    const Case cases[] = {
        {"locked by another process",
         [](const fs::path&, const fs::path& file) {
             pid_t holder = lockFromAnotherProcess(file);
             return std::function<void()>([holder] {
                 if (holder > 0) kill(holder, SIGKILL), waitpid(holder, nullptr, 0);
             });
         },
         16, false, false},
        {"unreadable",
         [](const fs::path&, const fs::path& file) {
             // Nothing to undo: the end of the loop gives the permissions back.
             fs::permissions(file, fs::perms::none);
             return std::function<void()>();
         },
         0, false, true},
        {"read-only folder and file", writeProtect, 16, false, true},
        {"read-only folder with a leftover -wal",
         [&](const fs::path& folder, const fs::path& file) {
             // A writer that died before its checkpoint leaves the last save in the -wal.
             pid_t pid = fork();
             if (pid == 0) {
                 auto s = PreferenceStore::open(file);
                 s->setInt("Coin", 17);
                 s->save();
                 // Closing the last connection would move the -wal into the database and delete
                 // it, so the process leaves without closing.
                 _exit(0); // no close: the -wal stays
             }
             // The child must be done before the files are protected. The 17 it saved is in the
             // -wal while the main file still says 16, so reading 17 proves that the -wal was
             // used.
             waitpid(pid, nullptr, 0);
             return writeProtect(folder, file);
         },
         17, false, true},
        {"corrupt",
         [](const fs::path&, const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
             return std::function<void()>();
         },
         0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir d;
        // Lets the unprivileged child reach and write the folder, so any trouble comes from
        // spoil() alone.
        fs::permissions(d.path(), fs::perms::all);
        const fs::path f = d.path() / "prefs.db";
        {
            // Closed at the end of the block, so each case starts from a file that holds Coin 16
            // and no open connection.
            auto s = PreferenceStore::open(f);
            s->setInt("Coin", 16);
            ASSERT_TRUE(s->save());
        }
        fs::permissions(f, fs::perms::all);
        auto undo = c.spoil(d.path(), f);
        // Taken after the spoiling, so the comparison at the end shows what opening and saving
        // did. Where this process may not read the file, both reads are empty.
        const std::string bytes = readAll(f);
        auto check = [&] {
            std::string why;
            LogCapture logs;
            auto s = PreferenceStore::open(f);
            if (s->getInt("Coin", 0) != c.coinSeen)
                why += "read Coin " + std::to_string(s->getInt("Coin", 0)) + ", want " + std::to_string(c.coinSeen) + "; ";
            // A corrupt file is replaced by a fresh store that can be saved, so neither the
            // trouble flag nor the line is asked of it.
            if (!c.moved && !s->troubled()) why += "the store does not say progress is not kept; ";
            if (!c.moved && logs.count("will not be kept") != 1) why += "want one line saying changes are not kept; ";
            if (logs.contains("moved it to") != c.moved) why += c.moved ? "not moved aside; " : "moved aside; ";
            // Tried after the log was checked, so the line must come from opening. The save also
            // gives the store a chance to touch the file, which the byte comparison would catch.
            s->setInt("Coin", 99);
            s->save();
            return why;
        };
        std::string failures = c.unprivileged ? asUnprivilegedUser(check) : check();
        EXPECT_EQ(failures, "");
        // Frees the lock or the folder before the file is read back and the folder removed.
        if (undo) undo();
        if (!c.moved) {
            EXPECT_EQ(readAll(f), bytes) << "the file is left as it was";
        }
        fs::permissions(f, fs::perms::owner_all);
    }
}

// A disk that fills during play: saves fail, the player is told once, the failure is logged
// once, the changes wait in memory, and the next try after the pause keeps them all.
TEST_F(PreferenceStoreTest, AFullDiskDuringPlayIsLoggedOnceAndRetried) {
    auto s = PreferenceStore::open(file());
    s->setInt("Coin", 1);
    ASSERT_TRUE(s->save());
    // Short enough for the test to wait out: the sleep of 400 ms further down is longer than this
    // pause.
    s->retryInterval = std::chrono::milliseconds(300);
    pid_t pid = fork();
    if (pid == 0) {
        // The file size limit stands in for a full disk: writes past it fail like ENOSPC.
        signal(SIGXFSZ, SIG_IGN);
        // The limit and the ignored signal hold for a whole process, so they are set in the child.
        // With the signal ignored, a write past the limit returns an error instead of killing it.
        struct rlimit lim{0, 0};
        getrlimit(RLIMIT_FSIZE, &lim);
        // The soft limit alone is lowered, so it can be raised again later; raising it to
        // unlimited needs a hard limit that is unlimited too.
        lim.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &lim);
        LogCapture logs;
        int failed = 0;
        for (int i = 0; i < 200; ++i) {
            s->setString("key" + std::to_string(i), std::string(4000, 'a'));
            // All 200 saves must report failure, whether the store tried the disk or was still in
            // its pause, while the log gets one line and the serial goes up once.
            failed += s->save() ? 0 : 1;
        }
        // Both are read while the disk is still full, since a save that works clears the trouble.
        const int serial = s->troubleSerial();
        const bool told = s->troubled();
        lim.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &lim);
        std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the disk has room again after the pause
        // Nothing new is set before this, so the one save has to carry all the changes from the
        // failed ones.
        const bool kept = s->save();
        const bool ok = failed == 200 && logs.count("Saving preferences failed") == 1 && serial == 1 && told && kept &&
                        !s->troubled() && logs.contains("saved again");
        if (!ok)
            fprintf(stderr, "failed %d, lines %zu, serial %d, told %d, kept %d, troubled %d\n", failed,
                    logs.count("Saving preferences failed"), serial, told, kept, s->troubled());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    s.reset();
    auto again = PreferenceStore::open(file());
    // The last key was set when every save was failing, so finding it shows that the changes
    // waited in memory.
    EXPECT_EQ(again->getString("key199").size(), 4000u) << "the retried save kept the run's changes";
}

// Numbers another program wrote past what the game can hold are clamped on load, with a line.
TEST_F(PreferenceStoreTest, StoredNumbersOutOfRangeAreClampedOnLoad) {
    {
        // Opening and saving once creates the table that the plain SQL below writes into.
        auto s = PreferenceStore::open(file());
        s->setInt("probe", 1);
        ASSERT_TRUE(s->save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // The second column is the type: rows with 0 are read back as ints and those with 1 as floats.
    // 9e999 is past a double's range, so SQLite takes it as infinity.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Coin', 0, 2147483648), ('Low', 0, -9999999999),"
                           "('Big', 0, 1e30), ('Inf', 0, 9e999), ('Text', 0, 'seven'), ('Word', 1, 'x'), ('Huge', 1, 1e300),"
                           "('Ok', 0, 12)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture logs;
    auto s = PreferenceStore::open(file());
    struct Case {
        const char* key;
        int32_t want;
        bool logged;
    };
    // Finite numbers go to the nearest end, 2147483648 becoming 2147483647. Infinity and text have
    // no nearest value, so they are dropped and the default -5 comes back.
    const Case cases[] = {{"Coin", 2147483647, true}, {"Low", -2147483647 - 1, true}, {"Big", 2147483647, true},
                          {"Inf", -5, true},          {"Text", -5, true},             {"Ok", 12, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(s->getInt(c.key, -5), c.want) << c.key;
        EXPECT_EQ(logs.contains(std::string("Preference '") + c.key + "'"), c.logged) << c.key;
    }
    // Text in a float row is dropped as well, so the key does not exist at all.
    EXPECT_FALSE(s->hasKey("Word"));
    EXPECT_TRUE(logs.contains("Preference 'Word' is not a number"));
    EXPECT_EQ(s->getFloat("Huge"), std::numeric_limits<float>::max()) << "past a float's range";
}

} // namespace
