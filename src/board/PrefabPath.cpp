/*
 * Builds the template paths that depend on a colour, a kind or a side. Coloured cookies and
 * breakers are named by colour word, other numbered pieces by a number suffix, and Item picks the
 * right form for a given ITEM_TYPE. Colour numbers go through ColorIndex before a table is read,
 * so an odd colour gives a blue path and not a failure. The results are only strings; nothing here
 * checks that a template exists.
 */
#include "board/PrefabPath.hpp"

#include "board/ItemKind.hpp"

#include <array>

namespace cw {
namespace {

// Slot 0 repeats blue so that colour numbers starting at 1 index the table directly; kTitles must
// keep the same order.
constexpr std::array<std::string_view, 7> kWords = {"blue",   "blue", "green", "orange",
                                                    "purple", "red",  "yellow"};
constexpr std::array<std::string_view, 7> kTitles = {"Blue",   "Blue", "Green", "Orange",
                                                     "Purple", "Red",  "Yellow"};

// The result is between 1 and 6 for any input, which keeps both seven-entry tables in range: 4
// stays 4 (purple), while 0, -1 and 9 become 1 (blue).
int ColorIndex(int color) {
    return color >= 2 && color <= 6 ? color : 1;
}

std::string CookiePath(int color, std::string_view suffix) {
    return "Prefabs/Cookies/" + std::string(PrefabPath::ColorWord(color)) + std::string(suffix);
}

std::string ItemPath(std::string_view name, int n) {
    return "Prefabs/Items/" + std::string(name) + std::to_string(n);
}

} // namespace

std::string_view PrefabPath::ColorWord(int color) {
    return kWords[ColorIndex(color)];
}
std::string_view PrefabPath::ColorTitle(int color) {
    return kTitles[ColorIndex(color)];
}

std::string PrefabPath::Cookie(int color) {
    return CookiePath(color, "");
}
std::string PrefabPath::ColumnBreaker(int color) {
    return CookiePath(color, "_column_breaker");
}
std::string PrefabPath::RowBreaker(int color) {
    return CookiePath(color, "_row_breaker");
}
std::string PrefabPath::BombBreaker(int color) {
    return CookiePath(color, "_bomb_breaker");
}
std::string PrefabPath::XBreaker(int color) {
    return CookiePath(color, "_x_breaker");
}

// The kind tests run first and the switch handles the single kinds. An empty result is the signal
// on which Node::InstantiateItem gives up.
std::string PrefabPath::Item(ITEM_TYPE type) {
    const int c = ItemKind::ColorOf(type);
    if (ItemKind::IsCookie(type)) return Cookie(c);
    if (ItemKind::IsColumnBreaker(type)) return ColumnBreaker(c);
    if (ItemKind::IsRowBreaker(type)) return RowBreaker(c);
    if (ItemKind::IsBombBreaker(type)) return BombBreaker(c);
    if (ItemKind::IsXBreaker(type)) return XBreaker(c);
    // These pieces carry the colour as a number, not a word: green gingerbread is gingerbread_2,
    // while a green cookie is named green.
    if (ItemKind::IsGingerbread(type)) return ItemPath("gingerbread_", c);
    if (ItemKind::IsRockCandy(type)) return ItemPath("rock_candy_", c);
    // Here c is the collectible's own number, which ColorOf returns for this kind.
    if (ItemKind::IsCollectible(type)) return ItemPath("collectible_", c);
    const int n = ItemKind::Number(type);
    // Template numbers start at 1, so kind number 36 becomes chocolate_2 and, one line down, 76
    // becomes magicbox_1.
    if (ItemKind::IsChocolate(type)) return ItemPath("chocolate_", n - 34);
    if (ItemKind::IsMagicBox(type)) return ItemPath("magicbox_", n - 75);
    switch (type) {
    case ITEM_TYPE::COOKIE_RAINBOW:
        return Rainbow;
    case ITEM_TYPE::MARSHMALLOW:
        return "Prefabs/Items/marshmallow";
    case ITEM_TYPE::Pest:
        return "Prefabs/Items/pest";
    case ITEM_TYPE::Pollution:
        return "Prefabs/Items/pollution";
    case ITEM_TYPE::Add_5Moves:
        return "Prefabs/Items/add_5moves";
    default:
        return {};
    }
}

std::string PrefabPath::Fence(FENCE_TYPE type) {
    switch (type) {
    case FENCE_TYPE::Bottom:
        return "Prefabs/Items/fence_bottom";
    case FENCE_TYPE::Left:
        return "Prefabs/Items/fence_left";
    case FENCE_TYPE::Right:
        return "Prefabs/Items/fence_right";
    default:
        return "Prefabs/Items/fence_top";
    }
}

std::string PrefabPath::Tile(TILE_TYPE type) {
    switch (type) {
    case TILE_TYPE::LIGHT_TILE:
        return LightTile;
    case TILE_TYPE::DARD_TILE:
        return DarkTile;
    // Pass-through cells share the empty tile's template with NONE.
    default:
        return NoneTile;
    }
}

std::string_view PrefabPath::BorderFolder(BorderSide side) {
    switch (side) {
    case BorderSide::Top:
        return "Prefabs/PlayScene/TileLayer/Top/";
    case BorderSide::Bottom:
        return "Prefabs/PlayScene/TileLayer/Bottom/";
    case BorderSide::Left:
        return "Prefabs/PlayScene/TileLayer/Left/";
    case BorderSide::Right:
        return "Prefabs/PlayScene/TileLayer/Right/";
    }
    // Reached only by a value outside the four sides; Border would then return the bare piece
    // name.
    return {};
}

std::string PrefabPath::Border(BorderSide side, std::string_view pieceName) {
    // The folder strings already end in a slash, so none is added between the parts.
    return std::string(BorderFolder(side)) + std::string(pieceName);
}

std::string PrefabPath::HelpStep(int level, int step) {
    // Level 3 and step 2 give Level3Step2; the function below differs only by the word BeginStep.
    return "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "Step" + std::to_string(step);
}

std::string PrefabPath::HelpBeginStep(int level, int step) {
    return "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "BeginStep" + std::to_string(step);
}

} // namespace cw
