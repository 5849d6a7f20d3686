/*
 * Checks what the player's record keeps, computes and announces: levels, stars, items, rewards,
 * products and timers. Tests change the record through its own methods, then read it back live,
 * straight from the store, or after a restart that rebuilds the star tables from what was saved.
 * Events are observed with a counter or a connected handler, so a test can tell a change from a
 * call that did nothing. The damage tests write broken text into the store before a start and
 * check how little of the record is lost.
 */
#include "progress/PlayerDataFixture.hpp"

#include "foundations/MD5Util.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "progress/EventManager.hpp"
#include "progress/RewardList.hpp"

#include "board/LevelLoader.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/json/JArray.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

class GameDataTest : public PlayerDataFixture {
protected:
    // Counts the raises of an event while the test runs.
    struct Counter {
        // The listener captures this object, so a Counter must stay where it was built and must
        // not outlive the event it refers to.
        explicit Counter(const ClientEvent& e) : evt(e) {
            listener = ClientEventListener([this](const ClientEvent&, const EventArgs&) { ++count; });
            evt.Register(listener);
        }
        ~Counter() { evt.Remove(listener); }
        const ClientEvent& evt;
        ClientEventListener listener;
        int count = 0;
    };
};

std::vector<int> Stars(const GameData& d) {
    std::vector<int> stars;
    for (const LevelStar& g : d.StarList)
        stars.push_back(g.StarNum);
    return stars;
}

} // namespace

TEST_F(GameDataTest, FreshInstallStartsAtLevelOneWithNothing) {
    GameData& d = Start();
    EXPECT_EQ(d.GetOpendedLevel(), 1);
    EXPECT_EQ(d.openLv, 1);
    for (RewardType type : kRewardTypes)
        EXPECT_EQ(d.GetItemAmount(type), 0) << RewardTypeName(type);
    EXPECT_EQ(d.TotalStar, 0);
    EXPECT_TRUE(d.NeedStarList.empty());
    // Each group holds its first level, last level and stars. Groups run in tens, but the last may
    // be shorter, here 21 to 25.
    EXPECT_EQ(d.StarList, (std::vector<LevelStar>{{1, 10, 0}, {11, 20, 0}, {21, 25, 0}}));
    EXPECT_EQ(d.LuckyTurnNum(), 0);
    EXPECT_EQ(d.ReceiveStar(), 0);
    EXPECT_EQ(d.StartPackNum(), 0);
    EXPECT_EQ(d.GetLevelScore(1), 0);
    EXPECT_EQ(d.GetLevelStar(1), 0);
    // Nothing is written merely by starting.
    EXPECT_FALSE(KeyValueStore::Default().HasKey(MD5Util::GetMD5("levelData")));
}

TEST_F(GameDataTest, EverythingSurvivesARestart) {
    {
        GameData& d = Start();
        d.SaveLevelStatistics(1, 1200, 3);
        d.SaveLevelStatistics(2, 800, 1);
        d.SaveLevelStatistics(12, 500, 2);
        d.SaveOpendedLevel(13);
        d.ChangeItem(RewardType::PlayCoin, 250);
        d.ChangeItem(RewardType::BeginRainbow, 2);
        d.SetLuckyTurnNum(4);
        d.SetReceiveStar(3);
        d.SetStartPackNum(1);
        // The help mark belongs to the loader's current level, so the loader is set to 7 before
        // the mark is saved; after the restart 7 reads as shown and 8 does not.
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>()->level = 7;
        d.SaveHelpShow();
        // Written at once: the store holds the values before anything else happens.
        EXPECT_EQ(PlayerPrefsAES::GetInt("PlayCoin"), 250);
        EXPECT_EQ(PlayerPrefsAES::GetInt("openedLv"), 13);
    }
    GameData& d = Restart();
    EXPECT_EQ(d.GetOpendedLevel(), 13);
    EXPECT_EQ(d.GetLevelScore(1), 1200);
    EXPECT_EQ(d.GetLevelStar(1), 3);
    EXPECT_EQ(d.GetLevelStar(2), 1);
    EXPECT_EQ(d.GetLevelStar(12), 2);
    EXPECT_EQ(d.PlayerCoin(), 250);
    EXPECT_EQ(d.GetItemAmount(RewardType::BeginRainbow), 2);
    EXPECT_EQ(d.LuckyTurnNum(), 4);
    EXPECT_EQ(d.ReceiveStar(), 3);
    EXPECT_EQ(d.StartPackNum(), 1);
    // Stars of levels 1..12 count; every passed level short of three stars is listed.
    EXPECT_EQ(d.TotalStar, 6);
    EXPECT_EQ(d.NoReceiveStar(), 3);
    // Levels 1 and 2 fall in the first group, 3 + 1 = 4; level 12 falls in the second with 2.
    EXPECT_EQ(Stars(d), (std::vector<int>{4, 2, 0}));
    // Levels 1 to 12 lie below the opened 13 and only level 1 has three stars, which leaves 11.
    // Levels never played, such as 5, are listed with 0.
    EXPECT_EQ(d.NeedStarList.size(), 11u);
    EXPECT_EQ(d.NeedStarList.at(2), (std::array<int, 2>{2, 1}));
    EXPECT_EQ(d.NeedStarList.at(12), (std::array<int, 2>{12, 2}));
    EXPECT_EQ(d.NeedStarList.at(5), (std::array<int, 2>{5, 0}));
    EXPECT_FALSE(d.NeedStarList.contains(1));
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    loader->level = 7;
    EXPECT_TRUE(d.GetHelpShow());
    loader->level = 8;
    EXPECT_FALSE(d.GetHelpShow());
}

TEST_F(GameDataTest, AWorseReplayKeepsTheBestButStillRaisesTheEvent) {
    GameData& d = Start();
    d.SaveOpendedLevel(6);
    // Registered after the opened level is saved, so the count covers the two results only.
    Counter changed(EventManager::EventLevelChange);
    d.SaveLevelStatistics(5, 1000, 3);
    const int total = d.TotalStar;
    const std::vector<int> groups = Stars(d);
    d.SaveLevelStatistics(5, 900, 2);
    EXPECT_EQ(d.GetLevelScore(5), 1000);
    EXPECT_EQ(d.GetLevelStar(5), 3);
    EXPECT_EQ(d.TotalStar, total);
    EXPECT_EQ(Stars(d), groups);
    EXPECT_EQ(changed.count, 2);
    // A better score alone is kept without touching the stars.
    d.SaveLevelStatistics(5, 1500, 1);
    EXPECT_EQ(d.GetLevelScore(5), 1500);
    EXPECT_EQ(d.GetLevelStar(5), 3);
}

TEST_F(GameDataTest, ImprovingAResultMovesTheStarTables) {
    GameData& d = Start();
    std::vector<std::tuple<bool, int, int>> given; // isLimit, points, iscutfrom30
    // Holds the connection for the rest of the test, because the event is static and the handler
    // writes to a local vector.
    ScopedConnection listening = GameData::onAddAP.Connect(
        [&](bool isLimit, int point, bool cut) { given.emplace_back(isLimit, point, cut); });
    d.SaveLevelStatistics(14, 300, 1);
    EXPECT_EQ(d.TotalStar, 1);
    EXPECT_EQ(Stars(d), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(d.NeedStarList.at(14), (std::array<int, 2>{14, 1}));
    EXPECT_TRUE(given.empty());
    d.SaveLevelStatistics(14, 600, 3);
    // Only the gain is added: 1 star becoming 3 moves the total from 1 to 3, not to 4.
    EXPECT_EQ(d.TotalStar, 3);
    EXPECT_EQ(Stars(d), (std::vector<int>{0, 3, 0}));
    EXPECT_FALSE(d.NeedStarList.contains(14));
    // The first three-star result gives five points past the cap, once.
    EXPECT_EQ(given, (std::vector<std::tuple<bool, int, int>>{{false, 5, false}}));
    d.SaveLevelStatistics(14, 700, 3);
    EXPECT_EQ(given.size(), 1u);
}

TEST_F(GameDataTest, ChangeItemNeverGoesBelowZero) {
    GameData& d = Start();
    Counter coins(EventManager::EventCoinChanged);
    d.ChangeItem(RewardType::PlayCoin, 30);
    // 30 - 50 would be -20; the balance stops at 0, and since it did change, the event is raised a
    // second time.
    d.ChangeItem(RewardType::PlayCoin, -50);
    EXPECT_EQ(d.PlayerCoin(), 0);
    // The fallback of -1 shows that 0 was really written, not just assumed for a missing entry.
    EXPECT_EQ(PlayerPrefsAES::GetInt("PlayCoin", -1), 0);
    EXPECT_EQ(coins.count, 2);
    // A spend from nothing writes nothing and raises nothing.
    d.ChangeItem(RewardType::PlayCoin, -50);
    EXPECT_EQ(coins.count, 2);
    d.ChangeItem(RewardType::Coupon, -1);
    EXPECT_FALSE(KeyValueStore::Default().HasKey(MD5Util::GetMD5("Coupon")));
    // Other items raise no coin event.
    d.ChangeItem(RewardType::RowBreaker, 3);
    d.SaveRowBreaker(d.GetRowBreaker() - 1);
    EXPECT_EQ(d.GetRowBreaker(), 2);
    EXPECT_EQ(coins.count, 2);
    d.SavePlayerCoin(77);
    EXPECT_EQ(d.GetPlayerCoin(), 77);
    EXPECT_EQ(coins.count, 3);
}

TEST_F(GameDataTest, RewardListsCreditInOrderAndSkipUnknownKinds) {
    GameData& d = Start();
    const JToken list = JToken::OptParse(
        R"([{"itemId":8,"amount":100},{"itemId":42,"amount":5},{"itemId":2},{"itemId":8,"amount":-30}])");
    LogCapture log;
    RewardList::Credit(list);
    // 100 - 30 = 70. Taken the other way round, the -30 would stop at 0 and the result would be
    // 100, so this number also proves the order.
    EXPECT_EQ(d.PlayerCoin(), 70);
    EXPECT_EQ(d.GetColumnBreaker(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reward entry without a known itemId"));
    // Of four entries only the unknown 42 is dropped; the one without an amount stays in the list.
    EXPECT_EQ(RewardList::Read(list).size(), 3u);
}

TEST_F(GameDataTest, ProductsComeFromTheConfigureResource) {
    GameData& d = Start();
    EXPECT_EQ(d.ConfigureJson["LuckyCost"].OptInt(1), 2);
    const JArray gift = d.GetProduct(GameData::product_gift_1);
    ASSERT_EQ(gift.Count(), 2u);
    EXPECT_EQ(RewardList::Read(gift),
              (std::vector<RewardEntry>{{RewardType::RowBreaker, 2}, {RewardType::PlayCoin, 0}}));
    EXPECT_EQ(d.GetProduct("no_such_product").Count(), 0u);
    // The caller gets a copy: doubling what it shows leaves the table as configured.
    JArray gold = d.GetProduct(GameData::product_gold_1);
    gold[0]["amount"] = 1000;
    EXPECT_EQ(d.GetProduct(GameData::product_gold_1)[0]["amount"].OptInt(0), 500);
}

TEST_F(GameDataTest, MapAdIsReadyAtStartAndAfterTenMinutes) {
    WallClock::SetFixed(1'700'000'000);
    GameData& d = Start();
    EXPECT_TRUE(d.GetMapAdStatus());
    d.SetAdTime();
    // 599 seconds after SetAdTime, one short of ten minutes; at 600 the ad is ready again, so the
    // limit itself counts as passed.
    WallClock::SetFixed(1'700'000'599);
    EXPECT_FALSE(d.GetMapAdStatus());
    WallClock::SetFixed(1'700'000'600);
    EXPECT_TRUE(d.GetMapAdStatus());
    // The fixed time is held statically, so it is released here for the tests that follow.
    WallClock::UseSystem();
}

TEST_F(GameDataTest, SetLevelStarGivesThreeStarsBelowTheOpenedLevel) {
    {
        GameData& d = Start();
        // Level 2 already has a result: its star count must rise to three while its score of 450
        // stays.
        d.SaveLevelStatistics(2, 450, 1);
        d.SaveOpendedLevel(4);
        d.SetLevelStar();
        EXPECT_EQ(d.GetLevelStar(1), 3);
        EXPECT_EQ(d.GetLevelStar(3), 3);
        EXPECT_EQ(d.GetLevelStar(4), 0);
        EXPECT_EQ(d.GetLevelScore(2), 450);
    }
    GameData& d = Restart();
    EXPECT_EQ(d.TotalStar, 9);
    EXPECT_TRUE(d.NeedStarList.empty());
}

// A damaged entry costs only itself: the rest of the record loads, and the damaged text is kept
// beside it so the first save after it cannot destroy the only copy.
TEST_F(GameDataTest, ADamagedEntryLosesNothingElse) {
    struct Row {
        const char* what;
        const char* key;
        bool rawCipher; // store the text as it is, not encrypted
        const char* text;
    };
    const Row rows[] = {
        {"level records that are not JSON", "levelData", false, R"({"lvNum1":{"lvScore":9)"},
        {"level records that are an array", "levelData", false, "[1,2,3]"},
        {"level records that cannot be decrypted", "levelData", true, "%%not-base64%%"},
        {"an item count that cannot be decrypted", "PlayCoin", true, "%%not-base64%%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one store; emptying it keeps the damage and the copies of one row out of
        // the next.
        KeyValueStore::Default().DeleteAll();
        {
            GameData& d = Start();
            // These calls do not go through SaveLevelResult, so the damaged entry falls back to 0
            // below instead of being restored from a last good copy.
            d.SaveLevelStatistics(3, 640, 2);
            d.SaveOpendedLevel(4);
            d.ChangeItem(RewardType::PlayCoin, 120);
            d.ChangeItem(RewardType::OvenBreaker, 2);
            d.SetLuckyTurnNum(5);
        }
        // The damage goes in between two sessions, so the next Start is the one that meets it.
        Stop();
        // Raw text is stored under the hashed key, where decryption will meet it. Other text is
        // encrypted properly, so it decrypts and fails only when its content is read as a JSON
        // object.
        if (row.rawCipher)
            KeyValueStore::Default().SetString(MD5Util::GetMD5(row.key), row.text);
        else
            PlayerPrefsAES::SetString(row.key, row.text);

        LogCapture log;
        GameData& d = Start();
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.key));
        const bool levelsDamaged = std::string(row.key) == "levelData";
        // Just the damaged entry reads as 0: damaged levels leave the 120 coins, a damaged coin
        // entry leaves the 2 stars of level 3.
        EXPECT_EQ(d.GetLevelStar(3), levelsDamaged ? 0 : 2);
        EXPECT_EQ(d.PlayerCoin(), levelsDamaged ? 120 : 0);
        EXPECT_EQ(d.GetOvenBreaker(), 2);
        EXPECT_EQ(d.GetOpendedLevel(), 4);
        EXPECT_EQ(d.LuckyTurnNum(), 5);

        // Saving over the damaged entry keeps the damaged text under "<key>.corrupt".
        d.SaveLevelStatistics(1, 100, 1);
        d.ChangeItem(RewardType::PlayCoin, 10);
        const std::string copy = std::string(row.key) + ".corrupt";
        // Read through the decrypting layer, even the raw text comes back as it was, so the copy
        // was encrypted anew when it was stored.
        EXPECT_EQ(PlayerPrefsAES::GetString(copy), row.text);
        Stop();
    }
}

TEST_F(GameDataTest, ADamagedLevelRecordCostsOnlyThatLevel) {
    // One good record, one that is not an object and one with 7 stars: level 3 is cut to 3, so the
    // total is 2 + 0 + 3 = 5.
    PlayerPrefsAES::SetString(
        "levelData", R"({"lvNum1":{"lvScore":500,"lvStar":2},"lvNum2":"oops","lvNum3":{"lvStar":7}})");
    PlayerPrefsAES::SetInt("openedLv", 4);
    GameData& d = Start();
    EXPECT_EQ(d.GetLevelStar(1), 2);
    EXPECT_EQ(d.GetLevelScore(1), 500);
    EXPECT_EQ(d.GetLevelStar(2), 0);
    // Stars beyond three cannot inflate the totals.
    EXPECT_EQ(d.GetLevelStar(3), 3);
    EXPECT_EQ(d.TotalStar, 5);
    d.SaveLevelStatistics(2, 50, 1);
    GameData& again = Restart();
    EXPECT_EQ(again.GetLevelStar(1), 2);
    EXPECT_EQ(again.GetLevelStar(2), 1);
    EXPECT_EQ(again.GetLevelScore(1), 500);
}

TEST_F(GameDataTest, ASecondPlayerDataDestroysItselfAndKeepsTheFirst) {
    GameData& d = Start();
    d.ChangeItem(RewardType::PlayCoin, 5);
    GameObject* second = GameObject::Create("GameData 2");
    second->AddComponent<GameData>();
    // Gives the second record a frame to remove itself; Ins must still be the first, with its 5
    // coins.
    clock->Frames(1);
    EXPECT_EQ(GameData::Ins(), &d);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 5);
}

TEST_F(GameDataTest, TheLevelLoaderStartsAtTheOpenedLevel) {
    GameData& d = Start();
    d.SaveOpendedLevel(7);
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    clock->Frames(1);
    EXPECT_EQ(loader->level, 7);
}
