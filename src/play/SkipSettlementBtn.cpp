/*
 * Lets the player cut short the bonus sequence after a win, paying for what is left in one sum.
 * Start wires the button to OnClick, and SetButtonState shows or hides it as the play screen asks.
 */
#include "play/SkipSettlementBtn.hpp"

#include "board/Board.hpp"
#include "client/StatEvent.hpp"
#include "play/UITop.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SkipSettlementBtn);

void SkipSettlementBtn::Bind(FieldBinder& b, SkipSettlementBtn& s) {
    b.Field("defaultScore", s.defaultScore);
    b.Ref("jumpGameBtn", s.jumpGameBtn);
    b.Ref("bottom", s.bottom);
}

void SkipSettlementBtn::Start() {
    Button* button = jumpGameBtn ? jumpGameBtn->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The listener holds a handle, so a click arriving after this component is gone does nothing.
    Handle<SkipSettlementBtn> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void SkipSettlementBtn::OnClick() {
    Board* board = Board::Ins();
    // Only the bonus sequence may be skipped; a stray second tap after the win pays nothing.
    if (!board || board->state != GAME_STATE::PRE_WIN_AUTO_PLAYING) return;
    // Each unused move and each special item left pays defaultScore: at 100, with 5 moves and 3
    // items, 800 is added. The score is raised before the win popup is opened.
    board->score += defaultScore * (board->moveLeft + static_cast<int>(board->GetAllSpecialItems().size()));
    if (UITop* top = UITop::Ins()) top->UpdateProgressBar(board->score);
    board->ShowWinPopup();
    StatEvent::点击跳过.Trigger();
}

void SkipSettlementBtn::SetButtonState(bool active) {
    if (jumpGameBtn) jumpGameBtn->SetActive(active);
    // Hiding stops here; only showing slides `bottom`, and just its y changes.
    if (!active || !bottom) return;
    const Vector3 at = bottom->LocalPosition();
    Tweens::MoveLocal(bottom.Get(), {at.x, kBottomY, at.z}, kBottomSlide);
}

} // namespace cw
