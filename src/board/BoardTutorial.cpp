#include "board/Board.hpp"

namespace cw {

// A tutorial runs on this level.
bool Board::IsTutorialActive() const {
    return Screen().TutorialActive();
}

// Shows the tutorial's next step.
void Board::ShowTutorial() {
    Screen().ShowTutorial();
}

} // namespace cw
