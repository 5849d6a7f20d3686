#pragma once

#include "board/BoardTypes.hpp"

#include <optional>
#include <vector>

namespace cw {

class Board;
class Node;

// The swaps a player could make on the board as it stands, for the level simulator's bots.
class BoardBot {
public:
    enum class Kind { Random, Greedy };

    struct Move {
        Node* from = nullptr;
        Node* to = nullptr;
        // How many pieces the swap lines up at once (a special pair counts as a large clear).
        int value = 0;
    };

    static constexpr int kSpecialPairValue = 12;

    // Neighbouring movable pieces, not fenced apart, whose exchange makes a line or is a special pair
    // and that a running tutorial step accepts; in cell order, right before down. `from` is the piece
    // to drag.
    static std::vector<Move> PossibleMoves(const Board& board);
    // Uniformly among the possible swaps, or the first of the largest immediate clears.
    static std::optional<Move> Choose(const Board& board, Kind kind);
};

} // namespace cw
