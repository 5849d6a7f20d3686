#pragma once

#include "board/BoardScreen.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Board;
class Canvas;
class FieldBinder;
class UITarget;
class UITop;

// The play scene's side of the board: the HUD, the tutorial, the booster panel, the bonus skip
// button, the sounds and the flights to the display. Sits beside the Board it shows and is its
// screen for as long as both live.
class PlayBoardScreen : public Component, public BoardScreen {
public:
    Handle<cw::UITarget> UITarget;
    Handle<cw::UITop> UITop;

    void Awake() override;
    void OnDestroy() override;
    static void Bind(FieldBinder& b, PlayBoardScreen& s);

    void PlaySound(BoardSound sound) override;
    void MoveUsed(bool bonus) override;
    void MovesAdded(int moves) override;
    void ScoreChanged(int score) override;
    void PieceScored(int color, int points, Vector3 at) override;
    void TargetCounted(int order) override;
    Vector3 WorldPositionOf(const GameObject* hudObject) const override;
    Vector3 HudPositionOf(Vector3 world) const override;
    Image* TargetPopupIcon(GameObject* popup, int order) const override;
    GameObject* MovesText() const override;
    Handle<GameObject> MakeFlyItem(const nlohmann::ordered_json* prefab, const Vector3* at) override;
    void FlyFiveMoves(const Handle<GameObject>& flyItem) override;
    bool TutorialActive() const override;
    int TutorialStep() const override;
    void ShowTutorial() override;
    void HideTutorial() override;
    void TutorialSwapBack() override;
    bool TutorialCovers(Vector3 world) const override;
    void ShowBonusSkip(bool shown) override;
    bool BoosterUsed() override;
    bool IsVip() const override;

private:
    Handle<Board> board_;
    Handle<Canvas> sceneCanvas_;
};

} // namespace cw
