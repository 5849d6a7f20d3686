// The player's record over a damaged store, a read-only folder and a full disk: what is kept, what
// comes back from the last good copy, and what the player is told.
#include "progress/PlayerDataFixture.hpp"

#include "foundations/MD5Util.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/store/StoreOpener.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace cw;
using namespace cw::test;

namespace {

class GameDataRecoveryTest : public PlayerDataFixture {
protected:
    std::filesystem::path StoreFolder() { return folder / "store"; }

    // Two levels won through the level-result path, which renews the last good copy.
    void PlayTwoLevels() {
        GameData& d = Start();
        d.ChangeItem(RewardType::PlayCoin, 100);
        // The arguments are level, score, stars, opened level and coins, as the checks below bear
        // out: the second call leaves level 2 with 900 points and 3 stars, level 3 opened and 2
        // coins more.
        ASSERT_TRUE(d.SaveLevelResult(1, 500, 2, 2, 0));
        ASSERT_TRUE(d.SaveLevelResult(2, 900, 3, 3, 2));
        Stop();
    }
    void ExpectTwoLevels(GameData& d) {
        EXPECT_EQ(d.GetOpendedLevel(), 3);
        EXPECT_EQ(d.GetLevelStar(1), 2);
        EXPECT_EQ(d.GetLevelStar(2), 3);
        EXPECT_EQ(d.GetLevelScore(2), 900);
        // 100 coins from ChangeItem plus 2 from the second level result.
        EXPECT_EQ(d.PlayerCoin(), 102);
    }
};

std::string Told(const std::string& key) {
    return "[GameData] telling the player: " + key;
}

int Count(const LogCapture& log, const std::string& message) {
    int n = 0;
    for (const LogEntry& e : log.Entries())
        n += e.message == message;
    return n;
}

TEST_F(GameDataRecoveryTest, OneFlippedByteInTheLevelRecordsComesBackFromTheLastGoodCopy) {
    PlayTwoLevels();
    std::string cipher = KeyValueStore::Default().GetString(MD5Util::GetMD5("levelData"));
    ASSERT_GT(cipher.size(), 10u);
    // Picks 'B' if the byte is already 'A' and 'A' otherwise, so the text is sure to change while
    // its length stays the same.
    cipher[cipher.size() / 2] = cipher[cipher.size() / 2] == 'A' ? 'B' : 'A';
    KeyValueStore::Default().SetString(MD5Util::GetMD5("levelData"), cipher);

    LogCapture log;
    GameData& d = Start();
    ExpectTwoLevels(d);
    EXPECT_TRUE(log.Contains(Told("Store_EntryRestored")));
    // The damaged text is kept, and the entry is whole again for the next start.
    EXPECT_TRUE(KeyValueStore::Default().HasKey(MD5Util::GetMD5("levelData.corrupt")));
    // A second capture holds only what the restart logs, so the notice from the first recovery
    // cannot be mistaken for a new one.
    LogCapture again;
    ExpectTwoLevels(Restart());
    EXPECT_FALSE(again.Contains(Told("Store_EntryRestored")));
}

TEST_F(GameDataRecoveryTest, ADamagedStoreFileStartsFromTheLastGoodCopyAndTellsThePlayer) {
    PlayTwoLevels();
    KeyValueStore::Default().Checkpoint();
    KeyValueStore::SetDefaultFolder(StoreFolder());
    {
        // Opening for both reading and writing keeps the rest of the file; only the first 24
        // bytes, which include SQLite's 16-byte header string, are overwritten.
        std::fstream f(StoreFolder() / StoreOpener::kFile, std::ios::in | std::ios::out | std::ios::binary);
        f.write("this is no longer SQLite", 24);
    }
    LogCapture log;
    ExpectTwoLevels(Start());
    EXPECT_TRUE(log.Contains(Told("Store_Restored")));
}

TEST_F(GameDataRecoveryTest, AFullDiskKeepsALevelResultWholeOrNotAtAllAndTellsThePlayerOnce) {
    GameData& d = Start();
    ASSERT_TRUE(d.SaveLevelResult(1, 500, 2, 2, 0));
    d.ChangeItem(RewardType::PlayCoin, 40);
    // Large enough level records no longer fit: the next result fails part-way.
    KeyValueStore::Default().LimitPages(6);
    LogCapture log;
    // Puts 58 records of 2000 characters, about 116,000 in all, straight into the table in memory,
    // so they burden the store only when the next result is saved.
    for (int level = 2; level < 60; ++level)
        d.levelData[GameData::LevelKey(level + 100)] = std::string(2000, 'r');
    EXPECT_FALSE(d.SaveLevelResult(2, 900, 3, 3, 2));
    EXPECT_FALSE(d.SaveLevelResult(3, 700, 1, 4, 0));
    // Two failed saves must give one notice, not two.
    EXPECT_EQ(Count(log, Told("Store_SaveFailed")), 1);
    Stop();
    KeyValueStore::SetDefaultFolder(StoreFolder());
    GameData& after = Start();
    EXPECT_EQ(after.GetOpendedLevel(), 2);
    EXPECT_EQ(after.GetLevelStar(1), 2);
    EXPECT_EQ(after.GetLevelStar(2), 0);
    // The failed result for level 2 carried 2 coins; 40 instead of 42 shows that none of it was
    // stored.
    EXPECT_EQ(after.PlayerCoin(), 40);
}

TEST_F(GameDataRecoveryTest, AReadOnlyFolderPlaysTheSaveAndSaysProgressWillNotBeKept) {
    PlayTwoLevels();
    KeyValueStore::SetDefaultFolder(StoreFolder(), false);
    LogCapture log;
    GameData& d = Start();
    ExpectTwoLevels(d);
    EXPECT_TRUE(log.Contains(Told("Store_NotKept")));
    // Success here means the result counts for this session: level 4 is open until Stop, and
    // reopening the folder for writing finds the two-level save unchanged.
    EXPECT_TRUE(d.SaveLevelResult(3, 100, 1, 4, 0));
    EXPECT_EQ(d.GetOpendedLevel(), 4);
    EXPECT_EQ(Count(log, Told("Store_SaveFailed")), 0);
    Stop();
    KeyValueStore::SetDefaultFolder(StoreFolder());
    ExpectTwoLevels(Start());
}

TEST(StoreNoticeTexts, EveryNoticeIsInEveryLanguage) {
    for (const char* lang : {"zh", "zht", "en"}) {
        std::ifstream in(std::string(CRUMBWISE_ASSET_DIR) + "/" + lang + "/PellowText.json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const char* key : {"Store_Restored", "Store_StartedAfresh", "Store_NotKept", "Store_SaveFailed",
                                "Store_EntryRestored"}) {
            SCOPED_TRACE(std::string(lang) + " " + key);
            // Stops before the lookup below, since indexing a const JSON object with a missing key
            // is undefined.
            ASSERT_TRUE(table.contains(key));
            EXPECT_FALSE(table[key].get<std::string>().empty());
        }
    }
}

} // namespace
