/*
 * Translates between tile names and the board's enum values. The small layers use fixed tables
 * searched from front to back, while the item layer's names are generated once by BuildItems from
 * colour words and number ranges. Items owns that generated list, ItemsByName indexes it for
 * lookups by name, and ItemName scans it for the way back. Matching is exact and case-sensitive,
 * and an unknown name gives an empty optional.
 */
#include "board/LevelVocabulary.hpp"

#include "board/ItemKind.hpp"
#include "board/PrefabPath.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace cw {
namespace {

// A linear scan is enough for tables of at most four entries; if a name occurred twice, the first
// entry would win.
template <typename E, size_t N>
std::optional<E> Lookup(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view name) {
    for (const auto& [n, v] : table)
        if (n == name) return v;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, TILE_TYPE>, 4> kTiles = {{
    {"none_tile", TILE_TYPE::NONE},
    {"pass_through_tile", TILE_TYPE::PASS_THROUGH},
    {"light_tile", TILE_TYPE::LIGHT_TILE},
    {"dark_tile", TILE_TYPE::DARD_TILE},
}};
constexpr std::array<std::pair<std::string_view, WAFFLE_TYPE>, 3> kWaffles = {{
    {"waffle_1", WAFFLE_TYPE::WAFFLE_1},
    {"waffle_2", WAFFLE_TYPE::WAFFLE_2},
    {"waffle_3", WAFFLE_TYPE::WAFFLE_3},
}};
constexpr std::array<std::pair<std::string_view, CAGE_TYPE>, 1> kCages = {{{"cage_1", CAGE_TYPE::CAGE_1}}};
constexpr std::array<std::pair<std::string_view, Grass_TYPE>, 1> kGrass = {{{"grass", Grass_TYPE::Grass}}};
constexpr std::array<std::pair<std::string_view, FREEZE_TYPE>, 3> kFreezes = {{
    {"freeze_1", FREEZE_TYPE::FREEZE_1},
    {"freeze_2", FREEZE_TYPE::FREEZE_2},
    {"freeze_3", FREEZE_TYPE::FREEZE_3},
}};
constexpr std::array<std::pair<std::string_view, FENCE_TYPE>, 4> kFences = {{
    {"fence_top", FENCE_TYPE::Top},
    {"fence_bottom", FENCE_TYPE::Bottom},
    {"fence_left", FENCE_TYPE::Left},
    {"fence_right", FENCE_TYPE::Right},
}};

// Names are composed, not listed, so colour 5 yields red, red_column_breaker, red_x_breaker and so
// on. Changing PrefabPath::ColorWord therefore changes the names that level files must use, along
// with the template paths.
std::vector<std::pair<std::string, ITEM_TYPE>> BuildItems() {
    std::vector<std::pair<std::string, ITEM_TYPE>> items;
    auto add = [&](std::string name, ITEM_TYPE t) { items.emplace_back(std::move(name), t); };
    add("random_item", ITEM_TYPE::COOKIE_RAMDOM);
    add("rainbow", ITEM_TYPE::COOKIE_RAINBOW);
    // Each colour adds seven entries; with six colours that makes 42 of the 79, and the twenty
    // collectibles are the next largest group.
    for (int c = 1; c <= ItemKind::kColors; ++c) {
        const std::string w(PrefabPath::ColorWord(c));
        add(w, ItemKind::PlainCookie(c));
        add(w + "_column_breaker", ItemKind::ColumnBreaker(c));
        add(w + "_row_breaker", ItemKind::RowBreaker(c));
        add(w + "_bomb_breaker", ItemKind::BombBreaker(c));
        add(w + "_x_breaker", ItemKind::XBreaker(c));
        add(w + "_gingerbread", ItemKind::Gingerbread(c));
        add(w + "_rock_candy", ItemKind::RockCandy(c));
    }
    add("marshmallow", ITEM_TYPE::MARSHMALLOW);
    add("generic_gingerbread", ITEM_TYPE::GINGERBREAD_RANDOM);
    for (int n = 1; n <= 6; ++n)
        add("chocolate_" + std::to_string(n), ItemKind::Chocolate(n));
    add("generic_rock_candy", ITEM_TYPE::ROCK_CANDY_RANDOM);
    for (int n = 1; n <= ItemKind::kCollectibles; ++n)
        add("collectible_" + std::to_string(n), ItemKind::Collectible(n));
    add("pest", ITEM_TYPE::Pest);
    add("pollution", ITEM_TYPE::Pollution);
    for (int n = 1; n <= 3; ++n)
        add("magicbox_" + std::to_string(n), ItemKind::MagicBox(n));
    add("add_5moves", ITEM_TYPE::Add_5Moves);
    // Entries were added colour by colour, which mixes the kinds, so the sort restores the kind
    // order that Items promises.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return items;
}

// The keys are views into the strings held by the list in Items, so that list must never change
// once this map exists. Even moving a short string could leave its key dangling. Calling Items
// during the build also makes the list finish construction first, and so outlive the map at exit.
const std::unordered_map<std::string_view, ITEM_TYPE>& ItemsByName() {
    static const std::unordered_map<std::string_view, ITEM_TYPE> byName = [] {
        std::unordered_map<std::string_view, ITEM_TYPE> m;
        for (const auto& [name, type] : LevelVocabulary::Items())
            m.emplace(name, type);
        return m;
    }();
    return byName;
}

} // namespace

std::optional<TILE_TYPE> LevelVocabulary::Tile(std::string_view name) {
    return Lookup(kTiles, name);
}
std::optional<WAFFLE_TYPE> LevelVocabulary::Waffle(std::string_view name) {
    return Lookup(kWaffles, name);
}
std::optional<CAGE_TYPE> LevelVocabulary::Cage(std::string_view name) {
    return Lookup(kCages, name);
}
std::optional<Grass_TYPE> LevelVocabulary::Grass(std::string_view name) {
    return Lookup(kGrass, name);
}
std::optional<FREEZE_TYPE> LevelVocabulary::Freeze(std::string_view name) {
    return Lookup(kFreezes, name);
}
std::optional<FENCE_TYPE> LevelVocabulary::Fence(std::string_view name) {
    return Lookup(kFences, name);
}

std::optional<ITEM_TYPE> LevelVocabulary::Item(std::string_view name) {
    const auto& m = ItemsByName();
    if (auto it = m.find(name); it != m.end()) return it->second;
    return std::nullopt;
}

const std::vector<std::pair<std::string, ITEM_TYPE>>& LevelVocabulary::Items() {
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    static const std::vector<std::pair<std::string, ITEM_TYPE>> items = BuildItems();
    return items;
}

std::string LevelVocabulary::ItemName(ITEM_TYPE type) {
    // Scans by kind, as the map only goes from name to kind. A kind that has no entry falls
    // through to the empty string.
    for (const auto& [name, t] : Items())
        if (t == type) return name;
    return {};
}

std::string LevelVocabulary::TileNameOfImage(std::string_view imagePath) {
    // The folder is cut off before the first dot is sought, so dots in folder names do no harm:
    // v1.2/dark_tile.png gives dark_tile. Only / counts as a separator.
    const size_t slash = imagePath.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1);
    // Without a dot, find returns npos and substr keeps the whole name.
    return std::string(name.substr(0, name.find('.')));
}

} // namespace cw
