#pragma once

#include "board/Board.hpp"

namespace cw {

// Plays one of the board's sounds on the screen of the board in play, when there is one.
inline void PlayBoardSound(BoardSound sound) {
    if (const Board* board = Board::Ins()) board->Screen().PlaySound(sound);
}

} // namespace cw
