// Places for what the end of a move hands on to: the board's own turn (gingerbread, pests,
// pollution, magic boxes, collectibles) and the tutorial. They do nothing yet, so a move ends as if
// the level had none of these elements; each body is replaced when its feature is built, and this
// file goes when the last one is.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"

namespace cw {

// --- the board's turn (collectibles, gingerbread, pests, pollution, magic boxes)

// Takes one collectible standing on an exit; true when one was taken.
bool Board::CollectCollectible() {
    return false;
}

// Gingerbread climbs one cell; true when one moved.
bool Board::MoveGingerbread() {
    return false;
}

// Creates one gingerbread on a marked bottom cell; true when one was created.
bool Board::GenerateGingerbread() {
    return false;
}

// Every pest eats; true when there was a pest.
bool Board::DoPestEatAction() {
    return false;
}

// Creates one pest while fewer than the level allows are on the board.
bool Board::GeneratePest() {
    return false;
}

// Pollution spreads to one neighbouring piece.
void Board::GeneratePollution() {}

// Remembers an opened box's cell; the boxes act at the end of the turn.
void Board::AddToMagicBoxList(Item* magicBox) {
    if (magicBox && magicBox->node) magicBoxList.emplace_back(magicBox->node);
}

// Opens the remembered boxes. Until boxes are built they are only forgotten, so the turn goes on.
void Board::GenearteSomeSameColorCookie() {
    magicBoxList.clear();
}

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

} // namespace cw
