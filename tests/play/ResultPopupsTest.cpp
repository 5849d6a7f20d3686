/*
 * Plays the ends of a level, won, lost or paused, through the popups the player sees, and checks
 * what they leave in the coins, the moves, the board state and the level queued for the map. One
 * fixture builds the level out of moves, with a popup on its way. A test opens a popup through its
 * opener, presses its buttons as a player would and steps frames so that delays and counts can
 * run. Videos are asked of a recording host, and the test sends the answer itself. Later fixtures
 * add a settings button and then a back key on the same scene.
 */
#include "client/ClientFixture.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "client/BackKeyQuit.hpp"
#include "client/CommonService.hpp"
#include "meta/VIPManager.hpp"
#include "play/FinalLosePopup.hpp"
#include "play/PlayBoardScreen.hpp"
#include "play/UILosePopup.hpp"
#include "play/UISettings.hpp"
#include "play/UISettingsPopup.hpp"
#include "play/UITarget.hpp"
#include "play/UITop.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "startup/SceneTransition.hpp"
#include "ui/CommonTip.hpp"
#include "ui/Popup.hpp"
#include "ui/Services.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include "../board/LevelFixture.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace cw;
using namespace cw::test;

namespace {

// Level 7 on a small board, the HUD, the play scene's popup openers and a client whose host has a
// video ready and answers when told; 1000 coins.
class ResultPopups : public ClientFixture {
protected:
    ResultPopups() {
        EXPECT_TRUE(StartClient());
        host->results["isVideoAdsReady"] = "true";
        // The client read its configuration from the test folder; the popups come from the game's.
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
        // Both caches go after the root has moved, so that nothing loaded under the test folder is
        // handed out again for a path of the game's folder.
        Resources::ClearCache();
        Templates::ClearCache();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        // The price of the first continue; the prices in the tests are built on it as 100 + 50 ×
        // keepNum.
        configure->keepPlayingCost = 100;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        EXPECT_TRUE(loader->LoadLevelText(LevelJson(3, 2).dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->gameObject()->AddComponent<PlayBoardScreen>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Templates::Instantiate("Prefabs/PlayScene/UI/HUD", canvas);
        GameObject* popups = GameObject::Create("Popups");
        // The opener's object, its prefab file and its key in the map share one name, so a new
        // popup needs only its name in this list.
        for (const char* name : {"WinPopup", "LosePopup", "FinalLosePopup", "PausePopup"}) {
            auto* opener = GameObject::Create(name, popups)->AddComponent<PopupOpener>();
            opener->popupPrefab = std::string("Prefabs/PlayScene/Popups/") + name;
            openers[name] = opener;
        }
        Frames(2);
        data->SavePlayerCoin(1000);
        // The board as it stands when the moves have run out: no move left and the state that
        // keeps the player from swapping. The win tests start from it as well.
        board->state = GAME_STATE::OPENING_POPUP;
        board->moveLeft = 0;
        UITop::Ins()->moves = 0; // the display has counted the attempt's moves down
        common.Load();
    }

    // Opens the named popup and returns its T after one frame, so texts and visibility are read
    // once the popup has had a frame to set itself up. A popup that fails to open is reported by
    // the EXPECT and comes back as null, as does one without a T, which is why callers assert
    // before going on.
    template <typename T> T* Open(const char* name, bool isAddBg = true) {
        GameObject* popup = openers[name]->OpenPopup(isAddBg, true);
        EXPECT_NE(popup, nullptr);
        Frames(1);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    // Lets the host finish the last video with `status`.
    void FinishVideo(const char* status) {
        // The most recent request is the one answered. Its third argument is the callback number
        // the host must send back with the status, and -1 takes its place if that argument is no
        // integer.
        const FakeHost::Record* shown = host->Last("showVideoAds");
        ASSERT_NE(shown, nullptr);
        host->receiver->onCallback(shown->args[2].OptInt(-1), status);
        Frames(2);
        // Forgets the answered request. If a later press asks for no video, the next FinishVideo
        // then finds nothing and fails instead of answering the old request twice.
        host->calls.clear();
    }
    int Rainbows() const { return data->GetItemAmount(RewardType::RainbowBreaker); }

    GameData* data = nullptr;
    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
    GameObject* canvas = nullptr;
    // Keyed by popup name. Looking up a name outside the constructor's list with [] inserts a null
    // opener, which Open would dereference.
    std::map<std::string, PopupOpener*> openers;
    CommonService common;
};

// The price follows keepNum, the continues already taken in this attempt: 100, 150, 200, then 250.
// The coins go from 1000 to 900 to 750. The rainbow is offered once keepNum is at least 1, so the
// first continue gives none and the next two give one each.
TEST_F(ResultPopups, ContinuesCostFiftyMoreEachTimeAndGiveARainbowFromTheSecond) {
    UILosePopup* lose = Open<UILosePopup>("LosePopup");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->keepCost->text, "100");
    EXPECT_FALSE(lose->rainbow->ActiveSelf());
    lose->keepButton->Press();
    EXPECT_EQ(data->PlayerCoin(), 900);
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(data->keepNum, 1);
    EXPECT_EQ(Rainbows(), 0);
    EXPECT_EQ(UITop::Ins()->movesText->text, "5");
    EXPECT_TRUE(lose->GetComponent<Popup>()->Closing());

    // Runs the level out of moves a second time by hand. keepNum is left alone, since it is what
    // carries the price from one continue to the next.
    board->state = GAME_STATE::OPENING_POPUP;
    board->moveLeft = 0;
    lose = Open<UILosePopup>("LosePopup");
    EXPECT_EQ(lose->keepCost->text, "150");
    EXPECT_TRUE(lose->rainbow->ActiveSelf());
    lose->keepButton->Press();
    EXPECT_EQ(data->PlayerCoin(), 750);
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(data->keepNum, 2);
    EXPECT_EQ(Rainbows(), 1);

    // A video continue pays no coins but still raises the next price.
    lose = Open<UILosePopup>("LosePopup");
    EXPECT_EQ(lose->keepCost->text, "200");
    lose->adButton->Press();
    FinishVideo(R"({"Status": true})");
    EXPECT_EQ(data->PlayerCoin(), 750);
    EXPECT_EQ(data->keepNum, 3);
    EXPECT_EQ(Rainbows(), 2);
    // Three continues are behind the player, one of them by video: 100 + 3 × 50 = 250.
    EXPECT_EQ(Open<UILosePopup>("LosePopup")->keepCost->text, "250");
}

// 99 coins are one short of the first price, which tests the edge of the comparison. The refused
// press must leave coins, moves, state and count as they were, and the popup open with its offer
// still showing.
TEST_F(ResultPopups, AContinueTheCoinsDoNotCoverChangesNothing) {
    data->SavePlayerCoin(99);
    UILosePopup* lose = Open<UILosePopup>("LosePopup");
    lose->keepButton->Press();
    Frames(1);
    EXPECT_EQ(data->PlayerCoin(), 99);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(data->keepNum, 0);
    EXPECT_FALSE(lose->GetComponent<Popup>()->Closing());
    EXPECT_TRUE(lose->fiveMoves->ActiveSelf());
}

// Only a Status of true counts as watched. After a refusal the button must still work, so the same
// popup is pressed three times and gives its five moves once, without touching the coins.
TEST_F(ResultPopups, AVideoContinueNeedsTheVideoWatchedToTheEnd) {
    UILosePopup* lose = Open<UILosePopup>("LosePopup");
    lose->adButton->Press();
    FinishVideo(R"({"Status": false})");
    lose->adButton->Press();
    // An answer with no Status at all is treated like false.
    FinishVideo(R"({})");
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_EQ(data->keepNum, 0);
    EXPECT_TRUE(log.Contains("Watch_Ad_Not_Complete"));
    lose->adButton->Press();
    FinishVideo(R"({"Status": true})");
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(data->keepNum, 1);
    EXPECT_EQ(data->PlayerCoin(), 1000);
}

// The lose popup hands over to the next one after a delay: nothing is there 20 frames after the
// press, and by frame 30 the final popup is open.
TEST_F(ResultPopups, GivingUpOpensTheFinalLosePopupHalfASecondLater) {
    UILosePopup* lose = Open<UILosePopup>("LosePopup");
    lose->exitButton->Press();
    Frames(20);
    EXPECT_FALSE(openers["FinalLosePopup"]->insPopup);
    Frames(10);
    ASSERT_TRUE(openers["FinalLosePopup"]->insPopup);
    EXPECT_NE(openers["FinalLosePopup"]->insPopup->GetComponent<FinalLosePopup>(), nullptr);
}

// One win: the stars reached now, the stars the level already had, whether the player is a VIP,
// and the coins the stars should pay.
struct StarCase {
    int star, oldStar;
    bool vip;
    int starCoins;
};

class WinStars : public ResultPopups, public ::testing::WithParamInterface<StarCase> {};

// Coins are due when this win has three stars and the level had fewer before: 2 as a rule, 10 for
// a VIP. A level already at three stars pays nothing, and neither does an improvement that stops
// at two.
TEST_P(WinStars, OnlyTheFirstThreeStarResultPays) {
    const StarCase c = GetParam();
    // The VIP flag has to be set before SaveLevelInfo, because the coins are settled there and not
    // when the popup opens.
    GameObject::Create("VIPManager")->AddComponent<VIPManager>()->isVip = c.vip;
    board->oldStar = c.oldStar;
    board->score = c.star * 100 + 21; // the fixture level's stars are at 100, 200 and 300
    // The result, its coins included, is saved with the win as the board saves it; the popup shows it.
    board->SaveLevelInfo();
    // The board derives the stars from the score: 321 passes all three marks, 221 passes two, and
    // 21 passes none.
    ASSERT_EQ(board->star, c.star);
    UIWinPopup* win = Open<UIWinPopup>("WinPopup", false);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->btns->ActiveSelf());
    // Long enough for the stars to appear in turn and for the buttons, hidden at first, to follow
    // them.
    Frames(60);
    EXPECT_EQ(win->star1->gameObject()->ActiveSelf(), c.star >= 1);
    EXPECT_EQ(win->star2->gameObject()->ActiveSelf(), c.star >= 2);
    EXPECT_EQ(win->star3->gameObject()->ActiveSelf(), c.star >= 3);
    EXPECT_EQ(win->reward->ActiveSelf(), c.starCoins > 0);
    EXPECT_TRUE(win->btns->ActiveSelf());
    // The balance is read after the popup has played, so coins paid a second time by the popup
    // would show up here.
    EXPECT_EQ(data->PlayerCoin(), 1000 + c.starCoins);
    if (c.starCoins > 0) {
        EXPECT_EQ(win->rewardCoin->text, "x" + std::to_string(c.starCoins));
    }
    // The continue button pays its two coins whatever the stars, and queues the next level.
    win->continueBtn->Press();
    // For the VIP case this is 1000 + 10 + 2 = 1012. The queued level is 8 because the loader
    // holds level 7.
    EXPECT_EQ(data->PlayerCoin(), 1002 + c.starCoins);
    EXPECT_EQ(configure->autoPopup, 8);
}

// In order: a first third star, the same for a VIP, three stars repeated, a gain that stays below
// three, and a win without stars.
INSTANTIATE_TEST_SUITE_P(Stars, WinStars,
                         ::testing::Values(StarCase{3, 2, false, 2}, StarCase{3, 0, true, 10},
                                           StarCase{3, 3, false, 0}, StarCase{2, 1, false, 0},
                                           StarCase{0, 0, false, 0}));

// The score text stays hidden while the stars play, then runs from low to 3000. The old score of
// 5000 is higher, so the new record mark must stay away.
TEST_F(ResultPopups, TheScoreCountsUpAfterTheStars) {
    board->star = 1;
    board->score = 3000;
    board->oldScore = 5000;
    UIWinPopup* win = Open<UIWinPopup>("WinPopup", false);
    EXPECT_FALSE(win->newRecord->ActiveSelf());
    EXPECT_FALSE(win->scoreText->gameObject()->ActiveSelf());
    Frames(25 + 37); // the stars, then half of the count
    ASSERT_TRUE(win->scoreText->gameObject()->ActiveSelf());
    const int halfway = std::stoi(win->scoreText->text);
    // Half of 3000 is 1500; the wide band leaves room for the count being a few frames early or
    // late.
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 2000);
    Frames(45);
    EXPECT_EQ(win->scoreText->text, "3000");
}

// An unfinished video pays nothing and leaves the button for another try. A finished one pays ten
// coins and takes the button away, so that the popup cannot pay twice.
TEST_F(ResultPopups, AWinVideoPaysTenCoinsOnlyWhenWatched) {
    UIWinPopup* win = Open<UIWinPopup>("WinPopup", false);
    Frames(60);
    win->adBtn->GetComponent<Button>()->Press();
    FinishVideo(R"({"Status": false})");
    EXPECT_EQ(data->PlayerCoin(), 1000);
    EXPECT_TRUE(win->adBtn->ActiveSelf());
    win->adBtn->GetComponent<Button>()->Press();
    FinishVideo(R"({"Status": true})");
    EXPECT_EQ(data->PlayerCoin(), 1010);
    EXPECT_FALSE(win->adBtn->ActiveSelf());
}

// Which button is pressed, and the level that must then be queued: 7 to reopen the level just
// lost, 0 for none.
struct LeaveCase {
    bool retry;
    int autoPopup;
};

class FinalLoseLeave : public ResultPopups, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FinalLoseLeave, RetryReopensThisLevelAndExitNone) {
    // A value neither button writes, so that the 0 of the exit button is seen to be set and not
    // merely left over.
    configure->autoPopup = 99;
    board->score = 1234;
    FinalLosePopup* popup = Open<FinalLosePopup>("FinalLosePopup", false);
    ASSERT_NE(popup, nullptr);
    // The interstitial is requested as the popup opens, before any button is pressed, with "lose"
    // as its first argument.
    const FakeHost::Record* inter = host->Last("showInterAds");
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(inter->args[0].OptString(""), "lose");
    Frames(60);
    EXPECT_EQ(popup->ScoreText->text, "1234");
    (GetParam().retry ? popup->tryAgainButton : popup->exitButton)->Press();
    EXPECT_EQ(configure->autoPopup, GetParam().autoPopup);
    EXPECT_TRUE(SceneTransition::isLoading());
}

INSTANTIATE_TEST_SUITE_P(Leave, FinalLoseLeave, ::testing::Values(LeaveCase{true, 7}, LeaveCase{false, 0}));

// The opposite of the request checked above for other players: with the VIP flag set beforehand,
// the host must have no such call on record.
TEST_F(ResultPopups, AVipSeesNoInterstitialOnTheFinalLosePopup) {
    GameObject::Create("VIPManager")->AddComponent<VIPManager>()->isVip = true;
    Open<FinalLosePopup>("FinalLosePopup", false);
    EXPECT_EQ(host->Last("showInterAds"), nullptr);
}

// The row is ordered anew for each popup opened, so eight rounds collect the places seen in a set.
// The set must hold both 0 and 1, and nothing else.
TEST_F(ResultPopups, TheVideoButtonTakesEitherPlaceAtRandom) {
    std::set<int> winPlaces, losePlaces; // the video button's place in its row
    for (int k = 0; k < 8; ++k) {
        UIWinPopup* win = Open<UIWinPopup>("WinPopup", false);
        FinalLosePopup* lose = Open<FinalLosePopup>("FinalLosePopup", false);
        winPlaces.insert(win->adBtn->GetSiblingIndex());
        losePlaces.insert(lose->adBtn->GetSiblingIndex());
        // Destroying the popups at once, rather than closing them, lets the next round open new
        // ones without waiting for a closing animation.
        world().DestroyImmediate(win->gameObject());
        world().DestroyImmediate(lose->gameObject());
    }
    EXPECT_EQ(winPlaces, std::set<int>({0, 1}));
    EXPECT_EQ(losePlaces, std::set<int>({0, 1}));
}

// The opener hangs directly under the canvas, yet the banner must end up in the HUD's top bar.
TEST_F(ResultPopups, TheFiveMovesBannerSitsInTheHudsTopBar) {
    auto* opener = GameObject::Create("Plus5", canvas)->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/PlayScene/Popups/Plus5MovesPopup";
    GameObject* banner = opener->OpenPopup(true, true);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Parent(), canvas->Find("HUD/Top"));
}

// Checks the shipped scene's data without running it: the openers are read from the scene's JSON,
// then each prefab they name is loaded. It covers two popups the fixture does not open.
TEST_F(ResultPopups, EveryOpenerOfThePlaySceneHasItsPopup) {
    const nlohmann::ordered_json* scene = Templates::Load("Scenes/Play");
    ASSERT_NE(scene, nullptr);
    std::map<std::string, std::string> prefabs;
    for (const auto& object : (*scene)["objects"])
        if (object.value("name", "") == "Popups")
            for (const auto& child : object["children"])
                prefabs[child.value("name", "")] = child["components"][0].value("popupPrefab", "");
    for (const char* name :
         {"WinPopup", "LosePopup", "FinalLosePopup", "NoMatchesPopup", "Plus5MovesPopup", "PausePopup"}) {
        ASSERT_TRUE(prefabs.contains(name)) << name;
        const nlohmann::ordered_json* popup = Templates::Load(prefabs[name]);
        ASSERT_NE(popup, nullptr) << name;
        // dump() writes compact JSON without spaces, so this exact text matches a Popup component
        // at any depth of the prefab.
        EXPECT_NE(popup->dump().find(R"("type":"Popup")"), std::string::npos) << name;
    }
}

// The settings button of the play scene over the board's states.
class PauseButton : public ResultPopups {
protected:
    // The board and the pause opener are assigned before the frame is stepped, so the component
    // has both when its first frame comes.
    PauseButton() {
        GameObject* button = GameObject::Create("SettingsButton", canvas);
        button->AddComponent<RectTransform>();
        button->AddComponent<Button>();
        settings = button->AddComponent<UISettings>();
        settings->board = board;
        settings->settingsPopup = openers["PausePopup"];
        Frames(1);
    }
    UISettings* settings = nullptr;
};

// A press is ignored in each of the five listed states, and it must not change the state either.
// While the board waits for a swap, isPlayTween still blocks the popup but lockSwap does not.
TEST_F(PauseButton, OpensOnlyWhileTheBoardWaitsForASwap) {
    for (GAME_STATE state :
         {GAME_STATE::PREPARING_LEVEL, GAME_STATE::PRE_WIN_AUTO_PLAYING, GAME_STATE::OPENING_POPUP,
          GAME_STATE::NO_MATCHES_REGENERATING, GAME_STATE::DESTROYING_ITEMS}) {
        board->state = state;
        settings->GetComponent<Button>()->Press();
        EXPECT_FALSE(openers["PausePopup"]->insPopup) << static_cast<int>(state);
        EXPECT_EQ(board->state, state);
    }
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->isPlayTween = true;
    settings->GetComponent<Button>()->Press();
    EXPECT_FALSE(openers["PausePopup"]->insPopup);
    // A cascade keeps the board waiting for a swap: the popup may open while pieces fall.
    board->isPlayTween = false;
    board->lockSwap = true;
    settings->GetComponent<Button>()->Press();
    EXPECT_TRUE(openers["PausePopup"]->insPopup);
    // Opening the popup takes the board out of the waiting state, which stops the player from
    // swapping beneath it.
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
}

// A controller unplugged mid-cascade pauses the level as soon as the board waits for a swap again.
TEST_F(PauseButton, AControllerThatGoesAwayPausesTheLevel) {
    // The input system comes first, so that the settings component added below starts up with it
    // already there.
    InputSystem inputs;
    GameObject* button = GameObject::Create("PadAwareSettings", canvas);
    button->AddComponent<RectTransform>();
    button->AddComponent<Button>();
    UISettings* listening = button->AddComponent<UISettings>();
    listening->board = board;
    listening->settingsPopup = openers["PausePopup"];
    Frames(1);
    // The fixture leaves the board with no moves; with some left, the level can go on once the
    // pieces have landed.
    board->moveLeft = 10;
    board->state = GAME_STATE::DESTROYING_ITEMS;
    board->lockSwap = true; // the pieces are still falling
    inputs.Apply(InputEvent::Make(InputEventType::ControllerRemoved));
    Frames(3);
    // The event came while a pause was not allowed. It must neither open the popup now nor be
    // forgotten.
    EXPECT_FALSE(openers["PausePopup"]->insPopup);
    // Only the lock is released. The test does not set the state back itself, so the pause has to
    // come out of the following frames.
    board->lockSwap = false;
    Frames(3);
    EXPECT_TRUE(openers["PausePopup"]->insPopup);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
}

// Going on sets the waiting state outright. The state is changed to DESTROYING_ITEMS while the
// popup is open, to show that the button does not depend on what it finds.
TEST_F(PauseButton, GoOnRestoresTheSwapStateAndClosesThePopup) {
    board->state = GAME_STATE::WAITING_USER_SWAP;
    settings->GetComponent<Button>()->Press();
    Frames(1);
    auto* pause = openers["PausePopup"]->insPopup->GetComponent<UISettingsPopup>();
    ASSERT_NE(pause, nullptr);
    board->state = GAME_STATE::DESTROYING_ITEMS;
    pause->goOnButton->Press();
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(pause->GetComponent<Popup>()->Closing());
    // Closing plays out over some frames; the opener's insPopup is empty only after the popup has
    // gone.
    Frames(30);
    EXPECT_FALSE(openers["PausePopup"]->insPopup);
}

// Three different numbers keep the outcomes apart: the map button leaves the queued 5, and replay
// writes the loader's level, 37.
TEST_F(PauseButton, ReplayQueuesThisLevelAndMapLeavesTheQueueAlone) {
    board->state = GAME_STATE::WAITING_USER_SWAP;
    loader->level = 37;
    configure->autoPopup = 5;
    settings->GetComponent<Button>()->Press();
    Frames(1);
    auto* pause = openers["PausePopup"]->insPopup->GetComponent<UISettingsPopup>();
    pause->mapButton->Press();
    EXPECT_EQ(configure->autoPopup, 5);
    EXPECT_TRUE(SceneTransition::isLoading());
    // isLoading() returns a reference, so the flag raised by the map button can be lowered here.
    // The replay button is then pressed with no transition under way.
    SceneTransition::isLoading() = false;
    pause->replayButton->Press();
    EXPECT_EQ(configure->autoPopup, 37);
}

} // namespace

// The back key in the play scene, with the game's quit-on-back on the client: it answers the topmost
// popup, pauses when none is open, and never leaves the game from here.
class PlayBackKey : public PauseButton {
protected:
    PlayBackKey()
        : presentation(Presentation::Open(*app, PresentationOptions::Headless(), nullptr)), input(clock) {
        Client::Ins()->gameObject()->AddComponent<BackKeyQuit>();
    }
    // Members are destroyed in reverse order, which would end the input before the presentation.
    // Resetting here ends the presentation first, while the input and the fixture's app still
    // exist.
    ~PlayBackKey() override { presentation.reset(); }
    // Counts the quit calls the host has on record. FinishVideo clears that record, so a test that
    // uses both has to count before it.
    int Quits() const {
        int n = 0;
        for (const auto& name : host->Names())
            n += name == "quit";
        return n;
    }
    std::unique_ptr<Presentation> presentation;
    InputInjector input;
};

// The same key does two things depending on what is open: the first press opens the pause popup,
// and the second is answered by that popup and returns the board to waiting.
TEST_F(PlayBackKey, PausesThenGoesOnAndNeverQuits) {
    board->state = GAME_STATE::WAITING_USER_SWAP;
    input.PressBack();
    ASSERT_TRUE(openers["PausePopup"]->insPopup) << "nothing open: the back key pauses";
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    Frames(2);
    input.PressBack();
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP)
        << "the pause popup goes on, as its play button does";
    EXPECT_TRUE(openers["PausePopup"]->insPopup->GetComponent<Popup>()->Closing());
    Frames(30);
    EXPECT_FALSE(openers["PausePopup"]->insPopup);
    EXPECT_EQ(Quits(), 0);
}

// The back key must take the same delayed path as the exit button, so the final popup is there
// within 30 frames and no pause popup opens beside it.
TEST_F(PlayBackKey, TheLosePopupGivesUpAsItsCloseButtonDoes) {
    Open<UILosePopup>("LosePopup");
    input.PressBack();
    Frames(30);
    ASSERT_TRUE(openers["FinalLosePopup"]->insPopup);
    EXPECT_FALSE(openers["PausePopup"]->insPopup) << "the press went to the popup alone";
    EXPECT_EQ(Quits(), 0);
}

// Out of moves, the player sees what is still missing: the HUD's open targets with their counts, and
// none that is already done.
TEST_F(ResultPopups, TheLosePopupShowsTheTargetsStillMissing) {
    UITarget* hud = UITop::Ins()->uiTarget.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->Icon(1)->gameObject()->Parent()->ActiveSelf()) << "the fixture level has a first target";
    for (int left : {3, 0}) {
        SCOPED_TRACE(left);
        // HUD targets are numbered from 1 and Count returns a reference, so this sets the first
        // target's remainder. The popup's row is numbered from 0, which makes target 1 its child
        // 0.
        hud->Count(1) = left;
        UILosePopup* lose = Open<UILosePopup>("LosePopup");
        GameObject* missing = lose->gameObject()->Find("Panel/Missing");
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->GetChild(0)->ActiveSelf(), left > 0);
        if (left > 0) {
            EXPECT_EQ(Find<Text>(missing->GetChild(0), "Amount")->text, "3");
        }
        for (int k = 1; k < 4; ++k)
            EXPECT_FALSE(missing->GetChild(k)->ActiveSelf()) << "the level has no target " << k + 1;
        // The next pass needs a popup built after the count has changed, so this one is removed at
        // once.
        world().DestroyImmediate(lose->gameObject());
    }
}

// A result popup over the HUD's backdrop: everything the canvas draws before the popup, the booster
// tray and the pause button included, lies under the backdrop.
TEST_F(ResultPopups, TheBackdropLiesOverTheTrayAndThePauseButton) {
    // Empty objects will do for the tray and the button, since only their order among the canvas's
    // children is compared.
    GameObject* tray = GameObject::Create("BoosterPanel", canvas);
    tray->AddComponent<RectTransform>();
    GameObject* pause = GameObject::Create("SettingsButton", canvas);
    pause->AddComponent<RectTransform>();
    for (const char* name : {"LosePopup", "WinPopup"}) {
        SCOPED_TRACE(name);
        GameObject* popup = openers[name]->OpenPopup(false, true);
        ASSERT_NE(popup, nullptr);
        // The backdrop belongs to the HUD and is shared by the popups, so opening one has to move
        // it to just behind that popup. Later siblings are drawn on top, hence the index one below
        // the popup's.
        GameObject* backdrop = UITop::Ins()->winBG.Get();
        ASSERT_TRUE(backdrop && backdrop->ActiveSelf());
        EXPECT_EQ(backdrop->Parent(), popup->Parent());
        EXPECT_EQ(backdrop->GetSiblingIndex() + 1, popup->GetSiblingIndex()) << "directly behind the popup";
        EXPECT_GT(backdrop->GetSiblingIndex(), pause->GetSiblingIndex());
        EXPECT_GT(backdrop->GetSiblingIndex(), tray->GetSiblingIndex());
        // The first popup is closed and given time to leave before the second pass uses the same
        // backdrop.
        popup->GetComponent<Popup>()->Close();
        Frames(30);
    }
}

// The coins a video pays are told in a toast that leaves the win popup's score and stars readable.
TEST_F(PlayBackKey, TheCoinToastLeavesTheWinPopupsScoreReadable) {
    GameObject* win = openers["WinPopup"]->OpenPopup(false, true);
    ASSERT_NE(win, nullptr);
    CommonTip::Show("You got 10 coins!");
    Frames(2);
    GameObject* tip = canvas->Find("CommonTip");
    ASSERT_NE(tip, nullptr);
    const Rect toast = tip->GetComponent<RectTransform>()->ScreenRect();
    // These paths are dereferenced without a check, so renaming a part in the win prefab means
    // changing it here too.
    for (const char* part : {"Panel/ScoreText", "Panel/Star2", "Panel/Btns"}) {
        const Rect r = win->Find(part)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(toast.Overlaps(r)) << part;
    }
}
