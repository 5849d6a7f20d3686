/*
 * Drives the map scene headlessly, from the level buttons and their popups to locks, chests,
 * boosters, scrolling and scenery. A test usually builds the record first with StartGame and
 * PassLevels, sets stored flags or the loader's level, and then calls OpenMap, since much of what
 * the map shows is decided as the scene loads. After that it acts through buttons, popups or the
 * back key and reads the scene's public fields. Virtual time moves by Frames or clock.Advance, so
 * animations and delayed popups need no real waiting. GameData, Configure, LevelLoader and
 * SafePrefs are the state shared between test and scene.
 */
#include "progress/GameFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/DailyRewards.hpp"
#include "progress/Constants.hpp"
#include "progress/EventManager.hpp"
#include "progress/FiveStarPopup.hpp"
#include "progress/GMPanel.hpp"
#include "progress/MapClick.hpp"
#include "progress/MapScene.hpp"
#include "progress/NeedStarPopup.hpp"
#include "progress/QuitPopup.hpp"
#include "progress/RewardType.hpp"
#include "progress/UILevelPopup.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "foundations/TimeUtil.hpp"

#include "client/BackKeyQuit.hpp"
#include "client/ClientConfig.hpp"
#include "client/PlatformReport.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"

#include "engine/core/WallClock.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class MapSceneTest : public GameFixture {
protected:
    // Valid only while a map is loaded: it dereferences the current instance without a check, so
    // OpenMap must come first.
    MapScene& Map() { return *MapScene::Ins(); }
    // The name hides the widget type inside these tests, which therefore write cw::Button when
    // they mean the type.
    UILevel* Button(int level) { return Map().LevelButton(level)->GetComponent<UILevel>(); }
};

TEST_F(MapSceneTest, ButtonsFollowTheLevelsWithTheirStatusAndStars) {
    StartGame(12);
    // Three passed levels open level 4, hence the CURRENT status on button 4 below.
    PassLevels(1, 3, 2);
    OpenMap();
    ASSERT_EQ(Map().LevelCount(), 12);
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(Button(level)->level, level);
    EXPECT_EQ(Button(3)->status, MAP_LEVEL_STATUS::OPENED);
    // Star images count from 0, so with two stars index 1 is the last gold one and index 2 is
    // grey.
    EXPECT_EQ(Button(3)->stars[1]->sprite, "Sprites/Map/star_gold");
    EXPECT_EQ(Button(3)->stars[2]->sprite, "Sprites/Map/star_grey");
    EXPECT_EQ(Button(4)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Button(5)->status, MAP_LEVEL_STATUS::LOCKED);
    EXPECT_FALSE(Button(5)->stars[0]->gameObject()->ActiveSelf());
    // The marker stands over the current level, in the levels' own container.
    EXPECT_EQ(Map().playerMarker->Parent(), Map().LevelButton(4)->Parent());
    // Each level climbs the map.
    for (int level = 2; level <= 12; ++level)
        EXPECT_GT(Map().LevelButton(level)->GetComponent<RectTransform>()->AnchoredPosition().y,
                  Map().LevelButton(level - 1)->GetComponent<RectTransform>()->AnchoredPosition().y);
}

// One count of stars in levels 1 to 30, with what the lock panel must show for it. The panel
// describes the first locked block, so unlocking levels 1 to 30 moves its texts and its bar on to
// levels 31 to 60.
struct LockCase {
    int starsInFirstBlock;
    bool firstBlockLocked;
    const char* lockLevels;
    const char* lockStars;
    float slider;
};

class BlockLocks : public MapSceneTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(BlockLocks, EightyFiveStarsOpenTheNextBlock) {
    const LockCase& c = GetParam();
    StartGame(60);
    // 28 levels with three stars, the rest of the block making up the count.
    PassLevels(1, 28, 3);
    // 28 * 3 = 84, so level 29 gets 0 stars or 1 and level 30 none. Passing level 30 also opens
    // level 31, which leaves the star count as the one thing that can hold it back.
    PassLevels(29, 29, c.starsInFirstBlock - 84);
    PassLevels(30, 30, 0);
    OpenMap();
    Text* tip = AddTip();
    EXPECT_EQ(Map().isLOCK30Level[0], c.firstBlockLocked);
    EXPECT_TRUE(Map().isLOCK30Level[1]); // levels 31 to 60 hold no stars
    ASSERT_TRUE(Map().cloudMask->ActiveSelf());
    EXPECT_EQ(Map().lockLevelText->text, c.lockLevels);
    EXPECT_EQ(Map().lockStarText->text, c.lockStars);
    // The text counts up to the 85 stars needed, the bar up to the 90 a block can hold, so 84
    // stars read "84/85" but fill the bar to 84/90.
    EXPECT_FLOAT_EQ(Map().lockSlider->Value(), c.slider);
    // Level 31 is the opened level, yet behind a short block it cannot be played.
    Button(31)->OnClick();
    Frames(1);
    if (c.firstBlockLocked) {
        EXPECT_EQ(tip->text, LocalizedUtil::t(LString::Level_Need_More_Star));
        EXPECT_FALSE(UILevel::nowLevelPopup);
    } else {
        EXPECT_TRUE(UILevel::nowLevelPopup);
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, BlockLocks,
                         ::testing::Values(LockCase{84, true, "LV1-LV30", "84/85", 84.0f / 90},
                                           LockCase{85, false, "LV31-LV60", "0/85", 0}),
                         [](const auto& info) {
                             return "Stars" + std::to_string(info.param.starsInFirstBlock);
                         });

TEST_F(MapSceneTest, TheMapCannotScrollPastTheFirstLockedBlock) {
    StartGame(60);
    OpenMap();
    ASSERT_TRUE(Map().isLOCK30Level[0]);
    // Asks for a position far beyond the end, as MapY gets smaller the higher the map is scrolled.
    // The value accepted is tied to level 30, the last one of the locked block.
    Map().SetMapY(-1e6f);
    Frames(1);
    const float b = Map().LevelButton(30)->GetComponent<RectTransform>()->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(Map().MapY(), Map().content->sizeDelta.y / 28 - b);
}

// autoPopup is the level waiting to be opened when the map loads; ratingPrompt tells whether the
// rating prompt is expected in place of that level's popup.
struct AutoOpenCase {
    int autoPopup;
    bool reviewed;
    bool ratingPrompt;
};

class AutoOpen : public MapSceneTest, public ::testing::WithParamInterface<AutoOpenCase> {};

TEST_P(AutoOpen, TheRatingPromptComesAtTwentyAndEveryFiftyLevels) {
    const AutoOpenCase& c = GetParam();
    StartGame(100);
    // Opens exactly the level the popup is set for. This, the review flag and autoPopup must all
    // be in place before the scene loads.
    PassLevels(1, c.autoPopup - 1, 3);
    SafePrefs::SetBool("test", "hadAlreadyReview", c.reviewed);
    Configure::instance()->autoPopup = c.autoPopup;
    OpenMap();
    EXPECT_FALSE(UILevel::nowLevelPopup);
    // Nothing opens at once. The delay is over within 0.6 s, and then exactly one of the two
    // popups is there.
    clock.Advance(0.6);
    EXPECT_EQ(static_cast<bool>(Map().ratingPopup->insPopup), c.ratingPrompt);
    EXPECT_EQ(static_cast<bool>(UILevel::nowLevelPopup), !c.ratingPrompt);
    // The rating prompt uses up the pending level and leaves 0, while the level popup leaves the
    // number in place.
    EXPECT_EQ(Configure::instance()->autoPopup, c.ratingPrompt ? 0 : c.autoPopup);
    if (!c.ratingPrompt) {
        EXPECT_EQ(LevelLoader::instance()->level, c.autoPopup);
    }
}

// 20 and 70, that is 20 + 50, bring the prompt unless the player has already reviewed; 21 and 45
// lie between and open the level popup.
INSTANTIATE_TEST_SUITE_P(ReviewLevels, AutoOpen,
                         ::testing::Values(AutoOpenCase{20, false, true}, AutoOpenCase{20, true, false},
                                           AutoOpenCase{70, false, true}, AutoOpenCase{70, true, false},
                                           AutoOpenCase{21, false, false}, AutoOpenCase{45, false, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.autoPopup) +
                                    (info.param.reviewed ? "Reviewed" : "NotReviewed");
                         });

// The lives as a test wants them, on the manager the game starts with.
ActionPointManager& SetLives(int points, bool infinite) {
    // Call this after StartGame with its second argument true, which creates the manager; the
    // pointer is used unchecked.
    ActionPointManager& lives = *ActionPointManager::Ins();
    lives._CurrrntAP = points;
    lives.isInfiniteAP = infinite;
    lives.RemainInfiniteTime = infinite ? 1800 : 0;
    // 100 s into the current period.
    lives._LastTime = TimeUtil::Timestamp() - 100;
    // A value other than 0, so that a restarted period shows as ModTime() going back to 0.
    lives.SetModTime(100);
    return lives;
}

// The points before and after one press of play. timerRestarted expects the running period to
// return to 0, and starts expects the change of scene to begin.
struct SpendCase {
    int before;
    bool infinite;
    int after;
    bool timerRestarted;
    bool starts;
};

class PlaySpends : public MapSceneTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(PlaySpends, FivePointsUnlessLivesAreUnlimited) {
    const SpendCase& c = GetParam();
    StartGame(12, true);
    ActionPointManager& lives = SetLives(c.before, c.infinite);
    OpenMap();
    Text* tip = AddTip();
    Button(1)->OnClick();
    UILevelPopup* popup = UILevelPopup::Current();
    ASSERT_NE(popup, nullptr);
    Frames(1);
    popup->OnPlayClick();
    EXPECT_EQ(lives.CurrentAP(), c.after);
    EXPECT_EQ(lives.ModTime() == 0, c.timerRestarted);
    EXPECT_EQ(SceneTransition::isLoading(), c.starts);
    if (!c.starts) {
        EXPECT_EQ(tip->text, LocalizedUtil::t(LString::ActionPoint_NotEnough));
    }
}

// The timer restarts only when a spend crosses the cap of 30: 32 to 27 does, 40 to 35 stays above
// it, and 5 to 0 was below already. 4 points are one short, so nothing is spent and no scene
// starts, while unlimited lives start with 3 and keep them.
INSTANTIATE_TEST_SUITE_P(
    Points, PlaySpends,
    ::testing::Values(SpendCase{5, false, 0, false, true}, SpendCase{32, false, 27, true, true},
                      SpendCase{40, false, 35, false, true}, SpendCase{4, false, 4, false, false},
                      SpendCase{3, true, 3, false, true}),
    [](const auto& info) {
        return std::to_string(info.param.before) + (info.param.infinite ? "Unlimited" : "Points");
    });

TEST_F(MapSceneTest, TutorialLevelsGiveTheirBoosterOnce) {
    StartGame(30);
    PassLevels(1, 13, 3);
    GameData& data = *GameData::Ins();
    OpenMap();
    // Starts at 2 so that the reset to 0 on play can be seen.
    data.keepNum = 2;
    Button(14)->OnClick();
    UILevelPopup::Current()->OnPlayClick();
    EXPECT_EQ(data.GetItemAmount(RewardType::RowBreaker), 3);
    EXPECT_EQ(data.keepNum, 0);
    // The tutorial has been shown: starting again gives nothing.
    data.SaveHelpShow();
    data.SetAmount(RewardType::RowBreaker, 0);
    // isLoading returns a reference to the flag, so it can be cleared from here. Otherwise a
    // change of scene begun by the first play could stand in the way of the second, and the check
    // for no booster would prove nothing.
    SceneTransition::isLoading() = false;
    UILevelPopup::Current()->OnPlayClick();
    EXPECT_EQ(data.GetItemAmount(RewardType::RowBreaker), 0);
    // A level below the opened one gives nothing either, nor does a tutorial level when some are owned.
    data.SaveOpendedLevel(20);
    data.SetAmount(RewardType::SingleBreaker, 1);
    Button(12)->OnClick();
    UILevelPopup::Current()->OnPlayClick();
    EXPECT_EQ(data.GetItemAmount(RewardType::SingleBreaker), 1);
    EXPECT_EQ(data.GetItemAmount(RewardType::ColumnBreaker), 0);
}

// The player sees what a level asks before spending lives on it.
TEST_F(MapSceneTest, TheLevelPopupShowsTheLevelsTargets) {
    StartGame(30);
    PassLevels(1, 20, 3);
    OpenMap();
    Button(21)->OnClick();
    Frames(2);
    const LevelLoader& level = *LevelLoader::instance();
    GameObject* targets = UILevelPopup::Current()->gameObject()->Find("Panel/Targets");
    ASSERT_NE(targets, nullptr);
    // The click has put level 21 into the shared loader, so the expectations follow the level's
    // own data instead of numbers fixed here.
    const std::pair<TARGET_TYPE, int> slots[] = {{level.target1Type, level.target1Amount},
                                                 {level.target2Type, level.target2Amount},
                                                 {level.target3Type, level.target3Amount},
                                                 {level.target4Type, level.target4Amount}};
    int shown = 0;
    for (int k = 0; k < 4; ++k) {
        GameObject* slot = targets->GetChild(k);
        // A slot is shown only for a target to collect: an unused entry and a score target both
        // leave theirs hidden.
        const bool wanted = slots[k].first != TARGET_TYPE::NONE && slots[k].first != TARGET_TYPE::SCORE;
        EXPECT_EQ(slot->ActiveSelf(), wanted) << k;
        if (!wanted) continue;
        ++shown;
        EXPECT_EQ(Find<Text>(slot, "Amount")->text, std::to_string(slots[k].second)) << k;
    }
    // Keeps the loop from passing on a level whose four slots are all hidden.
    EXPECT_GT(shown, 0);
}

TEST_F(MapSceneTest, PreLevelBoostersShowLocksCountsAndTicks) {
    StartGame(30);
    PassLevels(1, 20, 3);
    GameData::Ins()->SetAmount(RewardType::BeginFiveMoves, 2);
    // Set to true beforehand, so that the check after opening can see the popup clear it.
    Configure::instance()->beginFiveMoves = true;
    OpenMap();
    Text* tip = AddTip();
    Button(21)->OnClick();
    UILevelPopup& popup = *UILevelPopup::Current();
    Frames(1);
    EXPECT_FALSE(Configure::instance()->beginFiveMoves); // every opening starts with nothing chosen
    // StartGame sets the three boosters to unlock at 10, 20 and 23; at level 21 the first two are
    // available.
    EXPECT_TRUE(popup.avaialbe1);
    EXPECT_TRUE(popup.avaialbe2);
    EXPECT_FALSE(popup.avaialbe3); // the bomb opens at 23
    EXPECT_TRUE(popup.boosters[2].locked->ActiveSelf());
    EXPECT_EQ(popup.boosters[2].label->text, LocalizedUtil::t(LString::Level_LvUnlock, 23));
    EXPECT_EQ(popup.boosters[0].count->text, "2");
    // Clicks are numbered from 1 and the boosters array from 0, so click 1 is boosters[0]. A
    // chosen booster shows its tick in place of the count, and a second click takes the choice
    // back.
    popup.OnBoosterClick(1);
    EXPECT_TRUE(Configure::instance()->beginFiveMoves);
    EXPECT_TRUE(popup.boosters[0].tick->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup.boosters[0].countFrame->ActiveSelf());
    popup.OnBoosterClick(1);
    EXPECT_FALSE(Configure::instance()->beginFiveMoves);
    popup.OnBoosterClick(3);
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::Level_Booster_Unlock));
    // None owned: nothing to choose, and the "+" offers the purchase popup.
    popup.OnBoosterClick(2);
    EXPECT_FALSE(Configure::instance()->beginRainbow);
    EXPECT_TRUE(popup.boosters[1].plus->gameObject()->ActiveSelf());
}

TEST_F(MapSceneTest, AirDropChestComesBackAfterItsCoolDown) {
    // A wall clock that stands still, so no second passes between storing the click and reading it.
    WallClock::SetFixed(1'800'000'000);
    StartGame(12);
    SafePrefs::SetLong("test", Configure::CHEAST_CLICK, TimeUtil::Timestamp() - 100);
    OpenMap();
    // The click was stored as 100 seconds old, so that much of the cool-down is already gone.
    EXPECT_EQ(Map().remainTime, Constants::CheastCD - 100);
    VirtualClock seconds(*app, 0.25); // minutes of waiting in few frames
    // Stops 2 seconds before the end; the 3 seconds that follow run 1 second past it. Both margins
    // are wider than the clock's 0.25 s step.
    seconds.Advance(Constants::CheastCD - 100 - 2);
    EXPECT_GT(Map().remainTime, 0);
    seconds.Advance(3);
    EXPECT_LE(Map().remainTime, 0);
    // The level chest starts at level 10 on a fresh record.
    EXPECT_EQ(Map().LevecheastLevel, 10);
    EXPECT_TRUE(Map().isLevelCheastOn);
    WallClock::UseSystem();
}

TEST_F(MapSceneTest, CoinCounterCountsUpOverHalfASecond) {
    StartGame(12);
    OpenMap();
    GameData::Ins()->ChangeItem(RewardType::PlayCoin, 100);
    // About halfway through the half second the text must lie strictly between 0 and 100. Another
    // 0.3 s makes 0.56 s in all, past the end, so the exact total is due.
    Frames(13); // 0.26 s
    const int midway = std::stoi(Map().coinText->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    clock.Advance(0.3);
    EXPECT_EQ(Map().coinText->text, "100");
}

TEST_F(MapSceneTest, FeatureButtonsWithoutTheirFeatureAreHidden) {
    StartGame(12);
    OpenMap();
    EXPECT_FALSE(Map().shopBtn->ActiveSelf());
    // The features that are in the game show their buttons; the lives have their manager too.
    for (const Handle<GameObject>* b :
         {&Map().inventoryBtn, &Map().settingsBtn, &Map().mapAdBtn, &Map().cheastBtn, &Map().starsBtn,
          &Map().dailyRewardBtn, &Map().apBtn, &Map().wheelBtn, &Map().dailyTaskBtn, &Map().mailBtn})
        EXPECT_TRUE((*b)->ActiveSelf()) << (*b)->name;
}

} // namespace

namespace {

class NeedStars : public MapSceneTest {
protected:
    GameObject* OpenList() {
        // The opener sits on an object of its own, so the list opens without any button of the
        // map. The frame afterwards lets the popup set itself up before a test reads its rows.
        GameObject* o = GameObject::Create("Need Stars Opener");
        PopupOpener* opener = o->AddComponent<PopupOpener>();
        opener->popupPrefab = "Prefabs/Map/NeedStarPopup";
        GameObject* popup = opener->OpenPopup(true, false);
        Frames(1);
        return popup;
    }
};

TEST_F(NeedStars, ListsThePassedLevelsShortOfThreeStars) {
    StartGame(12);
    // Levels 1 to 5 are passed, with 1 star on level 3 and 2 stars on level 5. Those two, in level
    // order, are the rows expected.
    PassLevels(1, 2, 3);
    PassLevels(3, 3, 1);
    PassLevels(4, 4, 3);
    PassLevels(5, 5, 2);
    OpenMap();
    GameObject* popup = OpenList();
    ASSERT_NE(popup, nullptr);
    const auto* list = popup->GetComponent<NeedStarPopup>();
    EXPECT_FALSE(list->emptyTip->ActiveSelf());
    const auto rows = list->content->GetComponentsInChildren<NeedStarItem>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->levelText->text, "3");
    // With 1 star, index 0 shows its gold image and index 1 its grey one; with 2 stars the gold
    // ones end at index 1.
    EXPECT_TRUE(rows[0]->goldStars[0]->ActiveSelf());
    EXPECT_FALSE(rows[0]->goldStars[1]->ActiveSelf());
    EXPECT_TRUE(rows[0]->greyStars[1]->ActiveSelf());
    EXPECT_EQ(rows[1]->levelText->text, "5");
    EXPECT_TRUE(rows[1]->goldStars[1]->ActiveSelf());
    EXPECT_FALSE(rows[1]->goldStars[2]->ActiveSelf());
    rows[1]->OnClick();
    ASSERT_NE(UILevelPopup::Current(), nullptr);
    EXPECT_EQ(LevelLoader::instance()->level, 5);
}

TEST_F(NeedStars, AnEmptyListSaysSo) {
    StartGame(12);
    PassLevels(1, 3, 3);
    OpenMap();
    GameObject* popup = OpenList();
    const auto* list = popup->GetComponent<NeedStarPopup>();
    EXPECT_TRUE(list->emptyTip->ActiveSelf());
    EXPECT_TRUE(list->content->GetComponentsInChildren<NeedStarItem>().empty());
}

TEST_F(MapSceneTest, TheGmPanelOpensLevelsFromTheMap) {
    StartGame(12);
    OpenMap();
    // Release builds hide the button; five taps on the coin within two seconds bring it back.
    Map().gmBtn->SetActive(false);
    cw::Button* coin = Map().gmGesture->GetComponent<cw::Button>();
    // Four taps, a pause of 2.1 s and a fifth must not count as five together. The late tap begins
    // a new count, so the four after it complete the five.
    for (int k = 0; k < 4; ++k)
        coin->Press();
    clock.Advance(2.1);
    coin->Press();
    EXPECT_FALSE(Map().gmBtn->ActiveSelf());
    for (int k = 0; k < 4; ++k)
        coin->Press();
    ASSERT_TRUE(Map().gmBtn->ActiveSelf());
    Map().gmBtn->GetComponent<cw::Button>()->Press();
    Frames(1);
    ASSERT_TRUE(Map().gmPopup->insPopup);
    GMPanel* panel = Map().gmPopup->insPopup->GetComponent<GMPanel>();
    ASSERT_EQ(panel->commandButtons.size(), static_cast<size_t>(GMPanel::CommandCount()));
    panel->commandButtons[1]->Press(); // nine levels open
    Frames(2);
    EXPECT_EQ(GameData::Ins()->GetOpendedLevel(), 9);
    // The map is looked up again here instead of being kept from before the command, so the button
    // is read from whichever map is current afterwards.
    ASSERT_NE(MapScene::Ins(), nullptr);
    EXPECT_EQ(MapScene::Ins()->LevelButton(9)->GetComponent<UILevel>()->status, MAP_LEVEL_STATUS::CURRENT);
}

} // namespace

namespace {

TEST_F(MapSceneTest, TheBackKeyClosesTheLevelPopup) {
    StartGame(12);
    OpenMap();
    Button(1)->OnClick();
    ASSERT_NE(UILevelPopup::Current(), nullptr);
    input.KeyDown(KeyCode::Escape);
    Frames(1);
    input.KeyUp(KeyCode::Escape);
    Frames(1);
    // The key only starts the closing; the popup object lives on for a moment, and its handle
    // turns false within 0.6 s.
    EXPECT_TRUE(UILevel::nowLevelPopup->GetComponent<Popup>()->Closing());
    clock.Advance(0.6);
    EXPECT_FALSE(UILevel::nowLevelPopup);
}

// With the game's quit-on-back on the client: each press answers one window, the topmost, and the map
// itself asks before the game is left.
TEST_F(MapSceneTest, TheBackKeyClosesOnePopupAPressAndAsksBeforeQuitting) {
    StartGame(12);
    // Today's gift taken: the calendar does not open by itself.
    SafePrefs::SetLong("test", DailyRewards::LAST_REWARD_TIME, TimeUtil::Timestamp());
    OpenMap();
    Client::Ins()->gameObject()->AddComponent<BackKeyQuit>();
    LogCapture log;
    // Counts both messages, because the game can be left by the back key itself or through the
    // popup, and neither may happen before yes is pressed.
    const auto quits = [&log] {
        int n = 0;
        for (const LogEntry& e : log.Entries())
            n += e.message == "[BackKeyQuit] the back key leaves the game" ||
                 e.message == "[QuitPopup] the player leaves the game";
        return n;
    };
    // Read anew at each use: a popup that has closed is gone, and a later press puts another one
    // in its place.
    const auto quitPopup = [this]() -> GameObject* { return Map().quitPopup->insPopup.Get(); };

    Button(1)->OnClick();
    ASSERT_NE(UILevelPopup::Current(), nullptr);
    input.PressBack();
    EXPECT_TRUE(UILevel::nowLevelPopup->GetComponent<Popup>()->Closing());
    EXPECT_EQ(quitPopup(), nullptr) << "the press that closed the level popup did nothing else";
    clock.Advance(0.6);

    input.PressBack();
    ASSERT_NE(quitPopup(), nullptr) << "nothing open: the map asks first";
    input.PressBack();
    EXPECT_TRUE(quitPopup()->GetComponent<Popup>()->Closing()) << "the back key says no to its own question";
    clock.Advance(0.6);
    // Three presses so far have closed the level popup, asked the question and answered it with
    // no; none of them may leave the game.
    EXPECT_EQ(quits(), 0);

    input.PressBack();
    ASSERT_NE(quitPopup(), nullptr);
    quitPopup()->GetComponent<QuitPopup>()->yesButton->Press();
    EXPECT_EQ(quits(), 1);
}

TEST_F(MapSceneTest, ActionPointCounterShowsTheChangeThenHidesIt) {
    StartGame(12, true);
    ActionPointManager& lives = SetLives(20, false);
    OpenMap();
    EXPECT_EQ(Map().apText->text, "20/30");
    EXPECT_FLOAT_EQ(Map().apSlider->Value(), 20.0f / 30);
    lives.AddAP(false, 5, false);
    EXPECT_EQ(Map().apText->text, "25/30");
    EXPECT_TRUE(Map().apAddLabel->gameObject()->ActiveSelf());
    EXPECT_EQ(Map().apAddLabel->text, "+5");
    // The label has grown to nearly full size by 0.46 s and is switched off again by 1.06 s.
    clock.Advance(0.46);
    EXPECT_GT(Map().apAddLabel->gameObject()->LocalScale().x, 0.9f);
    clock.Advance(0.6);
    EXPECT_FALSE(Map().apAddLabel->gameObject()->ActiveSelf());
}

} // namespace

namespace {

// A platform that has a feedback page.
struct FeedbackAddress : IPlatformReport {
    void Init(const StrataConfig&) override {}
    void SetAccount(const std::string&, const std::string&) override {}
    std::string CheckUpdateURL() const override { return ""; }
    std::string FeedBackURL() const override { return "https://feedback.test/"; }
};

TEST_F(MapSceneTest, ConfigurationChangesShowAndHideTheFeedbackButton) {
    FeedbackAddress platform;
    // Declared after the platform, so it is destroyed first and the installation ends before the
    // object it refers to.
    const ScopedConnection reporting = PlatformReport::Install(platform);
    StartGame(12);
    OpenMap();
    // Feedback is on unless a layer says otherwise; the page's address comes with the first update.
    Client::Ins()->Config->UpdateThirdConfig(JObject());
    EXPECT_TRUE(Map().feedbackBtn->ActiveSelf());
    JObject off;
    off["SupportFeedback"] = false;
    Client::Ins()->Config->UpdateThirdConfig(off);
    EXPECT_FALSE(Map().feedbackBtn->ActiveSelf());
    // A map loaded again listens again, and the one before no longer does.
    OpenMap();
    JObject on;
    on["SupportFeedback"] = true;
    Client::Ins()->Config->UpdateThirdConfig(on);
    EXPECT_TRUE(Map().feedbackBtn->ActiveSelf());
    // Destroys the scene while the local platform still exists; the fixture's destructor would do
    // it only after the locals are gone.
    world().DestroyAll();
}

// The whole campaign on one map: every button on its path, no block locked for a player with all the
// stars, the map opened on the last level, and the map scrolls from the top to the bottom and back.
TEST_F(MapSceneTest, FourHundredLevelsOpenAndScroll) {
    StartGame(400);
    PassLevels(1, 399, 3);
    // The map is expected to open on the loader's level, so the level is set before the scene
    // loads.
    LevelLoader::instance()->level = 400;
    OpenMap();
    ASSERT_EQ(Map().LevelCount(), 400);
    for (bool locked : Map().isLOCK30Level)
        EXPECT_FALSE(locked);
    EXPECT_FALSE(Map().cloudMask->ActiveSelf());
    EXPECT_EQ(Button(400)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Button(399)->status, MAP_LEVEL_STATUS::OPENED);
    for (int level = 2; level <= 400; ++level)
        ASSERT_GT(Map().LevelButton(level)->GetComponent<RectTransform>()->AnchoredPosition().y,
                  Map().LevelButton(level - 1)->GetComponent<RectTransform>()->AnchoredPosition().y);
    const float home = Map().MapY();
    // The higher a level lies, the smaller its MapY: home is a fixed offset less the target's
    // height. On this long map it is negative, and it rises towards 0 at the bottom.
    EXPECT_FLOAT_EQ(home, 1920 / 1.12f - Map().TargetPosition().y);
    EXPECT_FALSE(Map().findBtn->ActiveSelf());
    // Buttons far off the screen are switched off; those on it are on.
    Frames(1);
    EXPECT_TRUE(Map().LevelButton(398)->ActiveSelf());
    EXPECT_FALSE(Map().LevelButton(1)->ActiveSelf());
    // Down to level 1 a screen at a time, and the find button brings the last level back.
    for (float y = home; y < 0; y += 900) {
        Map().SetMapY(y);
        Frames(1);
        ASSERT_FLOAT_EQ(Map().MapY(), y) << "the map stopped scrolling at " << y;
    }
    EXPECT_TRUE(Map().LevelButton(1)->ActiveSelf());
    EXPECT_EQ(Button(1)->status, MAP_LEVEL_STATUS::OPENED);
    EXPECT_FALSE(Map().LevelButton(400)->ActiveSelf());
    ASSERT_TRUE(Map().findBtn->ActiveSelf());
    Map().findBtn->GetComponent<cw::Button>()->Press();
    clock.Advance(0.9);
    EXPECT_FLOAT_EQ(Map().MapY(), home);
}

TEST_F(MapSceneTest, FindButtonScrollsBackToTheCurrentLevel) {
    StartGame(40);
    PassLevels(1, 19, 3);
    LevelLoader::instance()->level = 20; // back from playing the opened level
    OpenMap();
    const float home = Map().MapY();
    EXPECT_FLOAT_EQ(home, 1920 / 1.12f - Map().TargetPosition().y);
    EXPECT_FALSE(Map().findBtn->ActiveSelf());
    Map().SetMapY(home + 1400); // the current level far above the screen's top
    Frames(1);
    ASSERT_TRUE(Map().findBtn->ActiveSelf());
    Map().findBtn->GetComponent<cw::Button>()->Press();
    // At 0.4 s the scroll is still on its way; after 0.9 s in all it has arrived.
    clock.Advance(0.4);
    EXPECT_NE(Map().MapY(), home);
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(Map().MapY(), home);
    // A touch on the map stops the scroll.
    Map().SetMapY(home + 1400);
    Map().FindCurrentLevel();
    // Lets the scroll run for 0.2 s before the touch. The 0.7 s after it would have been enough to
    // finish, so an unchanged position proves that the touch ended it.
    clock.Advance(0.2);
    PointerEventData press;
    Map().scrollRect->GetComponent<MapClick>()->OnPointerDown(press);
    const float stopped = Map().MapY();
    clock.Advance(0.7);
    EXPECT_FLOAT_EQ(Map().MapY(), stopped);
}

} // namespace

namespace {

TEST_F(MapSceneTest, TheRatingPromptRemembersALikeAndClosesOnReturn) {
    StartGame(30);
    OpenMap();
    GameObject* prompt = Map().ratingPopup->OpenPopup(true, false);
    ASSERT_NE(prompt, nullptr);
    Frames(1);
    prompt->GetComponent<FiveStarPopup>()->likeButton->Press();
    EXPECT_TRUE(SafePrefs::GetBool("test", FiveStarPopup::kReviewedKey, false));
    // Leaving for the store pauses the app and must keep the prompt open; it closes on the resume.
    app->NotifyPause(true);
    EXPECT_FALSE(prompt->GetComponent<Popup>()->Closing());
    app->NotifyPause(false); // back from the store
    EXPECT_TRUE(prompt->GetComponent<Popup>()->Closing());
}

TEST_F(MapSceneTest, TheLevelChestMovesOnByTenLevels) {
    StartGame(40);
    PassLevels(1, 11, 3);
    OpenMap();
    // Level 12 is open, so the chest at 10 has been reached, and the next multiple of ten is 20.
    ASSERT_EQ(Map().LevecheastLevel, 10);
    // Claimed at level 12: on to level 20.
    Map().ChangeLevelCheastSwitch();
    EXPECT_EQ(Map().LevecheastLevel, 20);
    EXPECT_EQ(SafePrefs::GetInt("test", Configure::CURRENT_LEVELCHEAST_LEVEL, 0), 20);
    EXPECT_TRUE(SafePrefs::GetBool("test", Configure::IS_LEVELCHEAST_ON, false));
    // The chest is placed from its level's button, 70 to the right and 150 above, so it has to
    // move along when its level changes.
    const Vector2 chest = Map().levelCheastBtn->GetComponent<RectTransform>()->AnchoredPosition();
    const Vector2 level = Map().LevelButton(20)->GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_FLOAT_EQ(chest.x, level.x + 70);
    EXPECT_FLOAT_EQ(chest.y, level.y + 150);
    // Claimed again before reaching it: it goes away until a tenth level is opened.
    Map().ChangeLevelCheastSwitch();
    EXPECT_FALSE(Map().isLevelCheastOn);
    PassLevels(12, 19, 3);
    // PassLevels saves its results first and opens level 20 last, so the level events it raised
    // still saw 12 as the opened level.
    EXPECT_EQ(Map().LevecheastLevel, 20);
    EXPECT_EQ(GameData::Ins()->GetOpendedLevel(), 20);
    PassLevels(20, 29, 3);
    GameData::Ins()->SaveOpendedLevel(30);
    // Repeating a result leaves the best values alone but still raises the level event, and it is
    // this event that moves the chest.
    GameData::Ins()->SaveLevelStatistics(29, 1000, 3); // the event after the opened level is 30
    EXPECT_EQ(Map().LevecheastLevel, 30);
    EXPECT_EQ(SafePrefs::GetInt("test", Configure::CURRENT_LEVELCHEAST_LEVEL, 0), 30);
}

} // namespace

namespace {

// Whatever level the map is centred on, and after the find button, the top bar leaves the lock panel's
// title and star count readable, and the star bar shows its number.
class LockPanelView : public MapSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LockPanelView, TheTopBarNeverCoversTheLockPanel) {
    StartGame(60);
    // Two stars a level give at most 29 * 2 = 58, below the 85 needed, so the lock panel is there
    // for all the parameters.
    PassLevels(1, GetParam() - 1, 2);
    LevelLoader::instance()->level = GetParam();
    OpenMap();
    ASSERT_TRUE(Map().cloudMask->ActiveSelf());
    const auto screenRect = [this](const std::string& path) {
        return world().Find(path)->GetComponent<RectTransform>()->ScreenRect();
    };
    // Compares rectangles on the screen, because the bars and the panel hang under different
    // parents and the panel scrolls with the map.
    const auto covered = [&](const char* what) {
        const Rect panel = screenRect(std::string("Canvas/Map/Viewport/Content/Cloud/") + what);
        for (const char* bar : {"Coin Bar", "AP Bar", "Star Bar"})
            if (screenRect(std::string("Canvas/Top/") + bar).Overlaps(panel)) return true;
        return false;
    };
    for (const char* what : {"Lock", "Levels", "Stars", "Slider"})
        EXPECT_FALSE(covered(what)) << what << " at the start";
    // The star bar's number is the stars of the opened level's ten-level group.
    const int group = (GameData::Ins()->GetOpendedLevel() - 1) / 10;
    EXPECT_EQ(Map().starText->text, std::to_string(GameData::Ins()->StarList[group].StarNum) + "/30");
    Map().FindCurrentLevel();
    // Longer than the 0.9 s in which the other tests expect the scroll to finish, so the map is at
    // rest when the panel is measured.
    clock.Advance(1.0);
    for (const char* what : {"Lock", "Levels", "Stars", "Slider"})
        EXPECT_FALSE(covered(what)) << what << " after the find button";
}

INSTANTIATE_TEST_SUITE_P(OpenedLevels, LockPanelView, ::testing::Values(20, 24, 26, 27, 28, 29, 30));

} // namespace

namespace {

// Each block of 30 levels has a scenery of its own, and the themes come round again on a longer map.
TEST_F(MapSceneTest, EachBlockOfLevelsHasItsOwnScenery) {
    StartGame(400);
    OpenMap();
    const MapScene& map = Map();
    ASSERT_GT(map.sectionsPerTheme, 0);
    // The templates form one flat list with sectionsPerTheme entries for each theme in turn, so an
    // index divided by that number gives the theme.
    const int themes = static_cast<int>(map.sectionTemplates.size()) / map.sectionsPerTheme;
    ASSERT_GE(themes, 2);
    // Turns a level into the index of the scenery piece behind it: the level's height within the
    // content, divided by the height of a piece and cut to a whole number.
    const auto sectionOf = [&map](int level) {
        const float y =
            map.containerOffset + map.firstLevelY + static_cast<float>(level - 1) * map.levelSpacing;
        return static_cast<int>(y / map.sectionHeight);
    };
    const auto themeOf = [&map](const std::string& piece) {
        // A piece that is not in the list gives the end position, which divides to the number of
        // themes. No block % themes can equal that, so the check fails as it should.
        const auto at = std::find(map.sectionTemplates.begin(), map.sectionTemplates.end(), piece);
        return static_cast<int>(at - map.sectionTemplates.begin()) / map.sectionsPerTheme;
    };
    // Takes the middle level of each block, away from the borders between blocks. The last is 30 *
    // 12 + 15 = 375; another block would ask for level 405, beyond the 400 on this map.
    for (int block = 0; block < 13; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(themeOf(map.SectionTemplate(sectionOf(30 * block + 15))), block % themes);
    }
    // The pieces laid out are the ones chosen, all the way up (a theme's pieces differ in their last
    // character only).
    GameObject* content = map.content->gameObject();
    const auto themeShown = [&](int level) {
        const std::string sprite = content->GetChild(sectionOf(level))->GetComponent<Image>()->sprite;
        return sprite.substr(0, sprite.size() - 1);
    };
    // One full round of themes later the look repeats: with two themes, level 75 matches level 15.
    // Level 45 lies in the second block and must differ, which is why at least two themes are
    // asserted above.
    EXPECT_EQ(themeShown(15), themeShown(30 * themes + 15));
    EXPECT_NE(themeShown(15), themeShown(45));
}

} // namespace
