// The default store against damaged files, read-only folders and a full disk: the best save there is
// opens, nothing damaged is deleted, and a transaction is kept whole or not at all.
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/StoreOpener.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace cw;
namespace fs = std::filesystem;

namespace {

// Each test gets a new folder of its own and makes it the default store's folder. Calling
// SetDefaultFolder(dir) again is how the tests reopen the store: bytes they change after that call
// are what the next DefaultRecovery() reports on, so the damage has to go in between the two.
class StoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cw-recovery-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and dir may be
        // taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        KeyValueStore::SetDefaultFolder(dir);
    }
    void TearDown() override {
        // The default store is moved off the folder before the folder is deleted. The error_code
        // overload keeps a failed removal from throwing out of the teardown.
        KeyValueStore::SetDefaultFolder({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path File() const { return dir / StoreOpener::kFile; }
    // rfind with position 0 tests for the prefix alone. The .db check leaves out files kept beside
    // a database under another extension. The order of the result is unspecified, so tests use its
    // size, or its one element.
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(StoreOpener::kDamaged, 0) == 0 &&
                e.path().extension() == ".db")
                out.push_back(e.path());
        return out;
    }
    // A store with a few values, checkpointed so the file holds them all, and its last good copy.
    void SaveWithCopy() {
        // The level tells which file was opened: 12 comes from the copy, 13 from the main file,
        // and a missing key means a new store.
        KeyValueStore::Default().SetInt("level", 12);
        KeyValueStore::Default().SetString("name", "baker");
        ASSERT_TRUE(KeyValueStore::BackupDefault());
        KeyValueStore::Default().SetInt("level", 13); // after the copy: lost with the damage
        KeyValueStore::Default().Checkpoint();
        KeyValueStore::SetDefaultFolder(dir);
    }

    fs::path dir;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening with in and out together keeps the old contents, where out alone would empty the file.
// The bytes at the position are replaced and the rest stays as it was.
void Overwrite(const fs::path& p, size_t at, const std::string& bytes) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The three kinds reach different depths: the first destroys SQLite's header, the second leaves
// one whole page of 4096 bytes and 100 bytes of the next, and the third is a sound database whose
// prefs table has other columns, which shows only when the table itself is looked at.
const std::vector<Damage> kDamage = {
    {"header overwritten", [](const fs::path& f) { Overwrite(f, 0, "not a database at all!"); }},
    {"cut off after its first page", [](const fs::path& f) { fs::resize_file(f, 4096 + 100); }},
    {"a table of another shape",
     [](const fs::path& f) {
         // sqlite3_open creates a missing file, so deleting the old one first leaves a database
         // with nothing in it but the odd table.
         fs::remove(f);
         KeyValueStore::SetDefaultFolder(f.parent_path());
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (a, b)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(StoreRecoveryTest, ADamagedStoreIsKeptAsideAndTheLastGoodCopyTakesItsPlace) {
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.name);
        // Without emptying the folder, the file set aside by the case before would be counted
        // again and Damaged() would return two.
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        KeyValueStore::SetDefaultFolder(dir);
        SaveWithCopy();
        d.apply(File());
        // The bytes are read before DefaultRecovery(), which opens the store and moves this file
        // aside.
        const std::string damagedBytes = ReadAll(File());
        LogCapture log;
        EXPECT_EQ(KeyValueStore::DefaultRecovery(), KeyValueStore::Recovery::Restored);
        EXPECT_EQ(KeyValueStore::Default().GetInt("level"), 12);
        EXPECT_EQ(KeyValueStore::Default().GetString("name"), "baker");
        const auto aside = Damaged();
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
        EXPECT_TRUE(ReadAll(aside[0]) == damagedBytes) << "the damaged file was changed";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged; it is kept as"));
        // The restored store works as any other.
        KeyValueStore::Default().SetInt("level", 14);
        // Reopening once more shows that the restored file is sound on disk: no recovery is
        // reported and the new level 14 is read back.
        KeyValueStore::SetDefaultFolder(dir);
        EXPECT_EQ(KeyValueStore::DefaultRecovery(), KeyValueStore::Recovery::None);
        EXPECT_EQ(KeyValueStore::Default().GetInt("level"), 14);
    }
}

TEST_F(StoreRecoveryTest, WithoutACopyADamagedStoreStartsAfreshAndIsStillKept) {
    KeyValueStore::Default().SetInt("level", 12);
    KeyValueStore::Default().Checkpoint();
    KeyValueStore::SetDefaultFolder(dir);
    // The 23 bytes cover the whole 16-byte string that begins each SQLite file.
    Overwrite(File(), 0, "garbage garbage garbage");
    EXPECT_EQ(KeyValueStore::DefaultRecovery(), KeyValueStore::Recovery::StartedAfresh);
    EXPECT_FALSE(KeyValueStore::Default().HasKey("level"));
    EXPECT_EQ(Damaged().size(), 1u);
    // A second damage keeps the first file too.
    KeyValueStore::Default().SetInt("level", 1);
    KeyValueStore::Default().Checkpoint();
    KeyValueStore::SetDefaultFolder(dir);
    Overwrite(File(), 0, "garbage again, garbage again");
    // The file set aside first is still in the folder, so the second one needs a name of its own;
    // the count of 2 fails if it replaced the first.
    EXPECT_EQ(KeyValueStore::DefaultRecovery(), KeyValueStore::Recovery::StartedAfresh);
    EXPECT_EQ(Damaged().size(), 2u);
}

// The save of a folder that cannot be written is read whole, its log included; changes last the
// session and never reach the folder.
TEST_F(StoreRecoveryTest, AReadOnlyFolderReadsTheSaveAndKeepsNothing) {
    KeyValueStore::Default().SetInt("level", 12); // still in the write-ahead log
    const std::string before = ReadAll(File());
    // The false argument stands for a folder that cannot be written; the test changes no real
    // permissions.
    KeyValueStore::SetDefaultFolder(dir, false);
    EXPECT_EQ(KeyValueStore::DefaultRecovery(), KeyValueStore::Recovery::NotKept);
    EXPECT_EQ(KeyValueStore::Default().GetInt("level"), 12);
    KeyValueStore::Default().SetInt("level", 13);
    EXPECT_EQ(KeyValueStore::Default().GetInt("level"), 13);
    EXPECT_FALSE(KeyValueStore::BackupDefault());
    EXPECT_FALSE(fs::exists(dir / StoreOpener::kLastGood));
    EXPECT_NE(KeyValueStore::Default().File().parent_path(), dir);
    KeyValueStore::SetDefaultFolder(dir);
    // The 13 went to the session's own file in another folder, so the save still says 12 when its
    // folder is opened for writing again.
    EXPECT_EQ(KeyValueStore::Default().GetInt("level"), 12);
}

// A disk that fills up half-way through a transaction leaves every key as it was.
TEST_F(StoreRecoveryTest, ATransactionOnAFullDiskKeepsNothingOfItself) {
    KeyValueStore& store = KeyValueStore::Default();
    store.SetInt("coins", 5);
    store.SetString("records", "old");
    store.LimitPages(8);
    LogCapture log;
    // The block accepts the throw from SetString or from Commit. Either way the transaction is
    // destroyed while the exception leaves the block, so the checks below see the store after the
    // undo. The value of 64 KiB needs 16 pages of 4096 bytes, twice the limit.
    EXPECT_THROW(
        {
            KeyValueStore::Transaction t(store);
            store.SetInt("coins", 7);
            store.SetString("records", std::string(64 * 1024, 'x')); // past the limit
            t.Commit();
        },
        StoreError);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("records"), "old");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database or disk is full"));
    {
        // The limit still holds here, but these short values fit, so a failed transaction must
        // leave the store ready for the next.
        KeyValueStore::Transaction t(store);
        store.SetInt("coins", 9);
        store.SetString("records", "new");
        t.Commit();
    }
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_EQ(store.GetString("records"), "new");
}

// The inner transaction ends at its brace without a Commit, which spoils the outer one as well:
// outer.Commit() has to throw and the key goes back to 1, not 2.
TEST_F(StoreRecoveryTest, AnUncommittedInnerTransactionUndoesTheOuterOne) {
    KeyValueStore& store = KeyValueStore::Default();
    store.SetInt("a", 1);
    EXPECT_THROW(
        {
            KeyValueStore::Transaction outer(store);
            store.SetInt("a", 2);
            { KeyValueStore::Transaction inner(store); }
            outer.Commit();
        },
        StoreError);
    EXPECT_EQ(store.GetInt("a"), 1);
}

} // namespace
