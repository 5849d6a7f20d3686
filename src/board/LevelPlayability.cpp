/*
 * Judges from a loaded level alone whether it can be played and won, without simulating play. Grid
 * answers questions of shape: where pieces rest, how long straight runs are and where lines can
 * cross. Count tallies what those cells hold at the start. Problems first asks CanEverMove, then
 * sets each active target against the shape, the tally and the level's settings, and reports those
 * that can't be met. Both entry points need the tile and item layers to match the level's size and
 * give no complaint when they don't.
 */
#include "board/LevelPlayability.hpp"

#include "board/ItemKind.hpp"
#include "board/LevelLoader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace cw {
namespace {

// The board's geometry: which cells a piece can rest on, and which sides are fenced.
class Grid {
public:
    // Keeps a reference, so the level must outlive the grid and changes to it show through.
    explicit Grid(const LevelLoader& level) : level_(level) {}

    bool Sized() const {
        // Widened before multiplying, so large sides don't overflow int; a negative side wraps
        // around here and is turned down by the sign tests below.
        const size_t cells = static_cast<size_t>(level_.row) * static_cast<size_t>(level_.column);
        return level_.row > 0 && level_.column > 0 && level_.tileLayerData.size() == cells &&
               level_.itemLayerData.size() == cells;
    }
    int Rows() const { return level_.row; }
    int Columns() const { return level_.column; }
    // Cells are stored row by row: with 9 columns, row 2 and column 3 give 21. There is no range
    // check, so callers test the cell with Holds first or stay within Rows and Columns.
    size_t Index(int i, int j) const { return static_cast<size_t>(j + i * level_.column); }

    // A piece can rest here (pass-through cells and holes hold none).
    bool Holds(int i, int j) const {
        // Cells off the board count as holding nothing, which lets Run and Crossing look past the
        // edges without checks of their own.
        if (i < 0 || j < 0 || i >= level_.row || j >= level_.column) return false;
        const TILE_TYPE t = level_.tileLayerData[Index(i, j)];
        return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE;
    }

    // A fence stands between the two neighbouring cells.
    bool Fenced(int i1, int j1, int i2, int j2) const {
        if (level_.fenceLayerData.empty()) return false;
        auto side = [&](int i, int j, int di, int dj) {
            const FENCE_TYPE f = level_.fenceLayerData[Index(i, j)];
            return (di == -1 && f == FENCE_TYPE::Top) || (di == 1 && f == FENCE_TYPE::Bottom) ||
                   (dj == -1 && f == FENCE_TYPE::Left) || (dj == 1 && f == FENCE_TYPE::Right);
        };
        // A fence is recorded on one side of one cell, so both cells are asked, the second with
        // the direction reversed. A Right fence on the left cell and a Left fence on the right
        // cell block the same swap.
        return side(i1, j1, i2 - i1, j2 - j1) || side(i2, j2, i1 - i2, j1 - j2);
    }

    // Length of the run of cells that hold pieces through (i, j) along (di, dj), leaving out (si, sj).
    int Run(int i, int j, int di, int dj, int si = -1, int sj = -1) const {
        // The left-out cell ends the run as a hole would. The default of -1, -1 matches no cell on
        // the board, so nothing is left out.
        auto open = [&](int a, int b) { return Holds(a, b) && !(a == si && b == sj); };
        if (!open(i, j)) return 0;
        int n = 1;
        // Counts outward both ways from the start cell, which is already in n. In a row of four
        // open cells, starting at column 1 and leaving out column 0 gives 3.
        for (int k = 1; open(i + k * di, j + k * dj); ++k)
            ++n;
        for (int k = 1; open(i - k * di, j - k * dj); ++k)
            ++n;
        return n;
    }

    // The longest straight run of cells that hold pieces.
    int LongestRun() const {
        int best = 0;
        for (int i = 0; i < level_.row; ++i)
            for (int j = 0; j < level_.column; ++j)
                best = std::max({best, Run(i, j, 0, 1), Run(i, j, 1, 0)});
        return best;
    }

    // Two runs of three crossing at one cell: `inside` asks that the cell lie inside one of them (a T or
    // a plus, which make X breakers); otherwise any crossing, an L included (a bomb breaker).
    bool Crossing(bool inside) const {
        for (int i = 0; i < level_.row; ++i) {
            for (int j = 0; j < level_.column; ++j) {
                if (!Holds(i, j)) continue;
                const bool left = Holds(i, j - 1), right = Holds(i, j + 1), up = Holds(i - 1, j),
                           down = Holds(i + 1, j);
                // Inside means a neighbour on both sides; an end means two more cells on one side.
                // Either gives a run of three through this cell.
                const bool rowInside = left && right, colInside = up && down;
                const bool rowEnd = (Holds(i, j - 2) && left) || (Holds(i, j + 2) && right);
                const bool colEnd = (Holds(i - 2, j) && up) || (Holds(i + 2, j) && down);
                const bool row = rowInside || rowEnd, col = colInside || colEnd;
                // An L meets at the end of both runs, so it passes only when `inside` is false. In
                // a T the corner cell of the stem is the middle of the bar, so it passes both
                // ways.
                if (row && col && (!inside || rowInside || colInside)) return true;
            }
        }
        return false;
    }

private:
    const LevelLoader& level_;
};

// Gives the wording for refusal messages; a kind without a case of its own reads "none".
const char* TargetWord(TARGET_TYPE t) {
    switch (t) {
    case TARGET_TYPE::SCORE:
        return "score";
    case TARGET_TYPE::COOKIE:
        return "cookie";
    case TARGET_TYPE::MARSHMALLOW:
        return "marshmallow";
    case TARGET_TYPE::WAFFLE:
        return "waffle";
    case TARGET_TYPE::COLLECTIBLE:
        return "collectible";
    case TARGET_TYPE::COLUMN_ROW_BREAKER:
        return "row or column breaker";
    case TARGET_TYPE::BOMB_BREAKER:
        return "bomb breaker";
    case TARGET_TYPE::X_BREAKER:
        return "X breaker";
    case TARGET_TYPE::CAGE:
        return "cage";
    case TARGET_TYPE::RAINBOW:
        return "rainbow";
    case TARGET_TYPE::GINGERBREAD:
        return "gingerbread";
    case TARGET_TYPE::CHOCOLATE:
        return "chocolate";
    case TARGET_TYPE::ROCK_CANDY:
        return "rock candy";
    case TARGET_TYPE::Grass:
        return "grass";
    case TARGET_TYPE::Pollution:
        return "pollution";
    default:
        return "none";
    }
}

// One numbered target of the level, gathered from its separate type, amount and colour fields so
// that one loop can judge all four.
struct Slot {
    int number; // 1 to 4
    TARGET_TYPE type;
    int amount;
    int color;
};

// What the board holds of each layer and blocker, counted over the cells that hold pieces.
struct Stock {
    // Waffles count stages and chocolate counts layers, so one cell can add more than 1; the
    // others count cells. Here bare and grass together make up all the cells that hold pieces.
    int waffles = 0, cages = 0, chocolate = 0, rockCandy = 0, bare = 0, grass = 0, pollution = 0;
    std::map<int, int> collectibles; // by number
    int gingerbread = 0;
};

Stock Count(const LevelLoader& level, const Grid& grid) {
    Stock s;
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int j = 0; j < grid.Columns(); ++j) {
            // Anything the layers place on a hole or pass-through cell is left out of the tally.
            if (!grid.Holds(i, j)) continue;
            const size_t k = grid.Index(i, j);
            // The enum's value is added as the number of stages. The size tests here and below let
            // an absent layer count as empty, while the item layer needs none because Sized has
            // matched it to the board.
            if (k < level.waffleLayerData.size()) s.waffles += static_cast<int>(level.waffleLayerData[k]);
            if (k < level.cageLayerData.size() && level.cageLayerData[k] != CAGE_TYPE::NONE) ++s.cages;
            const bool grassy =
                k < level.grassLayerData.size() && level.grassLayerData[k] != Grass_TYPE::NONE;
            (grassy ? s.grass : s.bare) += 1;
            const ITEM_TYPE t = level.itemLayerData[k];
            // The layers come from the item's number: 36 adds 2.
            if (ItemKind::IsChocolate(t)) s.chocolate += ItemKind::Number(t) - 34;
            if (ItemKind::IsRockCandy(t) || t == ITEM_TYPE::ROCK_CANDY_RANDOM) ++s.rockCandy;
            if (ItemKind::IsPollution(t)) ++s.pollution;
            // Kept by collectible number, counted from 1, to match a target's colour: item number
            // 55 is collectible 2.
            if (ItemKind::IsCollectible(t)) ++s.collectibles[ItemKind::Number(t) - 53];
            if (ItemKind::IsGingerbread(t) || t == ITEM_TYPE::GINGERBREAD_RANDOM) ++s.gingerbread;
        }
    }
    return s;
}

} // namespace

bool LevelPlayability::CanEverMove(const LevelLoader& level) {
    const Grid grid(level);
    // Without a consistent grid nothing can be proved, so the answer is the one that raises no
    // complaint.
    if (!grid.Sized()) return true;
    // A swap of a and b lines up three when a run of three through one of them leaves the other out:
    // the colours can always be such that the piece moved in completes it. A run through both would
    // have been a line before the swap.
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int j = 0; j < grid.Columns(); ++j) {
            // Right and down are enough: a swap is the same from either cell, so each neighbouring
            // pair is met once.
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int i2 = i + di, j2 = j + dj;
                // Holds must come before Fenced, which indexes the fence layer without a range
                // check.
                if (!grid.Holds(i, j) || !grid.Holds(i2, j2) || grid.Fenced(i, j, i2, j2)) continue;
                for (auto [ri, rj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    // Each end of the swap is tried as the place where the line forms, with the
                    // other end left out. A lone row of three fails, as at most two cells remain,
                    // while a row of four passes: swapping columns 0 and 1 leaves columns 1 to 3.
                    if (grid.Run(i, j, ri, rj, i2, j2) >= 3 || grid.Run(i2, j2, ri, rj, i, j) >= 3)
                        return true;
                }
            }
        }
    }
    return false;
}

std::vector<LevelError> LevelPlayability::Problems(const LevelLoader& level) {
    std::vector<LevelError> problems;
    const Grid grid(level);
    // Target checks index the layers by cell, so they run only on a consistent grid.
    if (!grid.Sized()) return problems;
    const std::string file = level.File();
    if (!CanEverMove(level)) {
        problems.push_back({file, "layer \"tile_layer\"", -1, -1, -1,
                            "no swap can ever line up three pieces on this board, whatever the colours: "
                            "it needs three cells in a line with a fourth beside them"});
    }

    const std::array<Slot, 4> slots = {Slot{1, level.target1Type, level.target1Amount, level.target1Color},
                                       Slot{2, level.target2Type, level.target2Amount, level.target2Color},
                                       Slot{3, level.target3Type, level.target3Amount, level.target3Color},
                                       Slot{4, level.target4Type, level.target4Amount, level.target4Color}};
    const Stock stock = Count(level, grid);
    // Slots of one kind share what the board holds, so their amounts add up.
    std::map<std::pair<TARGET_TYPE, int>, int> wanted;
    // Collectibles and cookies are summed per colour, other kinds under colour 0. Collectible
    // targets of 3 and 4 for number 2 make 7, while those for different numbers stay apart.
    for (const Slot& s : slots)
        if (s.type != TARGET_TYPE::NONE && s.amount > 0)
            wanted[{s.type,
                    s.type == TARGET_TYPE::COLLECTIBLE || s.type == TARGET_TYPE::COOKIE ? s.color : 0}] +=
                s.amount;
    auto refuse = [&](const Slot& s, const std::string& why) {
        problems.push_back({file, fmt::format("property \"target_{}\"", s.number), -1, -1, -1,
                            fmt::format("the {} target can never be met: {}", TargetWord(s.type), why)});
    };
    // The two lists run in parallel. A colour listed with weight 0 is never drawn, so it does not
    // count as in play.
    auto colorInPlay = [&](int color) {
        for (size_t k = 0; k < level.usingColors.size() && k < level.cookieWeight.size(); ++k)
            if (level.usingColors[k] == color && level.cookieWeight[k] > 0) return true;
        return false;
    };
    // Slots of one kind are judged together, so their shortfall is told once, at the first of them.
    std::set<TARGET_TYPE> told;
    // Fits only kinds summed under colour 0. Waffle targets of 5 and 4 against 7 stages want 9 and
    // are refused once. The shortfall is tested before the insert, so a kind is marked as told
    // only when it is reported.
    auto moreThan = [&](const Slot& s, int have, const char* what) {
        const int want = wanted[{s.type, 0}];
        if (want > have && told.insert(s.type).second)
            refuse(s, fmt::format("the targets want {} {}, the board holds {}", want, what, have));
    };
    // A column marker is an exit only if the bottom cell of that column holds pieces; Holds also
    // turns down columns off the board. Any node marker counts as an exit without a look at its
    // cell.
    const bool hasExits = [&] {
        for (int c : level.collectibleCollectColumnMarkers)
            if (grid.Holds(grid.Rows() - 1, c)) return true;
        return !level.collectibleCollectNodeMarkers.empty();
    }();
    const int longest = grid.LongestRun();

    for (const Slot& s : slots) {
        // An unused slot or one without a positive amount asks for nothing, and such slots were
        // left out of the sums too.
        if (s.type == TARGET_TYPE::NONE || s.amount <= 0) continue;
        switch (s.type) {
        case TARGET_TYPE::SCORE:
            refuse(s, "nothing ever counts toward a score target, so the level could never be won");
            break;
        case TARGET_TYPE::COOKIE:
            // Colour 0 skips this test. The amount is not weighed, since only the colour's absence
            // is judged here.
            if (s.color != 0 && !colorInPlay(s.color))
                refuse(s, fmt::format("colour {} is not in play", s.color));
            break;
        case TARGET_TYPE::WAFFLE:
            moreThan(s, stock.waffles, "waffle stages");
            break;
        case TARGET_TYPE::CAGE:
            moreThan(s, stock.cages, "cages");
            break;
        case TARGET_TYPE::CHOCOLATE:
            moreThan(s, stock.chocolate, "chocolate layers");
            break;
        case TARGET_TYPE::ROCK_CANDY:
            moreThan(s, stock.rockCandy, "rock candies");
            break;
        case TARGET_TYPE::Grass:
            // Spreading needs a first patch, and only cells still bare can be gained. With 10 bare
            // cells a sum of 11 is refused, but with no grass at all even 1 is.
            if (stock.grass == 0)
                refuse(s, "no cell has grass to spread from");
            else
                moreThan(s, stock.bare, "cells without grass");
            break;
        case TARGET_TYPE::Pollution:
            // Only the presence of pollution is judged, not how the amount compares with it.
            if (stock.pollution == 0) refuse(s, "there is no pollution on the board");
            break;
        case TARGET_TYPE::COLLECTIBLE: {
            auto on = stock.collectibles.find(s.color);
            const int onBoard = on == stock.collectibles.end() ? 0 : on->second;
            const int want = wanted[{s.type, s.color}];
            // Tested from the most basic cause on, so a slot gets one reason at most. The stock on
            // the board is binding only when no more can drop in: wanting 3 with 1 on the board is
            // refused at a limit of 0 and accepted at 1.
            if (s.color < 1 || s.color > ItemKind::kCollectibles)
                refuse(s, fmt::format("there is no collectible number {}", s.color));
            else if (!hasExits)
                refuse(s, "the board has no exit for collectibles");
            else if (level.collectibleMaxOnBoard <= 0 && onBoard < want)
                refuse(s, fmt::format("{} must be collected, the board holds {} and none can drop in "
                                      "(\"collectible_max_on_board\" is 0)",
                                      want, onBoard));
            break;
        }
        case TARGET_TYPE::GINGERBREAD: {
            // Baking needs a colour, a marker and a limit above 0. If one is lacking, the
            // gingerbread already on the board must cover the sum of all such targets.
            const bool baked = !level.usingGingerbreads.empty() && !level.gingerbreadMarkers.empty() &&
                               level.maxGingerbread > 0;
            if (!baked && stock.gingerbread < wanted[{s.type, 0}])
                refuse(s, "none can be baked (it needs \"gingerbread\" colours, "
                          "\"gingerbread_generate_marker\" columns and \"gingerbread_max_on_board\")");
            break;
        }
        case TARGET_TYPE::COLUMN_ROW_BREAKER:
            // A question of shape alone: the longest run must have room for a line of four here
            // and of five for a rainbow.
            if (longest < 4) refuse(s, "no four cells in a line, so no row or column breaker can be made");
            break;
        case TARGET_TYPE::RAINBOW:
            if (longest < 5) refuse(s, "no five cells in a line, so no rainbow can be made");
            break;
        case TARGET_TYPE::BOMB_BREAKER:
            // Any crossing will do, an L included; the X breaker below asks for a cell inside one
            // of its lines.
            if (!grid.Crossing(false))
                refuse(s, "no two lines of three can cross, so no bomb breaker can be made");
            break;
        case TARGET_TYPE::X_BREAKER:
            if (!grid.Crossing(true)) refuse(s, "no T of two lines can be made, so no X breaker can be made");
            break;
        // Kinds without a case pass unjudged.
        default:
            break;
        }
    }
    return problems;
}

} // namespace cw
