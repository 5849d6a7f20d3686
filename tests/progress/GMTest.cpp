/*
 * Runs static commands that change the player's record, then compares the live record and the
 * store behind it with expected numbers. The fixture's Start makes the record, so it comes before
 * the commands. Both views are read because they can disagree: a command may change what is stored
 * while a value taken at start stays as it was.
 */
#include "progress/PlayerDataFixture.hpp"

#include "foundations/PlayerPrefsAES.hpp"
#include "progress/GM.hpp"
#include "progress/InitialPlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace cw;
using namespace cw::test;

namespace {
class GMTest : public PlayerDataFixture {};
} // namespace

TEST_F(GMTest, UnlockCommandsWriteTheOpenedLevel) {
    GameData& d = Start();
    d.SaveOpendedLevel(5);
    struct Row {
        const char* what;
        std::function<void()> run;
        int opened;
    };
    // The rows share one record and run in order, so a row can build on the one before: the third
    // adds 10 to the 29 left by the second and gives 39.
    const Row rows[] = {
        {"UnLock9Level", &GM::UnLock9Level, 9},          {"UnLock29Level", &GM::UnLock29Level, 29},
        {"UnLockAdd10Level", &GM::UnLockAdd10Level, 39}, {"UnLock100Level", &GM::UnLock100Level, 100},
        {"UnLockAllLevel", &GM::UnLockAllLevel, 400},
    };
    for (const Row& row : rows) {
        row.run();
        EXPECT_EQ(d.GetOpendedLevel(), row.opened) << row.what;
    }
    // The star tables follow at the next start, not at once.
    EXPECT_EQ(d.openLv, 5);
}

TEST_F(GMTest, ItemAndStarCheats) {
    GameData& d = Start();
    d.ChangeItem(RewardType::PlayCoin, 7);
    GM::ChangeItem();
    // The command adds to the balance instead of replacing it: 7 + 100000 = 100007.
    EXPECT_EQ(d.PlayerCoin(), 100007);
    EXPECT_EQ(d.GetItemAmount(RewardType::Coupon), 1000);
    d.SaveOpendedLevel(3);
    GM::ChangeStar();
    // With level 3 opened, levels 1 and 2 count as passed, so level 3 stays at 0.
    EXPECT_EQ(d.GetLevelStar(1), 3);
    EXPECT_EQ(d.GetLevelStar(2), 3);
    EXPECT_EQ(d.GetLevelStar(3), 0);
}

TEST_F(GMTest, ClearingTheStoreStartsOverAtLevelOne) {
    {
        GameData& d = Start();
        d.SaveOpendedLevel(12);
        d.ChangeItem(RewardType::PlayCoin, 50);
        KeyValueStore::Default().SetInt("music_on", 0);
        GM::ClearAllPlayerPrefs();
        EXPECT_FALSE(KeyValueStore::Default().HasKey("music_on"));
        EXPECT_EQ(PlayerPrefsAES::GetInt("openedLv"), 1);
    }
    GameData& d = Restart();
    EXPECT_EQ(d.GetOpendedLevel(), 1);
    EXPECT_EQ(d.PlayerCoin(), 0);
}

TEST_F(GMTest, SoundSwitchesStartOnButAChoiceIsKept) {
    Start();
    KeyValueStore& store = KeyValueStore::Default();
    GameObject::Create("Prefs")->AddComponent<InitialPlayerPrefs>();
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(store.GetInt("music_on", -1), 1);
    EXPECT_EQ(store.GetInt("sound_on", -1), 1);
    store.SetInt("music_on", 0);
    store.DeleteKey("sound_on");
    GameObject::Create("Prefs")->AddComponent<InitialPlayerPrefs>();
    EXPECT_EQ(store.GetInt("music_on", -1), 0);
    EXPECT_EQ(store.GetInt("sound_on", -1), 1);
}
