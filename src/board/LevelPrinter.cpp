/*
 * Turns a loaded level into plain text and leaves the level unchanged. Summary builds one line
 * from the level's scalar settings, while Board draws tiles and pieces side by side and then
 * appends one grid per overlay layer through Grid. Layers are read row by row, so the cell at row
 * i and column j is element j + i * column. Layer sizes are not taken for granted: tiles and
 * pieces are checked index by index, and an overlay is drawn only when its size matches the board
 * exactly.
 */
#include "board/LevelPrinter.hpp"

#include "board/ItemKind.hpp"
#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"

#include <fmt/format.h>

#include <array>

namespace cw {
namespace {

// Indexed directly by colour number, so the order must follow that numbering: 1 is b, 4 is p, 6 is
// y. The leading ? fills slot 0.
constexpr std::string_view kColorLetters = "?bgopry";

// Indexed by the numeric value of TARGET_TYPE, so the order here must follow that enum.
constexpr std::array<const char*, 16> kTargetNames = {
    "NONE",         "SCORE",     "COOKIE", "MARSHMALLOW", "WAFFLE",      "COLLECTIBLE", "COLUMN_ROW_BREAKER",
    "BOMB_BREAKER", "X_BREAKER", "CAGE",   "RAINBOW",     "GINGERBREAD", "CHOCOLATE",   "ROCK_CANDY",
    "Grass",        "Pollution"};

char Letter(int color) {
    return ItemKind::IsColor(color) ? kColorLetters[static_cast<size_t>(color)] : '?';
}

// The number shown is the enum's own integer value, so renumbering a layer's enum changes the
// printed map.
template <typename E> std::string Stage(const char* prefix, E value) {
    return value == E::NONE ? "." : prefix + std::to_string(static_cast<int>(value));
}

std::string FenceCode(FENCE_TYPE f) {
    switch (f) {
    case FENCE_TYPE::Top:
        return "^";
    case FENCE_TYPE::Bottom:
        return "v";
    case FENCE_TYPE::Left:
        return "<";
    case FENCE_TYPE::Right:
        return ">";
    default:
        return ".";
    }
}

std::string Target(TARGET_TYPE type, int amount, int color) {
    // A negative value would wrap to a huge size_t here, so the single upper-bound test below
    // catches both ends and prints ?.
    const auto n = static_cast<size_t>(type);
    std::string text = fmt::format("{} {}", n < kTargetNames.size() ? kTargetNames[n] : "?", amount);
    // The test for a positive colour matters because ColorWord turns 0 into blue, which would
    // print a colour the target does not have.
    if (type == TARGET_TYPE::COOKIE && color > 0) text += " " + std::string(PrefabPath::ColorWord(color));
    if (type == TARGET_TYPE::COLLECTIBLE && color > 0) text += fmt::format(" of collectible {}", color);
    return text;
}

// One grid of `width` columns, each cell a code padded to `pad`; empty when no cell has anything.
template <typename E, typename Code>
std::string Grid(const char* title, const std::vector<E>& cells, int width, Code code) {
    bool any = false;
    for (E e : cells)
        any = any || e != E::NONE;
    // Besides skipping unused layers, this return keeps a zero width away from the modulo
    // operations below.
    if (!any || width <= 0) return {};
    std::string out = fmt::format("  {}:\n", title);
    for (size_t k = 0; k < cells.size(); ++k) {
        // Codes are joined by one space and not padded, so columns line up only while the codes
        // passed in have equal length.
        out += (k % static_cast<size_t>(width) == 0 ? "    " : " ") + code(cells[k]);
        // The line break comes only after a full row; the cell count must be a multiple of the
        // width or the last line stays open. Board ensures this with its size check.
        if ((k + 1) % static_cast<size_t>(width) == 0) out += "\n";
    }
    return out;
}

} // namespace

std::string LevelPrinter::ItemCode(ITEM_TYPE t) {
    const int c = ItemKind::ColorOf(t);
    // Worked out before the kind is known, so c may be a collectible's number such as 20. The
    // IsColor test in Letter keeps such a number from being used as an index.
    const std::string letter(1, Letter(c));
    if (ItemKind::IsCookie(t)) return letter;
    if (ItemKind::IsColumnBreaker(t)) return letter + "|";
    if (ItemKind::IsRowBreaker(t)) return letter + "-";
    if (ItemKind::IsBombBreaker(t)) return letter + "*";
    if (ItemKind::IsXBreaker(t)) return letter + "x";
    if (ItemKind::IsGingerbread(t)) return "G" + letter;
    if (ItemKind::IsRockCandy(t)) return "K" + letter;
    // For collectibles ColorOf supplies the collectible's own number, not a colour.
    if (ItemKind::IsCollectible(t)) return "c" + std::to_string(c);
    const int n = ItemKind::Number(t);
    // Kind numbers are turned into stages counted from 1: 35 gives C1 and 40 gives C6. The same
    // offsets, 34 here and 75 for magic boxes, appear in PrefabPath::Item and must change together
    // with it.
    if (ItemKind::IsChocolate(t)) return "C" + std::to_string(n - 34);
    if (ItemKind::IsMagicBox(t)) return "m" + std::to_string(n - 75);
    switch (t) {
    case ITEM_TYPE::COOKIE_RAMDOM:
        return "?";
    case ITEM_TYPE::COOKIE_RAINBOW:
        return "@";
    case ITEM_TYPE::MARSHMALLOW:
        return "M";
    case ITEM_TYPE::GINGERBREAD_RANDOM:
        return "G?";
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
        return "K?";
    case ITEM_TYPE::Pest:
        return "P";
    case ITEM_TYPE::Pollution:
        return "~";
    case ITEM_TYPE::Add_5Moves:
        return "+5";
    default:
        return ".";
    }
}

char LevelPrinter::TileCode(TILE_TYPE type) {
    switch (type) {
    case TILE_TYPE::LIGHT_TILE:
        return 'L';
    case TILE_TYPE::DARD_TILE:
        return 'D';
    case TILE_TYPE::PASS_THROUGH:
        return 'v';
    default:
        return '-';
    }
}

std::string LevelPrinter::Summary(const LevelLoader& level) {
    std::string colors;
    // Colours and weights are paired by position. A colour without a weight prints 0: colours 1
    // and 3 with the single weight 20 give "blue 20, orange 0".
    for (size_t k = 0; k < level.usingColors.size(); ++k)
        colors += fmt::format("{}{} {}", k ? ", " : "", PrefabPath::ColorWord(level.usingColors[k]),
                              k < level.cookieWeight.size() ? level.cookieWeight[k] : 0);
    std::string targets;
    // The three arrays below run in parallel, so entry n of each must describe the same target.
    const TARGET_TYPE types[] = {level.target1Type, level.target2Type, level.target3Type, level.target4Type};
    const int amounts[] = {level.target1Amount, level.target2Amount, level.target3Amount,
                           level.target4Amount};
    const int targetColors[] = {level.target1Color, level.target2Color, level.target3Color,
                                level.target4Color};
    for (int n = 0; n < 4; ++n)
        if (types[n] != TARGET_TYPE::NONE)
            targets += (targets.empty() ? "" : ", ") + Target(types[n], amounts[n], targetColors[n]);
    return fmt::format("{} x {}, {} moves; colours {}; targets {}; stars {} {} {}", level.column, level.row,
                       level.moves, colors.empty() ? "none" : colors, targets.empty() ? "none" : targets,
                       level.score1Star, level.score2Star, level.score3Star);
}

std::string LevelPrinter::Board(const LevelLoader& level) {
    const int w = level.column;
    if (w <= 0) return {};
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(level.row);
    std::string out = "  tiles and pieces:\n";
    for (int i = 0; i < level.row; ++i) {
        out += "    ";
        for (int j = 0; j < w; ++j) {
            const size_t k = static_cast<size_t>(j + i * w);
            // A missing tile prints as a blank, not as the - of a cell without a tile, so a short
            // layer can be told from real holes.
            out += k < level.tileLayerData.size() ? TileCode(level.tileLayerData[k]) : ' ';
            if (j + 1 < w) out += ' ';
        }
        out += "    ";
        for (int j = 0; j < w; ++j) {
            const size_t k = static_cast<size_t>(j + i * w);
            const std::string code = k < level.itemLayerData.size() ? ItemCode(level.itemLayerData[k]) : " ";
            // Three characters fit the longest codes, such as c20, which then touch the next piece
            // without a gap.
            out += fmt::format("{:<3}", code);
        }
        // Stops at the previous line's newline at the latest, so a row with nothing to show
        // becomes an empty line and earlier rows stay whole.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += "\n";
    }
    // Yields a copy of the layer, or an empty one when its size differs from the board's; Grid
    // then prints nothing for it, not even the title.
    auto sized = [&](const auto& layer) {
        return layer.size() == cells ? layer : std::decay_t<decltype(layer)>{};
    };
    out += Grid("waffle", sized(level.waffleLayerData), w, [](WAFFLE_TYPE v) { return Stage("", v); });
    out += Grid("grass", sized(level.grassLayerData), w,
                [](Grass_TYPE v) { return std::string(v == Grass_TYPE::NONE ? "." : "g"); });
    out += Grid("freeze", sized(level.freezeLayerData), w, [](FREEZE_TYPE v) { return Stage("", v); });
    out += Grid("cage", sized(level.cageLayerData), w,
                [](CAGE_TYPE v) { return std::string(v == CAGE_TYPE::NONE ? "." : "C"); });
    out += Grid("fence", sized(level.fenceLayerData), w, FenceCode);
    return out;
}

} // namespace cw
