#include "board/BoardBot.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <utility>

namespace cw {
namespace {

constexpr int kNoColour = -1;

// Length of the run of `colour` through (r, c) along (dr, dc), counting (r, c) itself.
int Run(const std::vector<int>& colours, int rows, int columns, int r, int c, int dr, int dc) {
    const int colour = colours[static_cast<size_t>(r * columns + c)];
    int length = 1;
    for (int sign : {-1, 1}) {
        int i = r + sign * dr, j = c + sign * dc;
        while (i >= 0 && j >= 0 && i < rows && j < columns && colours[static_cast<size_t>(i * columns + j)] == colour) {
            ++length;
            i += sign * dr;
            j += sign * dc;
        }
    }
    return length;
}

// Pieces lined up through (r, c): each run of three or more counts, along either axis.
int LinedUp(const std::vector<int>& colours, int rows, int columns, int r, int c) {
    if (colours[static_cast<size_t>(r * columns + c)] == kNoColour) return 0;
    int total = 0;
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const int run = Run(colours, rows, columns, r, c, dr, dc);
        if (run >= 3) total += run;
    }
    return total;
}

} // namespace

std::vector<BoardBot::Move> BoardBot::PossibleMoves(const Board& board) {
    const int rows = board.Rows(), columns = board.Columns();
    // The cells and their colours once: each swap is tried on this grid in place and put back.
    std::vector<int> colours(static_cast<size_t>(rows * columns), kNoColour);
    std::vector<Node*> nodes(static_cast<size_t>(rows * columns), nullptr);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Node* node = board.GetNode(r, c);
            nodes[static_cast<size_t>(r * columns + c)] = node;
            const Item* item = node ? node->item.Get() : nullptr;
            if (item && item->Matchable()) colours[static_cast<size_t>(r * columns + c)] = item->color;
        }

    std::vector<Move> moves;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Node* from = nodes[static_cast<size_t>(r * columns + c)];
            const Item* a = from ? from->item.Get() : nullptr;
            if (!a || !a->Movable()) continue;
            for (auto [dr, dc, direction] : {std::tuple{0, 1, SWAP_DIRECTION::RIGHT}, std::tuple{1, 0, SWAP_DIRECTION::BOTTOM}}) {
                if (r + dr >= rows || c + dc >= columns) continue;
                Node* to = nodes[static_cast<size_t>((r + dr) * columns + c + dc)];
                const Item* b = to ? to->item.Get() : nullptr;
                if (!b || !b->Movable() || board.FenceInTwoItems(direction, from, to)) continue;
                int value = 0;
                if (Item::IsSpecialPair(*a, *b)) {
                    value = kSpecialPairValue;
                } else {
                    int& mine = colours[static_cast<size_t>(r * columns + c)];
                    int& theirs = colours[static_cast<size_t>((r + dr) * columns + c + dc)];
                    std::swap(mine, theirs);
                    value = LinedUp(colours, rows, columns, r, c) + LinedUp(colours, rows, columns, r + dr, c + dc);
                    std::swap(mine, theirs);
                }
                if (value <= 0) continue;
                // A tutorial step accepts only its own swap, dragged from one side or the other.
                if (a->CheckHelpSwapable(direction))
                    moves.push_back({from, to, value});
                else if (b->CheckHelpSwapable(direction == SWAP_DIRECTION::RIGHT ? SWAP_DIRECTION::LEFT
                                                                                 : SWAP_DIRECTION::TOP))
                    moves.push_back({to, from, value});
            }
        }
    return moves;
}

std::optional<BoardBot::Move> BoardBot::Choose(const Board& board, Kind kind) {
    const std::vector<Move> moves = PossibleMoves(board);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(Random::Range(0, static_cast<int>(moves.size())))];
    return *std::max_element(moves.begin(), moves.end(),
                             [](const Move& x, const Move& y) { return x.value < y.value; });
}

} // namespace cw
