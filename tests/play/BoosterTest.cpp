/*
 * Plays the booster panel on a small board and checks what each button does to the board, the
 * player's stock and the purchase popup. Tests set the stock with Own, build the scene with Open,
 * then press a button: a locked kind shows a tip, an empty one opens the popup, and an owned one
 * arms the board. The board's next touch uses the armed booster and lowers the stock, while a
 * second press puts it away. GameData holds the stock and coins, and board->booster tells what is
 * armed.
 */
#include "play/Booster.hpp"
#include "../board/LevelFixture.hpp"
#include "board/Board.hpp"
#include "board/BoosterInventory.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "meta/DailyTask.hpp"
#include "play/Help.hpp"
#include "play/PlayBoardScreen.hpp"
#include "play/UIBoosterPopup.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "support/UiTest.hpp"
#include "ui/CommonTip.hpp"
#include "ui/Popup.hpp"

#include "../startup/TempFolder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

// The kinds that have a button on the panel. NONE is left out, since the helpers below look up a
// button and a reward for the kind they get.
constexpr BOOSTER_TYPE kKinds[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                   BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                   BOOSTER_TYPE::OVEN_BREAKER};

// The shipped panel under a board of a given level, with a player record and the shipped prices.
class BoosterPanel : public UiTest {
protected:
    // The store folder is set before GameData is made, so the player record lives in this test's
    // own folder. The member store_ already exists when this body runs.
    BoosterPanel() {
        KeyValueStore::SetDefaultFolder(store_.Path());
        data = GameObject::Create("GameData")->AddComponent<GameData>();
    }
    // The scene goes first, while the store still points to the temporary folder; anything saved
    // on the way out stays there. The folder itself is removed later, with the members.
    ~BoosterPanel() override {
        world().DestroyAll();
        KeyValueStore::SetDefaultFolder({});
    }

    // Call it after Own, so the panel starts with the wanted counts. The order inside matters as
    // well: the level must be loaded before the board is made, and the board before the panel that
    // works on it. An ASSERT that fails here leaves only this function, not the test that called
    // it.
    void Open(int level) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>()->orthographicSize = 8;
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        // Short, fixed times, so that the frame counts in the tests are enough for pieces to break
        // and fall.
        configure->swapTime = 0.2f;
        configure->destroyTime = 0.2f;
        configure->dropTime = 0.1f;
        configure->checkSwap = true;
        configure->package1Amount = 3;
        configure->package2Amount = 10;
        configure->singleBreakerCost1 = 45;
        configure->singleBreakerCost2 = 135;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = level;
        nlohmann::json json = LevelJson(5, 5);
        const int gids[] = {kBlue, kGreen, kRed, kYellow};
        auto& items = LayerData(json, "item_layer");
        // Neighbours in a row differ by 1 and neighbours in a column by 2, modulo 4. Row 0 is
        // blue, green, red, yellow, blue and row 1 is red, yellow, blue, green, red, so no two
        // touching pieces match and nothing breaks before the test acts.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                items[static_cast<size_t>(i * 5 + j)] = gids[(2 * i + j) % 4];
        json["properties"]["cookies"] = "1,1,0,0,1,1";
        ASSERT_TRUE(loader->LoadLevelText(json.dump(), "fixture"));
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->gameObject()->AddComponent<PlayBoardScreen>();
        canvas = MakeCanvas();
        GameObject* made = Templates::Instantiate("Prefabs/PlayScene/BoosterPanel", canvas);
        ASSERT_NE(made, nullptr);
        panel = made->GetComponent<Booster>();
        ASSERT_NE(panel, nullptr);
        // The limit of 200 frames keeps a board that never leaves the opening from hanging the
        // test; the ASSERT below then reports it.
        Frames(1);
        // The opening shows the targets first; the tests play from the first swap on.
        for (int k = 0; k < 200 && board->state == GAME_STATE::OPENING_POPUP; ++k) Frames(1);
        ASSERT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    }

    int Owned(BOOSTER_TYPE kind) const { return data->GetItemAmount(*BoosterInventory::RewardOf(kind)); }
    void Own(BOOSTER_TYPE kind, int amount) { data->SetAmount(*BoosterInventory::RewardOf(kind), amount); }
    // Goes straight to the button without a touch on the screen, so the board sees no input from
    // it.
    void Press(BOOSTER_TYPE kind) { panel->ButtonOf(kind)->Press(); }
    bool LockShown(BOOSTER_TYPE kind) const { return panel->LockOf(kind)->ActiveSelf(); }
    // The badge is the parent of the amount text, so it is the parent's state that tells whether
    // the count shows.
    bool BadgeShown(BOOSTER_TYPE kind) const {
        return panel->AmountOf(kind)->gameObject()->Parent()->ActiveSelf();
    }
    bool AddShown(BOOSTER_TYPE kind) const { return panel->AddOf(kind)->gameObject()->ActiveSelf(); }
    std::string Tip() const { return CommonTip::Ins() ? CommonTip::Ins()->Content->text : ""; }
    // Null until a popup has been opened. The tests let a few frames pass after the press before
    // they ask.
    UIBoosterPopup* PurchasePopup() {
        GameObject* opened = panel->BoosterPopup->insPopup.Get();
        return opened ? opened->GetComponent<UIBoosterPopup>() : nullptr;
    }

    // The scene owns these objects; the destructor's DestroyAll ends them. All but data are null
    // until Open has run.
    GameData* data = nullptr;
    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
    Booster* panel = nullptr;
    GameObject* canvas = nullptr;

private:
    TempFolder store_;
};

TEST_F(BoosterPanel, OnLevelNineEveryButtonIsLockedAndSaysSo) {
    // With two of each owned, a hidden badge can only be due to the lock, not to an empty stock.
    for (BOOSTER_TYPE kind : kKinds)
        Own(kind, 2);
    Open(9);
    for (BOOSTER_TYPE kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(LockShown(kind));
        EXPECT_FALSE(BadgeShown(kind));
        EXPECT_FALSE(AddShown(kind));
        Press(kind);
        EXPECT_EQ(Tip(), "Level_Booster_Unlock");
        EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    }
}

TEST_F(BoosterPanel, OnLevelThirteenTheRowAndColumnWorkAndTheRainbowAndOvenAreStillLocked) {
    // One kind with stock and one without, both unlocked at level 13, show the two faces a button
    // can have.
    Own(BOOSTER_TYPE::ROW_BREAKER, 2);
    Own(BOOSTER_TYPE::COLUMN_BREAKER, 0);
    Open(13);
    EXPECT_FALSE(LockShown(BOOSTER_TYPE::SINGLE_BREAKER));
    EXPECT_FALSE(LockShown(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_FALSE(LockShown(BOOSTER_TYPE::COLUMN_BREAKER));
    EXPECT_TRUE(LockShown(BOOSTER_TYPE::RAINBOW_BREAKER));
    EXPECT_TRUE(LockShown(BOOSTER_TYPE::OVEN_BREAKER));
    // A count shows on its badge; an empty one shows the buy-more mark instead.
    EXPECT_TRUE(BadgeShown(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_EQ(panel->rowAmount->text, "2");
    EXPECT_FALSE(AddShown(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_FALSE(BadgeShown(BOOSTER_TYPE::COLUMN_BREAKER));
    EXPECT_TRUE(AddShown(BOOSTER_TYPE::COLUMN_BREAKER));

    Press(BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_EQ(Tip(), "Level_Booster_Unlock");
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    Press(BOOSTER_TYPE::ROW_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::ROW_BREAKER);
}

TEST_F(BoosterPanel, PressingTheArmedButtonAgainDisarmsWithoutConsuming) {
    // The task object needs a task list to count against. The target of 5 lies well above the
    // single use this test reports.
    data->ConfigureJson["TaskList"] = JObject::OptParse(R"({"1": {"Target": 5, "Reward": []}})");
    DailyTask* tasks = GameObject::Create("DailyTask")->AddComponent<DailyTask>();
    Own(BOOSTER_TYPE::OVEN_BREAKER, 2);
    Open(20);
    Press(BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(board->dropTime, 0);
    EXPECT_TRUE(panel->ovenActive->ActiveSelf());
    EXPECT_TRUE(panel->propMask->ActiveSelf());
    // While a booster is armed only its own button stays usable, so the player can put it away but
    // not switch to another.
    for (BOOSTER_TYPE kind : kKinds)
        EXPECT_EQ(panel->ButtonOf(kind)->interactable, kind == BOOSTER_TYPE::OVEN_BREAKER);
    // The task counts the arming, not the use. Putting the booster away neither takes the count
    // back nor adds to it, as the last check shows.
    EXPECT_EQ(tasks->GetProgress(TaskType::UseProps), 1);

    // A piece picked by the oven is put down with it.
    board->DestroyBoosterItems(board->GetNode(0, 0)->item.Get());
    // The oven's first touch only marks a piece and uses nothing up, which is why the booster can
    // still be put away.
    EXPECT_TRUE(board->GetNode(0, 0)->ovenActive);
    Frames(2);
    Press(BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(board->GetNode(0, 0)->ovenActive);
    EXPECT_FALSE(board->ovenTouchItem);
    EXPECT_FALSE(panel->ovenActive->ActiveSelf());
    EXPECT_FALSE(panel->propMask->ActiveSelf());
    for (BOOSTER_TYPE kind : kKinds)
        EXPECT_TRUE(panel->ButtonOf(kind)->interactable);
    EXPECT_EQ(Owned(BOOSTER_TYPE::OVEN_BREAKER), 2);
    EXPECT_EQ(tasks->GetProgress(TaskType::UseProps), 1);
}

TEST_F(BoosterPanel, ABoughtPackIsArmedAndUsingItLeavesOneLess) {
    data->SetAmount(RewardType::PlayCoin, 500);
    Own(BOOSTER_TYPE::SINGLE_BREAKER, 0);
    Open(20);
    EXPECT_TRUE(AddShown(BOOSTER_TYPE::SINGLE_BREAKER));
    // Nothing is owned, so the press opens the shop instead of arming. The board leaves its
    // waiting state meanwhile, and NowBoosterType tells the popup what to sell.
    Press(BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(data->NowBoosterType, BOOSTER_TYPE::SINGLE_BREAKER);
    Frames(2);
    UIBoosterPopup* popup = PurchasePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cost1->text, "45");
    EXPECT_EQ(popup->cost2->text, "135");
    EXPECT_EQ(popup->amount1->text, "x3");
    EXPECT_EQ(popup->title->text, "SingleBreaker");
    EXPECT_EQ(popup->description->text, "BoosterDes_SingleBreaker") << "the popup says what the booster does";
    EXPECT_EQ(popup->boosterImg->sprite, "Sprites/Booster/single");

    // Buys the first pack: 500 - 45 leaves 455 coins, and 0 + 3 boosters are owned. The booster is
    // armed at once and the board waits for a swap again, with no second press.
    popup->BuyButtonClick(1);
    EXPECT_EQ(data->GetPlayerCoin(), 455);
    EXPECT_EQ(Owned(BOOSTER_TYPE::SINGLE_BREAKER), 3);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(BadgeShown(BOOSTER_TYPE::SINGLE_BREAKER));
    EXPECT_FALSE(AddShown(BOOSTER_TYPE::SINGLE_BREAKER));

    board->DestroyBoosterItems(board->GetNode(2, 2)->item.Get());
    // The stock falls on use, not on arming: 3 becomes 2 only now.
    EXPECT_EQ(Owned(BOOSTER_TYPE::SINGLE_BREAKER), 2);
    EXPECT_EQ(panel->singleAmount->text, "2");
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(board->moveLeft, 20);
    // Lets the break and the fall run out; the swap lock must be released at the end of them.
    Frames(80);
    EXPECT_FALSE(board->lockSwap);
}

TEST_F(BoosterPanel, WithABoosterArmedATouchOnTheBoardUsesItAndCostsNoMove) {
    Own(BOOSTER_TYPE::ROW_BREAKER, 1);
    Open(14);
    Press(BOOSTER_TYPE::ROW_BREAKER);
    // Taken before the tap, since the piece may be gone afterwards. The tap goes through the
    // input, unlike Press, so it covers the board's own touch handling.
    Item* touched = board->GetNode(3, 1)->item.Get();
    input.TapWorld(touched->gameObject()->Position());
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_TRUE(board->lockSwap);
    // The last one is used, so the button changes from the count to the buy-more mark.
    EXPECT_EQ(Owned(BOOSTER_TYPE::ROW_BREAKER), 0);
    EXPECT_FALSE(BadgeShown(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_TRUE(AddShown(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_FALSE(panel->propMask->ActiveSelf());
    Frames(150);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(board->moveLeft, 20);
}

TEST_F(BoosterPanel, WithoutTheCoinsNothingIsBoughtAndThePopupClosesBackToTheBoard) {
    // One coin less than the price of 45, the closest case that must be refused.
    data->SetAmount(RewardType::PlayCoin, 44);
    Own(BOOSTER_TYPE::SINGLE_BREAKER, 0);
    Open(20);
    Press(BOOSTER_TYPE::SINGLE_BREAKER);
    Frames(2);
    UIBoosterPopup* popup = PurchasePopup();
    ASSERT_NE(popup, nullptr);
    popup->BuyButtonClick(1);
    EXPECT_EQ(Tip(), "Gold_Not_Enough");
    EXPECT_EQ(data->GetPlayerCoin(), 44);
    EXPECT_EQ(Owned(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    // The refused purchase leaves the popup open, so the board gets back to waiting only through
    // this close.
    popup->CloseButtonClick();
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(BoosterPanel, OnItsTutorialLevelTheButtonMovesTheTutorialToItsSecondStep) {
    Own(BOOSTER_TYPE::SINGLE_BREAKER, 1);
    // Made before the panel, because the panel takes the tutorial in as its child when it opens.
    Help* help = GameObject::Create("Help")->AddComponent<Help>();
    Open(12);
    // The tutorial sits in the panel so its pointer can reach the button.
    EXPECT_EQ(help->gameObject()->Parent(), panel->gameObject());
    // Set by hand, so the test starts at the step that waits for the button.
    help->step = 1;
    Press(BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(help->step, 2);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
}

} // namespace

namespace {

// A quick tap on the popup's buy button can press and release within one frame; the touch that
// bought the booster must not also use it on the piece under the button.
TEST_F(BoosterPanel, TheTapThatBuysABoosterDoesNotAlsoUseIt) {
    data->SetAmount(RewardType::PlayCoin, 500);
    Own(BOOSTER_TYPE::SINGLE_BREAKER, 0);
    Open(20);
    Press(BOOSTER_TYPE::SINGLE_BREAKER);
    // Gives the popup time to finish opening, so the button is at its final place when its
    // position is read.
    Frames(30);
    UIBoosterPopup* popup = PurchasePopup();
    ASSERT_NE(popup, nullptr);
    // The button's screen position is only right after a layout pass.
    Layout();
    const Vector2 at = popup->buy1Button->GetComponent<RectTransform>()->ScreenCenter();
    // No frame passes between down and up, so both fall into the same frame as the purchase.
    input.PointerMove(at);
    input.PointerDown(at);
    input.PointerUp(at);
    Frames(1);
    // Had the same tap also used the booster, 2 would be left and nothing would be armed.
    EXPECT_EQ(Owned(BOOSTER_TYPE::SINGLE_BREAKER), 3);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER) << "the buying tap used the booster";
    // A break started by mistake would show by now, as a lock still held or as a cell left empty.
    Frames(100);
    EXPECT_FALSE(board->lockSwap);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_TRUE(board->GetNode(i, j)->item) << "empty cell " << i << "," << j;
}

} // namespace
