#pragma once

#include "board/BoardTypes.hpp"
#include "progress/RewardType.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

#include <functional>
#include <optional>

namespace cw {

class Board;
class Button;
class FieldBinder;
class Image;
class PopupOpener;
class Text;

// The panel of in-level booster buttons under the board: locks by level, counts and buy-more marks,
// arming one booster at a time for the board's next touch, and the purchase popup for an empty one.
class Booster : public SceneSingleton<Booster> {
public:

    Handle<cw::Board> board;
    Handle<GameObject> singleLock, rowLock, columnLock, rainbowLock, ovenLock;
    Handle<GameObject> singleActive, rowActive, columnActive, rainbowActive, ovenActive;
    Handle<Text> singleAmount, rowAmount, columnAmount, rainbowAmount, ovenAmount;
    Handle<Image> addSingle, addRow, addColumn, addRainbow, addOven;
    Handle<PopupOpener> BoosterPopup;
    // Dims the play screen around the board while a booster is armed.
    Handle<GameObject> propMask;

    void Start() override;

    void SingleBoosterClick() { BoosterClick(BOOSTER_TYPE::SINGLE_BREAKER); }
    void RowBoosterClick() { BoosterClick(BOOSTER_TYPE::ROW_BREAKER); }
    void ColumnBoosterClick() { BoosterClick(BOOSTER_TYPE::COLUMN_BREAKER); }
    void RainbowBoosterClick() { BoosterClick(BOOSTER_TYPE::RAINBOW_BREAKER); }
    void OvenBoosterClick() { BoosterClick(BOOSTER_TYPE::OVEN_BREAKER); }

    void ActiveBooster(BOOSTER_TYPE check);
    void CancelBooster(BOOSTER_TYPE check);
    // Disarms the booster the board just used and takes one from the inventory.
    void BoosterComplete();
    void ShowPopup(BOOSTER_TYPE check);
    // The purchase popup sold `check`: its button shows the count instead of the buy-more mark.
    void ShowBought(BOOSTER_TYPE check);

    // First level on which an in-level booster can be used; 0 for the other kinds.
    static int AvailableLevel(BOOSTER_TYPE check);
    // The level whose tutorial teaches an in-level booster; 0 for the other kinds.
    static int TutorialLevel(BOOSTER_TYPE check);

    // The button of an in-level booster: the parent of its highlight.
    Button* ButtonOf(BOOSTER_TYPE check) const;
    GameObject* LockOf(BOOSTER_TYPE check) const;
    GameObject* ActiveOf(BOOSTER_TYPE check) const;
    Text* AmountOf(BOOSTER_TYPE check) const;
    Image* AddOf(BOOSTER_TYPE check) const;

    static void Bind(FieldBinder& b, Booster& booster);

private:
    static constexpr BOOSTER_TYPE kInLevel[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                                BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                                BOOSTER_TYPE::OVEN_BREAKER};

    void BoosterClick(BOOSTER_TYPE check);
    void SetUpButton(BOOSTER_TYPE check, int level);
    // The count badge and the buy-more mark of a kind for `amount` left.
    void ShowAmount(BOOSTER_TYPE check, int amount);
    void SetOthersInteractable(BOOSTER_TYPE check, bool interactable);
    // The tutorial that teaches this booster moves on to its second step.
    void AdvanceTutorial(BOOSTER_TYPE check);
    static int Amount(BOOSTER_TYPE check);
};

} // namespace cw
