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

// The board once per call, on a grid with a border of empty cells so that a run stops at the edge
// without a bounds test: index (r + 1) * stride + c + 1. Kept between calls.
struct BotGrid {
    int stride = 0;
    std::vector<int> colours;
    std::vector<Node*> nodes;
    // The cell's piece when it may be moved at all; null otherwise.
    std::vector<const Item*> movers;
};

BotGrid& Grid() {
    thread_local BotGrid grid;
    return grid;
}

// Length of the run of the colour at `at` through `at` along `step`, counting `at` itself.
int Run(const int* colours, int at, int step) {
    const int colour = colours[at];
    int length = 1;
    for (int k = at - step; colours[k] == colour; k -= step)
        ++length;
    for (int k = at + step; colours[k] == colour; k += step)
        ++length;
    return length;
}

// Pieces lined up through `at`: each run of three or more counts, along either axis.
int LinedUp(const int* colours, int at, int stride) {
    if (colours[at] == kNoColour) return 0;
    int total = 0;
    if (const int run = Run(colours, at, 1); run >= 3) total += run;
    if (const int run = Run(colours, at, stride); run >= 3) total += run;
    return total;
}

void FillMoves(const Board& board, std::vector<BoardBot::Move>& moves) {
    moves.clear();
    const int rows = board.Rows(), columns = board.Columns();
    if (rows <= 0 || columns <= 0) return;
    BotGrid& grid = Grid();
    const int stride = columns + 2;
    const size_t cells = static_cast<size_t>((rows + 2) * stride);
    grid.stride = stride;
    grid.colours.assign(cells, kNoColour);
    grid.nodes.assign(cells, nullptr);
    grid.movers.assign(cells, nullptr);
    // The cells, their colours and which pieces move, once: each swap is tried on this grid in place
    // and put back.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const size_t at = static_cast<size_t>((r + 1) * stride + c + 1);
            Node* node = board.GetNode(r, c);
            grid.nodes[at] = node;
            const Item* item = node ? node->item.Get() : nullptr;
            if (!item) continue;
            if (item->Matchable()) grid.colours[at] = item->color;
            if (item->Movable()) grid.movers[at] = item;
        }

    int* colours = grid.colours.data();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int at = (r + 1) * stride + c + 1;
            const Item* a = grid.movers[static_cast<size_t>(at)];
            if (!a) continue;
            Node* from = grid.nodes[static_cast<size_t>(at)];
            for (auto [step, direction] : {std::pair{1, SWAP_DIRECTION::RIGHT}, std::pair{stride, SWAP_DIRECTION::BOTTOM}}) {
                // The border holds no piece: the last column and row have no partner there.
                const int other = at + step;
                const Item* b = grid.movers[static_cast<size_t>(other)];
                Node* to = grid.nodes[static_cast<size_t>(other)];
                if (!b || board.FenceInTwoItems(direction, from, to)) continue;
                int value = 0;
                if (Item::IsSpecialPair(*a, *b)) {
                    value = BoardBot::kSpecialPairValue;
                } else {
                    std::swap(colours[at], colours[other]);
                    value = LinedUp(colours, at, stride) + LinedUp(colours, other, stride);
                    std::swap(colours[at], colours[other]);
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
}

} // namespace

std::vector<BoardBot::Move> BoardBot::PossibleMoves(const Board& board) {
    std::vector<Move> moves;
    FillMoves(board, moves);
    return moves;
}

std::optional<BoardBot::Move> BoardBot::Choose(const Board& board, Kind kind) {
    thread_local std::vector<Move> moves;
    FillMoves(board, moves);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(Random::Range(0, static_cast<int>(moves.size())))];
    return *std::max_element(moves.begin(), moves.end(),
                             [](const Move& x, const Move& y) { return x.value < y.value; });
}

} // namespace cw
