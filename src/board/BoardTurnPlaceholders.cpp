// Places for what the end of a move hands on to: the hint search and tutorial, the level's end.
// They do nothing yet; each body is replaced when its feature is built, and this file goes when the
// last one is.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"

namespace cw {

// --- hints and tutorials

// A tutorial runs on this level.
bool Board::IsTutorialActive() const {
    const Help* help = Help::instance;
    return help && help->help;
}

// Shows the tutorial's next step.
void Board::ShowTutorial() {
    if (Help* help = Help::instance) help->Show();
}

// --- the level's end

// The bonus sequence when the targets are met with moves left.
void Board::PreWinAutoPlay() {}

// Opens the win popup.
void Board::ShowWinPopup() {}

// Writes the result of the attempt.
void Board::SaveLevelInfo() {}

// The player is a VIP member, who gets five more moves once per level.
bool Board::IsVipMember() const {
    return false;
}

// Shows the "Vip_Play_Tip" tip and grants the five VIP moves.
void Board::vipFree5() {}

// Opens the lose popup with its own background.
void Board::OpenLosePopup() {}

// An encouragement popup after a deep cascade.
void Board::ShowInspiringPopup() {}

// Five more moves for a destroyed five-moves piece.
void Board::AddMosesItemDestory(Node* /*ItemNode*/) {}

} // namespace cw
