/*
 * Runs a SQLite-backed key/value store against real files in a fresh temporary folder per test and
 * checks what it reads back, throws and logs. The common path is to write through the setter that
 * matches a variant's type, then read through all getters, often again from a second store opened
 * on the same file. Failure tests pair the thrown StoreError with a single captured log entry
 * carrying the same text. The default folder and the user data folder are process-wide state, so
 * the fixture resets them after each test. The last test forks a child and kills it mid-write to
 * check durability.
 */
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/TemporaryStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace cw;
namespace fs = std::filesystem;

namespace {

using Written = std::variant<std::string, int, float>;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer; the
        // string then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "cw-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // Both folder settings outlive the test, so they are cleared before the directory goes;
        // otherwise the next test would start with a default that points at a deleted folder.
        KeyValueStore::SetDefaultFolder({});
        UserData::SetFolder({});
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    fs::path dir;
};

// Picks the setter from the type held by the variant. The branches are resolved at compile time,
// one instantiation per alternative. decay_t is needed because decltype(v) is a const reference,
// which would match none of the three types, and nothing would be written.
void Write(KeyValueStore& store, const std::string& key, const Written& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
            if constexpr (std::is_same_v<T, int>) store.SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
        },
        value);
}

// Reads `key` through every getter: the one of the written type gives the value back bit for bit,
// the others give their default. The defaults are values no table entry uses.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Written& value) {
    // get_if gives null for a type that is not held, so exactly one of the three pointers is set,
    // and the expectations below fall back to the getter's default for the other two. For a stored
    // int 5, GetInt must give 5, GetString "fallback" and GetFloat 7.5.
    const auto* s = std::get_if<std::string>(&value);
    const auto* i = std::get_if<int>(&value);
    const auto* f = std::get_if<float>(&value);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.FindString(key), s ? std::optional<std::string>(*s) : std::nullopt);
    EXPECT_EQ(store.GetString(key, "fallback"), s ? *s : "fallback");
    EXPECT_EQ(store.GetInt(key, 777), i ? *i : 777);
    // Comparing bits catches what == hides: -0.0f equals 0.0f, but their patterns are 0x80000000
    // and 0x00000000, so a lost sign would pass a plain float comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 7.5f)),
              std::bit_cast<std::uint32_t>(f ? *f : 7.5f))
        << "as float: " << store.GetFloat(key, 7.5f);
}

void ExpectMissing(const KeyValueStore& store, const std::string& key) {
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.FindString(key), std::nullopt);
    EXPECT_EQ(store.GetString(key, "fallback"), "fallback");
    // Without a default a missing key reads as an empty string, just like a stored empty one;
    // HasKey and FindString are what tell the two apart.
    EXPECT_EQ(store.GetString(key), "");
    EXPECT_EQ(store.GetInt(key, 777), 777);
    EXPECT_EQ(store.GetFloat(key, 7.5f), 7.5f);
}

TEST_F(KeyValueStoreTest, ValuesKeepValueAndTypeAcrossReopen) {
    struct Case {
        std::string key;
        Written value;
    };
    // These values are the ones likely to change in storage: text that looks like a number, a
    // float with no fraction, integer and float limits, and an empty key. The inner nul case
    // passes its length 3 explicitly, since the constructor would otherwise stop after "a".
    const std::vector<Case> cases = {
        {"empty string", std::string()},
        {"plain", std::string("crumb")},
        {"unicode", std::string("Crème brûlée, 饼干 🍪, печенье")},
        {"inner nul", std::string("a\0b", 3)},
        {"digits stay text", std::string("42")},
        {"long", std::string(200000, 'x')},
        {"zero", 0},
        {"minus one", -1},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"whole float stays float", 3.0f},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"", 5},
        {"ключ 鍵", std::string("value of a unicode key")},
    };
    const fs::path file = dir / "prefs.db";
    {
        KeyValueStore store(file);
        // All keys are written before the first is read, so a write that disturbs another key
        // shows up as well.
        for (const Case& c : cases)
            Write(store, c.key, c.value);
        for (const Case& c : cases) {
            SCOPED_TRACE("open store, key \"" + c.key + "\"");
            ExpectHolds(store, c.key, c.value);
        }
    }
    // The first store went out of scope above, so these values come from the file and not from an
    // open connection.
    KeyValueStore reopened(file);
    for (const Case& c : cases) {
        SCOPED_TRACE("reopened store, key \"" + c.key + "\"");
        ExpectHolds(reopened, c.key, c.value);
    }
    ExpectMissing(reopened, "never written");
}

TEST_F(KeyValueStoreTest, OverwriteReplacesValueAndType) {
    // Neighbouring steps differ in type, and together they cover all six changes between string,
    // int and float: int to string, string to float, float to string, string to int, int to float,
    // float to int.
    const std::vector<Written> steps = {1, std::string("one"), 1.5f, std::string(), -7, 0.0f, 8};
    KeyValueStore store(dir / "prefs.db");
    for (const Written& value : steps) {
        // value refers to an element inside the vector, so the pointer difference is its index.
        SCOPED_TRACE("after writing step " + std::to_string(&value - steps.data()));
        Write(store, "k", value);
        ExpectHolds(store, "k", value);
    }
    // A default string_view has no data pointer; it is still an empty string, not a missing value.
    store.SetString("k", std::string_view());
    // The key held the int 8 before this write, so a skipped write would still show up as an int.
    ExpectHolds(store, "k", std::string());
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    const fs::path file = dir / "prefs.db";
    {
        KeyValueStore store(file);
        store.SetString("a", "x");
        store.SetInt("b", 2);
        store.SetFloat("c", 2.5f);
        store.DeleteKey("b");
        // Deleting an absent key is accepted: a throw here would fail the test.
        store.DeleteKey("no such key");
        ExpectMissing(store, "b");
        ExpectHolds(store, "a", std::string("x"));
        ExpectHolds(store, "c", 2.5f);
    }
    {
        // The second opening checks that the single deletion reached the file, then empties the
        // store; the third checks that the emptying did too.
        KeyValueStore store(file);
        ExpectMissing(store, "b");
        ExpectHolds(store, "a", std::string("x"));
        store.DeleteAll();
        for (const char* key : {"a", "b", "c"})
            ExpectMissing(store, key);
    }
    KeyValueStore store(file);
    for (const char* key : {"a", "b", "c"})
        ExpectMissing(store, key);
    // An emptied store must still take new writes, including for a key that was deleted earlier.
    store.SetInt("b", 3);
    ExpectHolds(store, "b", 3);
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeOpenedThrowsAndLogs) {
    const std::string notDatabase = std::string(R"({"music": true, "sound": 0.5})") + std::string(4096, '\n');
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a store tries to open it.
    std::ofstream(dir / "settings.json", std::ios::binary) << notDatabase;
    fs::create_directory(dir / "folder.db");
    struct Case {
        fs::path file;
        std::string reason;
    };
    // Each reason joins SQLite's message with the system's error text where there is one. The
    // first case also requires that opening by explicit path does not create the missing parent
    // folder, which is checked at the end.
    const std::vector<Case> cases = {
        {dir / "missing" / "prefs.db", "unable to open database file (No such file or directory)"},
        {dir / "folder.db", "unable to open database file (Is a directory)"},
        {dir / "settings.json", "file is not a database"},
        // Not even root can create a file there.
        {"/proc/prefs.db", "unable to open database file (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string expected = "cannot open store \"" + c.file.string() + "\": " + c.reason;
        // A new capture for each case, made before the store, keeps the count below to the entries
        // of that one attempt.
        LogCapture log;
        try {
            KeyValueStore store(c.file);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        // A failure is logged exactly once. This has to be an ASSERT, because the next lines index
        // the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, "[Store] " + expected);
    }
    // A file that is not ours is left as it was.
    std::ifstream in(dir / "settings.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), notDatabase);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(KeyValueStoreTest, RefusedWriteThrowsLogsAndKeepsPreviousValues) {
    const fs::path file = dir / "prefs.db";
    // The short busy timeout keeps the test quick, as each of the five writes refused by the lock
    // waits it out: about 100 ms in total.
    KeyValueStore store(file, std::chrono::milliseconds(20));
    store.SetInt("k", 1);
    store.SetFloat("f", 1.5f);

    // Another connection holding the write lock makes every write wait out the busy timeout and fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would defer it until the first write,
    // and the store's writes would succeed. Reads through the store still work meanwhile, which
    // the checks in the loop depend on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const std::string where = " store \"" + file.string() + "\": ";
    struct Case {
        std::function<void()> write;
        std::string message;
    };
    // The lambdas run later, in the loop, while the other connection holds its lock. The NaN case
    // expects its own message and not the lock's, so the value has to be refused before the lock
    // matters.
    const std::vector<Case> cases = {
        {[&] { store.SetInt("k", 2); }, "cannot write \"k\" to" + where + "database is locked"},
        {[&] { store.SetString("k", "two"); }, "cannot write \"k\" to" + where + "database is locked"},
        {[&] { store.SetFloat("new", 2.0f); }, "cannot write \"new\" to" + where + "database is locked"},
        {[&] { store.DeleteKey("k"); }, "cannot delete \"k\" from" + where + "database is locked"},
        {[&] { store.DeleteAll(); }, "cannot delete all keys from" + where + "database is locked"},
        {[&] { store.SetFloat("f", std::nanf("")); },
         "cannot write \"f\" to" + where + "NaN is not a storable value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        try {
            c.write();
            ADD_FAILURE() << "write accepted";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, "[Store] " + c.message);
        // Checked after each refusal, so a partly applied write or delete is pinned to the call
        // that caused it.
        ExpectHolds(store, "k", 1);
        ExpectHolds(store, "f", 1.5f);
        ExpectMissing(store, "new");
    }

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same store object works again once the lock is gone, so earlier refusals must not leave
    // it stuck.
    store.SetInt("k", 2);
    ExpectHolds(store, "k", 2);
}

TEST_F(KeyValueStoreTest, DefaultStoreOpensInUserDataOrChosenFolder) {
    // The test does not create this nested folder; it has to come into being through the calls
    // below before the database file can be opened.
    const fs::path user = dir / "user" / "data";
    UserData::SetFolder(user);
    KeyValueStore::SetDefaultFolder({});
    KeyValueStore::Default().SetInt("x", 1);
    EXPECT_EQ(KeyValueStore::Default().File(), user / "prefs.db");
    {
        // A second store on the same file sees the value while the default one may still be open.
        KeyValueStore direct(user / "prefs.db");
        ExpectHolds(direct, "x", 1);
    }

    // Changing the folder makes the next Default() call use another file, so x is not visible
    // there. Switching back further down finds x again and not y, which shows that the two files
    // stay separate.
    KeyValueStore::SetDefaultFolder(dir);
    EXPECT_EQ(KeyValueStore::Default().File(), dir / "prefs.db");
    ExpectMissing(KeyValueStore::Default(), "x");
    KeyValueStore::Default().SetInt("y", 2);

    KeyValueStore::SetDefaultFolder({});
    ExpectHolds(KeyValueStore::Default(), "x", 1);
    ExpectMissing(KeyValueStore::Default(), "y");
}

TEST_F(KeyValueStoreTest, AScratchStoreHoldsItsFileAloneAndStillKeepsWhatItWrote) {
    const fs::path file = dir / "prefs.db";
    {
        KeyValueStore scratch(file, std::chrono::milliseconds(0), KeyValueStore::Durability::Scratch);
        scratch.SetInt("x", 1);
        {
            // The inner scope ends the transaction object right after its commit, before the store
            // is used for anything else.
            KeyValueStore::Transaction t(scratch);
            scratch.SetString("y", "two");
            t.Commit();
        }
        LogCapture log;
        // With a zero timeout the second opening fails at once instead of waiting for the scratch
        // store to let go of the file.
        EXPECT_THROW(KeyValueStore(file, std::chrono::milliseconds(0)), StoreError);
        scratch.Checkpoint();
        scratch.Backup(dir / "copy.db");
    }
    // The scratch store is closed by now, so its file can be opened again. The original and the
    // backup must both hold the plain write and the one made in the transaction.
    for (const fs::path& f : {file, dir / "copy.db"}) {
        SCOPED_TRACE(f.string());
        KeyValueStore reopened(f);
        ExpectHolds(reopened, "x", 1);
        ExpectHolds(reopened, "y", std::string("two"));
    }
}

TEST_F(KeyValueStoreTest, ATemporaryStoreIsTheDefaultWhileItLivesAndAScratchOneIsHeldAlone) {
    KeyValueStore::SetDefaultFolder(dir);
    for (const auto durability : {KeyValueStore::Durability::Kept, KeyValueStore::Durability::Scratch}) {
        const bool scratch = durability == KeyValueStore::Durability::Scratch;
        SCOPED_TRACE(scratch ? "scratch" : "kept");
        // Declared outside the inner scope so the path can still be checked after the temporary
        // store is gone.
        fs::path folder;
        {
            TemporaryStore store(durability);
            folder = store.Folder();
            KeyValueStore::Default().SetInt("x", 1);
            EXPECT_EQ(KeyValueStore::Default().File(), folder / "prefs.db");
            LogCapture log;
            // The optional lets the constructor run inside the try while its outcome stays
            // readable afterwards. Being declared after the temporary store, it is also destroyed
            // first, so the second connection closes before the folder is removed.
            std::optional<KeyValueStore> other;
            try {
                other.emplace(folder / "prefs.db", std::chrono::milliseconds(0));
            } catch (const StoreError&) {
            }
            // A kept store shares its file with a second connection, while a scratch one refuses
            // it.
            EXPECT_EQ(other.has_value(), !scratch);
            if (other) ExpectHolds(*other, "x", 1);
        }
        // The end of the scope removes the folder and puts back the default folder chosen before,
        // where x was never written.
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(KeyValueStore::Default().File(), dir / "prefs.db");
        ExpectMissing(KeyValueStore::Default(), "x");
    }
    // The folder's own store is shared as before.
    KeyValueStore::Default().SetInt("z", 3);
    KeyValueStore other(dir / "prefs.db", std::chrono::milliseconds(0));
    ExpectHolds(other, "z", 3);
}

// Child and parent build keys through the same function, so the parent can look up a write from
// its number alone: 7 gives "key7".
std::string LoopKey(int i) {
    return "key" + std::to_string(i);
}

TEST_F(KeyValueStoreTest, EveryReturnedWriteSurvivesAKill) {
    const fs::path file = dir / "prefs.db";
    constexpr int kKillAfter = 300;
    // The pipe holds at most 16384 reports, so the child blocks long before the bound while the parent
    // reads: it is always inside the loop when killed.
    constexpr int kLoopBound = 100000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The fork comes before any store is opened in this test, as an SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        try {
            KeyValueStore store(file);
            for (int i = 0; i < kLoopBound; ++i) {
                store.SetInt(LoopKey(i), i);
                // The number is sent after SetInt has returned, so a report in the pipe proves
                // that write was complete from the caller's view. _exit ends the child without
                // running the test framework's or the fixture's cleanup, which belongs to the
                // parent.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    // The parent must close its own copy of the write end, or the read loop would never see end of
    // file after the child dies.
    close(fds[1]);

    // Reports arrive as whole ints (writes up to PIPE_BUF are atomic); everything read, including what
    // was still in the pipe after the kill, counts as returned.
    std::vector<int> reported;
    bool killed = false;
    int value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
        reported.push_back(value);
        // The 300th report, value 299, triggers the kill once; the loop then goes on draining the
        // pipe until it is empty and closed.
        if (!killed && reported.size() == kKillAfter) {
            ASSERT_EQ(kill(child, SIGKILL), 0);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out a child that ended by itself, with 2 for an exception, 3 for a failed report or 0
    // for a finished loop.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child was not killed; exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_GE(reported.size(), static_cast<std::size_t>(kKillAfter));

    KeyValueStore store(file);
    // Reports must be 0, 1, 2 and so on without gaps, and each must be found in the store. The
    // default -1 is no loop value, so a lost write cannot pass. A write cut off before its report
    // is not checked, since either result is allowed.
    for (std::size_t i = 0; i < reported.size(); ++i) {
        ASSERT_EQ(reported[i], static_cast<int>(i));
        ASSERT_EQ(store.GetInt(LoopKey(reported[i]), -1), reported[i]) << "lost write " << i;
    }
    store.SetInt("after recovery", 1);
    ExpectHolds(store, "after recovery", 1);
}

} // namespace
