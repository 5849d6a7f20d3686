#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

#include <nlohmann/json.hpp>

namespace cw {

class GameObject;
class Image;

// The sounds the board asks for; the screen picks the clips.
enum class BoardSound {
    Swap,
    SwapBack,
    CookieCrush,
    BombBreaker,
    ColRowBreaker,
    Rainbow,
    BombExplode,
    ColRowBreakerExplode,
    RainbowExplode,
    WaffleExplode,
    CageExplode,
    MarshmallowExplode,
    ChocolateExplode,
    RockCandyExplode,
    ThunderGenerate,
    Gingerbread,
    GingerbreadExplode,
    CollectibleExplode,
    ButtonClick,
    PopupTarget,
    PopupWin,
    PopupLose,
    SingleBooster,
    RowBooster,
    RainbowBooster,
    OvenBooster,
    Amazing,
    Excellent,
    Great,
    BonusTime,
};

// What the board tells the screen that shows it, and the little it asks back. The rules run the
// same with or without one: a board without a screen (the simulator, a bare board in a test) gets
// this base, which shows nothing and answers as a screen with no HUD would.
class BoardScreen {
public:
    virtual ~BoardScreen() = default;

    virtual void PlaySound(BoardSound) {}

    // --- moves, score, targets
    // One move was used: by the player, or by the bonus sequence turning it into a special.
    virtual void MoveUsed(bool bonus) { (void)bonus; }
    virtual void MovesAdded(int moves) { (void)moves; }
    virtual void ScoreChanged(int score) { (void)score; }
    // The points a piece scored, shown where it stood.
    virtual void PieceScored(int color, int points, Vector3 at) {
        (void)color;
        (void)points;
        (void)at;
    }
    // A target icon landed on slot `order` of the display.
    virtual void TargetCounted(int order) { (void)order; }
    // The world point under a display object (a target slot's icon); its own position without a screen.
    virtual Vector3 WorldPositionOf(const GameObject* hudObject) const;
    // A world point in the display's space.
    virtual Vector3 HudPositionOf(Vector3 world) const { return world; }
    // Slot `order`'s icon in the opening's target popup, when it shows one.
    virtual Image* TargetPopupIcon(GameObject* popup, int order) const {
        (void)popup;
        (void)order;
        return nullptr;
    }

    // --- flights to the display
    // The moves text, where bonus stars start and extra moves land.
    virtual GameObject* MovesText() const { return nullptr; }
    // A fly-item made from `prefab` for extra moves, at the display point `at` when given; empty
    // without a screen.
    virtual Handle<GameObject> MakeFlyItem(const nlohmann::ordered_json* prefab, const Vector3* at) {
        (void)prefab;
        (void)at;
        return {};
    }
    // Sends a fly-item's five-moves picture to the moves text.
    virtual void FlyFiveMoves(const Handle<GameObject>& flyItem) { (void)flyItem; }

    // --- tutorials
    // A tutorial runs on this level.
    virtual bool TutorialActive() const { return false; }
    // The tutorial step shown last in this attempt, 0 before the first.
    virtual int TutorialStep() const { return 0; }
    virtual void ShowTutorial() {}
    virtual void HideTutorial() {}
    // A swap was taken back while the tutorial showed a step.
    virtual void TutorialSwapBack() {}
    // A tutorial step's overlay takes a press at `world` (one of its buttons lies over it), so the
    // press never reaches the board.
    virtual bool TutorialCovers(Vector3 world) const {
        (void)world;
        return false;
    }

    // --- bonus play, boosters, the player
    // The skip button of the bonus sequence shows or hides.
    virtual void ShowBonusSkip(bool shown) { (void)shown; }
    // The armed booster was used; false when no panel took it, so the board spends it itself.
    virtual bool BoosterUsed() { return false; }
    virtual bool IsVip() const { return false; }
};

} // namespace cw
