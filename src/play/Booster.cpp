/*
 * Runs the booster buttons of a level. Start sets up each button from the level and the inventory
 * and routes its clicks to BoosterClick, which opens the purchase popup, arms the booster or puts
 * it away. The armed kind lives in the board's booster field, so the panel and the board share it;
 * BoosterComplete reads it there, disarms and takes one from the inventory. The per-kind objects
 * come from the switch lookups at the end, which give null for other kinds.
 */
#include "play/Booster.hpp"

#include "meta/DailyTask.hpp"

#include "board/Board.hpp"
#include "board/BoosterInventory.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "meta/AudioManager.hpp"
#include "play/Help.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(Booster);

namespace {

// Without a loader the level is 0, which is below each in-level booster's first level, so
// SetUpButton unlocks none of them.
int CurrentLevel() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}

// Accepts null, so the results of the lookups can be passed without a check.
void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void Booster::Bind(FieldBinder& b, Booster& s) {
    b.Ref("board", s.board);
    b.Ref("singleLock", s.singleLock);
    b.Ref("rowLock", s.rowLock);
    b.Ref("columnLock", s.columnLock);
    b.Ref("rainbowLock", s.rainbowLock);
    b.Ref("ovenLock", s.ovenLock);
    b.Ref("singleActive", s.singleActive);
    b.Ref("rowActive", s.rowActive);
    b.Ref("columnActive", s.columnActive);
    b.Ref("rainbowActive", s.rainbowActive);
    b.Ref("ovenActive", s.ovenActive);
    b.Ref("singleAmount", s.singleAmount);
    b.Ref("rowAmount", s.rowAmount);
    b.Ref("columnAmount", s.columnAmount);
    b.Ref("rainbowAmount", s.rainbowAmount);
    b.Ref("ovenAmount", s.ovenAmount);
    b.Ref("addSingle", s.addSingle);
    b.Ref("addRow", s.addRow);
    b.Ref("addColumn", s.addColumn);
    b.Ref("addRainbow", s.addRainbow);
    b.Ref("addOven", s.addOven);
    b.Ref("BoosterPopup", s.BoosterPopup);
    b.Ref("propMask", s.propMask);
}

void Booster::Start() {
    // The panel is a template of its own; the scene's board is found when the scene did not wire it.
    if (!board) board = Board::Ins();
    const int level = CurrentLevel();
    Handle<Booster> self(this);
    for (BOOSTER_TYPE kind : kInLevel) {
        SetUpButton(kind, level);
        if (Button* button = ButtonOf(kind))
            button->onClick.AddListener([self, kind] {
                if (self) self->BoosterClick(kind);
            });
    }
    SetShown(propMask.Get(), false);
    // The same levels that TutorialLevel returns; a change to one has to be made in the other.
    for (int tutorial : {12, 14, 15, 18, 25})
        if (level == tutorial && Help::Ins()) {
            // Its pointer sits over the button it teaches.
            Help::Ins()->gameObject()->SetParent(gameObject(), false);
            break;
        }
}

// A booster that is still too early loses its badge and buy-more mark, and its lock stays as the
// template has it. On level 12 the single breaker (from 10) is unlocked while the row breaker
// (from 13) returns early.
void Booster::SetUpButton(BOOSTER_TYPE check, int level) {
    Text* amount = AmountOf(check);
    GameObject* badge = amount ? amount->gameObject()->Parent() : nullptr;
    Image* add = AddOf(check);
    if (level < AvailableLevel(check)) {
        SetShown(badge, false);
        SetShown(add ? add->gameObject() : nullptr, false);
        return;
    }
    SetShown(LockOf(check), false);
    ShowAmount(check, Amount(check));
}

// Badge and mark exclude each other: 3 left shows the badge with "3" and no mark, 0 left hides the
// badge and shows the mark. The badge is the parent of the amount text, so hiding it hides the
// number too.
void Booster::ShowAmount(BOOSTER_TYPE check, int amount) {
    Text* text = AmountOf(check);
    if (text) text->text = std::to_string(amount);
    SetShown(text ? text->gameObject()->Parent() : nullptr, amount > 0);
    if (Image* add = AddOf(check)) add->gameObject()->SetActive(amount < 1);
}

void Booster::BoosterClick(BOOSTER_TYPE check) {
    Board* b = board.Get();
    // Clicks count only while the board waits for a swap, so a booster can't be armed or put away
    // in the middle of a move.
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap) return;
    // The lock object itself decides, not the level: a booster is usable once SetUpButton has
    // hidden its lock.
    if (GameObject* lock = LockOf(check); lock && lock->ActiveSelf()) {
        CommonTip::Show(LocalizedUtil::t(LString::Level_Booster_Unlock));
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    // The first wave after an oven exchange scores nothing.
    b->dropTime = check == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    // Done before the amount is looked at, so the tutorial moves on even if the click ends in the
    // purchase popup.
    if (CurrentLevel() == TutorialLevel(check)) AdvanceTutorial(check);
    // An empty booster goes to the popup first. Otherwise an armed booster is put away; the other
    // buttons are disabled while one is armed, so a click on the panel can only come from the
    // armed one.
    if (Amount(check) <= 0)
        ShowPopup(check);
    else if (b->booster != BOOSTER_TYPE::NONE)
        CancelBooster(check);
    else
        ActiveBooster(check);
}

void Booster::AdvanceTutorial(BOOSTER_TYPE check) {
    Help* help = Help::Ins();
    if (!help) return;
    help->Hide();
    // The pointer is hidden at any step, but only step 1 leads on. Once the step is 2, later
    // clicks don't create it again.
    if (help->step != 1) return;
    help->CreateStep(TutorialLevel(check), 2, help->gameObject());
    help->step = 2;
}

// Sets the board's field, the highlight, the other buttons and the mask; CancelBooster has to undo
// all four, so a change here needs its counterpart there.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
    if (Board* b = board.Get()) b->booster = check;
    SetShown(ActiveOf(check), true);
    SetOthersInteractable(check, false);
    SetShown(propMask.Get(), true);
    // Arming counts as a use, even when the booster is put away again.
    if (DailyTask* tasks = DailyTask::Ins()) tasks->Report(TaskType::UseProps);
}

void Booster::CancelBooster(BOOSTER_TYPE check) {
    if (Board* b = board.Get()) {
        b->booster = BOOSTER_TYPE::NONE;
        // A piece the oven had picked is put down with it.
        if (Item* picked = b->ovenTouchItem.Get(); picked && picked->node)
            picked->node->RemoveOvenBoosterActive();
        b->ovenTouchItem.Reset();
    }
    SetShown(ActiveOf(check), false);
    SetOthersInteractable(check, true);
    SetShown(propMask.Get(), false);
}

void Booster::BoosterComplete() {
    Board* b = board.Get();
    // Read before CancelBooster, which sets the board's field back to NONE. With nothing armed the
    // call does nothing.
    const BOOSTER_TYPE used = b ? b->booster : BOOSTER_TYPE::NONE;
    if (used == BOOSTER_TYPE::NONE) return;
    CancelBooster(used);
    // The booster is already disarmed at this point; with none left, only the inventory step is
    // skipped.
    if (Amount(used) < 1) return;
    BoosterInventory::Take(used);
    // The amount is read again after Take, so the button shows what remains and switches to the
    // buy-more mark when the last one is gone.
    ShowAmount(used, Amount(used));
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
    // In this state BoosterClick ignores further clicks, because it needs WAITING_USER_SWAP.
    if (Board* b = board.Get()) b->state = GAME_STATE::OPENING_POPUP;
    // Stored before the popup opens, so the kind is already in place while the popup comes up.
    if (GameData* data = GameData::Ins()) data->NowBoosterType = check;
    if (PopupOpener* opener = BoosterPopup.Get())
        opener->OpenPopup(true, false);
    else
        Log::Error("[Booster] the panel has no purchase popup to open");
}

void Booster::ShowBought(BOOSTER_TYPE check) {
    ShowAmount(check, Amount(check));
}

// Leaves out `check` itself, so the armed booster's button still takes the click that puts it
// away.
void Booster::SetOthersInteractable(BOOSTER_TYPE check, bool interactable) {
    for (BOOSTER_TYPE kind : kInLevel)
        if (kind != check)
            if (Button* button = ButtonOf(kind)) button->interactable = interactable;
}

int Booster::AvailableLevel(BOOSTER_TYPE check) {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return 10;
    case BOOSTER_TYPE::ROW_BREAKER:
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return 13;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
    case BOOSTER_TYPE::OVEN_BREAKER:
        return 16;
    default:
        return 0;
    }
}

// Each of these levels lies above the kind's AvailableLevel (12 over 10, 14 and 15 over 13, 18 and
// 25 over 16), so a tutorial never teaches a booster that is still locked.
int Booster::TutorialLevel(BOOSTER_TYPE check) {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return 12;
    case BOOSTER_TYPE::ROW_BREAKER:
        return 14;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return 15;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return 18;
    case BOOSTER_TYPE::OVEN_BREAKER:
        return 25;
    default:
        return 0;
    }
}

// Missing game data or a kind without a matching reward counts as 0, which the panel treats as an
// empty booster.
int Booster::Amount(BOOSTER_TYPE check) {
    const GameData* data = GameData::Ins();
    const std::optional<RewardType> kind = BoosterInventory::RewardOf(check);
    return data && kind ? data->GetItemAmount(*kind) : 0;
}

// The highlight has to be a direct child of the button's object. When it isn't wired the result is
// null, and Start and SetOthersInteractable skip that kind.
Button* Booster::ButtonOf(BOOSTER_TYPE check) const {
    GameObject* active = ActiveOf(check);
    GameObject* holder = active ? active->Parent() : nullptr;
    return holder ? holder->GetComponent<Button>() : nullptr;
}

GameObject* Booster::LockOf(BOOSTER_TYPE check) const {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return singleLock.Get();
    case BOOSTER_TYPE::ROW_BREAKER:
        return rowLock.Get();
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return columnLock.Get();
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return rainbowLock.Get();
    case BOOSTER_TYPE::OVEN_BREAKER:
        return ovenLock.Get();
    default:
        return nullptr;
    }
}

GameObject* Booster::ActiveOf(BOOSTER_TYPE check) const {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return singleActive.Get();
    case BOOSTER_TYPE::ROW_BREAKER:
        return rowActive.Get();
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return columnActive.Get();
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return rainbowActive.Get();
    case BOOSTER_TYPE::OVEN_BREAKER:
        return ovenActive.Get();
    default:
        return nullptr;
    }
}

Text* Booster::AmountOf(BOOSTER_TYPE check) const {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return singleAmount.Get();
    case BOOSTER_TYPE::ROW_BREAKER:
        return rowAmount.Get();
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return columnAmount.Get();
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return rainbowAmount.Get();
    case BOOSTER_TYPE::OVEN_BREAKER:
        return ovenAmount.Get();
    default:
        return nullptr;
    }
}

Image* Booster::AddOf(BOOSTER_TYPE check) const {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return addSingle.Get();
    case BOOSTER_TYPE::ROW_BREAKER:
        return addRow.Get();
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return addColumn.Get();
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return addRainbow.Get();
    case BOOSTER_TYPE::OVEN_BREAKER:
        return addOven.Get();
    default:
        return nullptr;
    }
}

} // namespace cw
