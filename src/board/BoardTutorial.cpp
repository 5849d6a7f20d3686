#include "board/Board.hpp"
#include "play/Help.hpp"

namespace cw {

// A tutorial runs on this level.
bool Board::IsTutorialActive() const {
    const Help* help = Help::instance;
    return help && help->help;
}

// Shows the tutorial's next step.
void Board::ShowTutorial() {
    if (Help* help = Help::instance) help->Show();
}

} // namespace cw
