#pragma once

#include "board/BoardTypes.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

// Tile names of the level editor's tileset, per layer. A name the layer does not know is nothing.
class LevelVocabulary {
public:
    static std::optional<TILE_TYPE> Tile(std::string_view name);
    static std::optional<WAFFLE_TYPE> Waffle(std::string_view name);
    static std::optional<ITEM_TYPE> Item(std::string_view name);
    static std::optional<CAGE_TYPE> Cage(std::string_view name);
    static std::optional<Grass_TYPE> Grass(std::string_view name);
    static std::optional<FREEZE_TYPE> Freeze(std::string_view name);
    static std::optional<FENCE_TYPE> Fence(std::string_view name);

    // Every (tile name, kind) of the item layer, in kind order: 79 entries.
    static const std::vector<std::pair<std::string, ITEM_TYPE>>& Items();
    // The item layer's tile name of a kind; empty for NONE.
    static std::string ItemName(ITEM_TYPE type);

    // The part of an image path after its last "/" up to its first ".": a/b/light_tile.old.png -> light_tile.
    static std::string TileNameOfImage(std::string_view imagePath);
};

} // namespace cw
