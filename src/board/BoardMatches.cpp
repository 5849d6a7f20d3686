// Lines of three or more: the search from one cell, the board scan, the marks that turn a line's
// piece into a special, the kind changes, and the recolouring that leaves a new board without lines.
#include "board/Board.hpp"
#include "board/BoardSprites.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

namespace cw {
namespace {

bool Contains(const std::vector<Item*>& pieces, const Item* piece) {
    return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

// Looks for the piece on the node, compared by identity. A missing neighbour or an empty cell
// counts as not contained, so callers can pass neighbours at the board's edge unchecked.
bool Contains(const MatchList& line, const Node* node) {
    if (!node || !node->item) return false;
    const Item* piece = node->item.Get();
    return std::any_of(line.begin(), line.end(), [piece](const Handle<Item>& h) { return h == piece; });
}

bool AnyMarked(const MatchList& line) {
    // Handles whose piece is gone are passed over and do not count as marked.
    return std::any_of(line.begin(), line.end(),
                       [](const Handle<Item>& h) { return h && h->next != ITEM_TYPE::NONE; });
}

// The piece of the line on the cell with the smallest order number.
Item* FirstInOrder(const MatchList& line) {
    Item* first = nullptr;
    for (const Handle<Item>& h : line) {
        Item* p = h.Get();
        // Pieces that are gone or have no cell are skipped. The result is null when none is left;
        // otherwise its node is set, which callers rely on.
        if (!p || !p->node) continue;
        if (!first || p->node->OrderOnBoard() < first->node->OrderOnBoard()) first = p;
    }
    return first;
}

// A search that keeps going this long has met a board that cannot be cleared by recolouring.
constexpr int kMaxNoMatchPasses = 100;

} // namespace

// --- search from one cell

void Node::FindMoreMatches(int color, std::vector<Item*>& countedNodes, FIND_DIRECTION direction) const {
    Item* piece = item.Get();
    // The check against countedNodes ends the recursion: each neighbour would otherwise step
    // straight back. Started on cell 2 of a run over cells 0 to 4, a row search collects 2, 1, 0,
    // 3, 4.
    if (!piece || piece->destroying || piece->color != color || Contains(countedNodes, piece) ||
        !piece->Matchable() || !piece->node)
        return;
    countedNodes.push_back(piece);
    if (direction == FIND_DIRECTION::COLUMN) {
        if (const Node* n = TopNeighbor()) n->FindMoreMatches(color, countedNodes, direction);
        if (const Node* n = BottomNeighbor()) n->FindMoreMatches(color, countedNodes, direction);
    } else if (direction == FIND_DIRECTION::ROW) {
        if (const Node* n = LeftNeighbor()) n->FindMoreMatches(color, countedNodes, direction);
        if (const Node* n = RightNeighbor()) n->FindMoreMatches(color, countedNodes, direction);
    }
}

MatchList Node::FindMatches(FIND_DIRECTION direction, int matches) const {
    std::vector<Item*> run;
    FindMatches(direction, matches, run);
    // The raw pointers become handles here, so the caller can keep the line while its pieces are
    // being replaced.
    return MatchList(run.begin(), run.end());
}

// With a direction of neither ROW nor COLUMN, both are tried and the row wins. A cell in a row of
// 3 and a column of 4 yields only the row; in a row of 2 and a column of 4 it yields the column.
void Node::FindMatches(FIND_DIRECTION direction, int matches, std::vector<Item*>& run) const {
    run.clear();
    const Item* piece = item.Get();
    if (!piece || !piece->Matchable()) return;
    const auto tooShort = [&] { return static_cast<int>(run.size()) < matches; };
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(piece->color, run, FIND_DIRECTION::ROW);
        // The clear also lets the column search start: with the start piece still in run,
        // FindMoreMatches would return at once.
        if (tooShort()) run.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        FindMoreMatches(piece->color, run, FIND_DIRECTION::COLUMN);
        if (tooShort()) run.clear();
    }
}

// --- board scan

bool Board::TakeLineSnapshot(FIND_DIRECTION direction) const {
    // Fills lineCells_ for LineThrough, so a whole-board scan needs no recursion from each cell.
    // False means the nodes do not form a full grid in order, and callers then fall back to
    // Node::FindMatches. The snapshot holds raw pointers and is stale as soon as a piece changes.
    const int rows = Rows(), columns = Columns();
    if (rows <= 0 || columns <= 0 || nodes.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
        return false;
    lineCells_.resize(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        LineCell& cell = lineCells_[k];
        // The buffer is reused between scans, so every cell is reset first. One skipped below
        // keeps a null piece and breaks the runs through it.
        cell = {};
        const Node* node = nodes[k].Get();
        if (!node) continue;
        // The scan walks the grid by order number: every node must sit on its own cell.
        if (node->i * columns + node->j != static_cast<int>(k)) return false;
        Item* piece = node->item.Get();
        // The same tests the search from one cell makes of every piece it takes.
        if (!piece || piece->destroying || !piece->Matchable() || !piece->node) continue;
        cell.piece = piece;
        cell.color = piece->color;
    }
    // The runs of one colour along each row and each column: a cell's line is its run.
    const auto runs = [&](int lines, int length, int lineStep, int cellStep, auto member) {
        for (int line = 0; line < lines; ++line) {
            // The steps turn a line and a place on it into an index. With 9 columns, row 2 place 4
            // is 2 * 9 + 4 * 1 = 22, and column 4 place 2 is 4 * 1 + 2 * 9 = 22, the same cell.
            const int first = line * lineStep;
            for (int begin = 0; begin < length;) {
                const LineCell& head = lineCells_[static_cast<size_t>(first + begin * cellStep)];
                // Colours 2 2 2 5 give the first three cells the run {0, 3} and the last {3, 1}. A
                // cell without a piece forms a run of length 1 by itself, so begin still moves on.
                int end = begin + 1;
                if (head.piece)
                    while (end < length) {
                        const LineCell& next = lineCells_[static_cast<size_t>(first + end * cellStep)];
                        if (!next.piece || next.color != head.color) break;
                        ++end;
                    }
                for (int k = begin; k < end; ++k)
                    (lineCells_[static_cast<size_t>(first + k * cellStep)].*member) = {begin, end - begin};
                begin = end;
            }
        }
    };
    // Only the runs the direction asks for are filled, so LineThrough must be called with the same
    // direction as the snapshot.
    if (direction != FIND_DIRECTION::COLUMN) runs(rows, columns, columns, 1, &LineCell::row);
    if (direction != FIND_DIRECTION::ROW) runs(columns, rows, 1, columns, &LineCell::column);
    return true;
}

// Gives the same line as Node::FindMatches, read from the last snapshot; run stays empty when the
// cell has no piece or no run is long enough.
void Board::LineThrough(size_t order, FIND_DIRECTION direction, int matches, std::vector<Item*>& run) const {
    run.clear();
    const LineCell& start = lineCells_[order];
    if (!start.piece) return;
    const int columns = Columns();
    const int i = static_cast<int>(order) / columns, j = static_cast<int>(order) % columns;
    // The start piece, then its run toward the top or left, then toward the bottom or right: the order
    // in which the search from one cell reaches them.
    const auto take = [&](const LineCell::Run& along, int at, int step) {
        run.push_back(start.piece);
        // The index of place 0 on this line. With 9 columns, order 22 is i = 2, j = 4: the row's
        // base is 22 - 4 = 18, the column's 22 - 2 * 9 = 4. A row run {3, 3} then yields 22, 21,
        // 23.
        const int base = static_cast<int>(order) - at * step;
        for (int k = at - 1; k >= along.begin; --k)
            run.push_back(lineCells_[static_cast<size_t>(base + k * step)].piece);
        for (int k = at + 1; k < along.begin + along.length; ++k)
            run.push_back(lineCells_[static_cast<size_t>(base + k * step)].piece);
    };
    // A row line kept already holds the start piece: the column search adds nothing to it.
    if (direction != FIND_DIRECTION::COLUMN && start.row.length >= matches)
        take(start.row, j, 1);
    else if (direction != FIND_DIRECTION::ROW && start.column.length >= matches)
        take(start.column, i, columns);
}

// A line is reported once for each cell that finds it, starting with that cell's piece: a lone row
// of four gives four lists of the same pieces in different orders. Callers have to cope with the
// repeats.
std::vector<MatchList> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
    std::vector<MatchList> lines;
    // A buffer shared by the scans and refilled for each cell, so a line is copied out before the
    // next search.
    std::vector<Item*>& run = lineRun_;
    if (!TakeLineSnapshot(direction)) {
        for (const Handle<Node>& node : nodes) {
            if (!node) continue;
            node->FindMatches(direction, matches, run);
            if (!run.empty() && static_cast<int>(run.size()) >= matches) lines.emplace_back(run.begin(), run.end());
        }
        return lines;
    }
    for (size_t k = 0; k < lineCells_.size(); ++k) {
        LineThrough(k, direction, matches, run);
        if (!run.empty() && static_cast<int>(run.size()) >= matches) lines.emplace_back(run.begin(), run.end());
    }
    return lines;
}

// The same scan as GetMatches, but it stops at the first line and builds no lists. Though const,
// it overwrites lineCells_ and lineRun_.
bool Board::HasMatches(FIND_DIRECTION direction, int matches) const {
    std::vector<Item*>& run = lineRun_;
    if (!TakeLineSnapshot(direction)) {
        for (const Handle<Node>& node : nodes) {
            if (!node) continue;
            node->FindMatches(direction, matches, run);
            if (!run.empty() && static_cast<int>(run.size()) >= matches) return true;
        }
        return false;
    }
    for (size_t k = 0; k < lineCells_.size(); ++k) {
        LineThrough(k, direction, matches, run);
        if (!run.empty() && static_cast<int>(run.size()) >= matches) return true;
    }
    return false;
}

void Board::GenerateNoMatches() {
    std::vector<MatchList> matches = GetMatches(FIND_DIRECTION::NONE, 3);
    for (int pass = 0; !matches.empty(); ++pass) {
        // Tested before recolouring, so passes 0 to 99 do their work and the hundredth rescan
        // decides. Giving up leaves the lines on the board instead of looping forever.
        if (pass == kMaxNoMatchPasses) {
            const LevelLoader* level = LevelLoader::instance();
            Log::Error("[Board] level {} still has lines after {} recolouring passes; playing it as it is",
                       level ? level->level : 0, kMaxNoMatchPasses);
            return;
        }
        for (const MatchList& line : matches) {
            int k = 0;
            for (const Handle<Item>& h : line) {
                // Pieces recoloured earlier in this pass were replaced: their handles read empty.
                Item* piece = h.Get();
                // Only pieces the level left random may change colour. A line made wholly of fixed
                // pieces stays, which is one way to reach the pass limit.
                if (!piece || piece->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM) continue;
                // The offset grows with each piece recoloured in this line: three random pieces of
                // colour 2 ask for 2, 3 and 4. Skipped pieces do not advance it.
                piece->GenerateColor(k + piece->color);
                ++k;
            }
        }
        // New colours can form new lines with their neighbours, so the whole board is scanned
        // again.
        matches = GetMatches(FIND_DIRECTION::NONE, 3);
    }
}

// --- marks made while lines are resolved

void Board::SetColRowBreakerCombine(const MatchList& combine) {
    // The same line arrives once per cell, so a mark left by an earlier list must stop a second
    // one.
    if (AnyMarked(combine)) return;
    Item* first = FirstInOrder(combine);
    if (!first) return;
    // A right neighbour in the line means it runs along a row, and its first piece becomes a
    // column breaker; a line running down gives a row breaker.
    if (Contains(combine, first->node->RightNeighbor()))
        first->next = Item::GetColumnBreaker(first->type);
    else if (Contains(combine, first->node->BottomNeighbor()))
        first->next = Item::GetRowBreaker(first->type);
}

void Board::SetRainbowCombine(const MatchList& combine) {
    // A line with a mark already on it keeps that mark and gets no rainbow.
    if (AnyMarked(combine)) return;
    Item* first = FirstInOrder(combine);
    if (!first) return;
    Item* chosen = nullptr;
    // The third entry is third in search order, not in place. Row cells 0 to 4 found from cell 0
    // give cell 2, the middle; found from cell 2 they give cell 0.
    if (Contains(combine, first->node->RightNeighbor()))
        chosen = combine.size() > 2 ? combine[2].Get() : nullptr;
    else if (Contains(combine, first->node->BottomNeighbor()))
        chosen = first;
    if (chosen) chosen->next = ITEM_TYPE::COOKIE_RAINBOW;
}

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<MatchList>& lists) {
    for (const MatchList& row : lists) {
        for (const Handle<Item>& h : row) {
            Item* p = h.Get();
            // Pieces already marked are left alone, so a crossing met again in a repeated list
            // keeps its first mark.
            if (!p || !p->node || p->next != ITEM_TYPE::NONE) continue;
            const Node* node = p->node.Get();
            // Each list is read as a row, and the column through each of its pieces is searched
            // afresh on the board. Fewer than three means no crossing here.
            const MatchList column = node->FindMatches(FIND_DIRECTION::COLUMN, 3);
            if (column.size() < 3) continue;
            const Node* T = node->TopNeighbor();
            const Node* B = node->BottomNeighbor();
            const Node* TT = T ? T->TopNeighbor() : nullptr;
            const Node* BB = B ? B->BottomNeighbor() : nullptr;
            const bool insideRow =
                Contains(row, node->LeftNeighbor()) && Contains(row, node->RightNeighbor());
            // Where the piece sits in its column: between two others, at the bottom with two
            // above, or at the top with two below.
            const bool insideColumn = Contains(column, T) && Contains(column, B);
            const bool bottomEnd = Contains(column, T) && Contains(column, TT);
            const bool topEnd = Contains(column, B) && Contains(column, BB);
            // A piece inside its column, or at a column's end with row pieces on both sides, gets
            // the X breaker. With a row over columns 2 to 4 and a column hanging down from 3, that
            // is a T; hanging from 2 it is a corner and gets the bomb.
            if (insideColumn || (bottomEnd && insideRow) || (topEnd && insideRow)) {
                p->next = Item::GetXBreaker(p->type);
                // An X breaker ends the whole call, while a bomb lets the search go on to further
                // crossings.
                return;
            }
            p->next = Item::GetBombBreaker(p->type);
        }
    }
}

// --- kind changes

void Item::ChangeToRainbow() {
    // The piece is changed in place, so handles to it stay valid, unlike
    // ChangeNodeItemToTargetType, which replaces the object.
    color = 0;
    type = ITEM_TYPE::COOKIE_RAINBOW;
    SetSpriteFromTemplate(gameObject(), PrefabPath::Rainbow);
}

ITEM_TYPE Item::ChangeToBombBreaker() {
    // Only type changes here; the sprite is not touched. A piece that is not a plain cookie keeps
    // its type, and that type is returned.
    if (IsCookie()) type = GetBombBreaker(type);
    return type;
}

ITEM_TYPE Item::ChangeToXBreaker() {
    if (IsCookie()) type = GetXBreaker(type);
    return type;
}

ITEM_TYPE Item::ChangeToColRowBreaker() {
    // The upper bound is exclusive, so the draw is 0 or 1: an even chance of column or row.
    if (IsCookie()) type = Random::Range(0, 2) == 0 ? GetColumnBreaker(type) : GetRowBreaker(type);
    return type;
}

void Item::SetRandomNextType() {
    // Sets only the mark in next, replacing one already there; type stays as it is. The draw is 0,
    // 1 or 2, so the default branch is the bomb's one in three.
    if (!IsCookie()) return;
    switch (Random::Range(0, 3)) {
    case 0:
        next = GetColumnBreaker(type);
        break;
    case 1:
        next = GetRowBreaker(type);
        break;
    default:
        next = GetBombBreaker(type);
        break;
    }
}

} // namespace cw
