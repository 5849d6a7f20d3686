/*
 * Builds a small, valid level as JSON for the board tests and gives them a way to edit its layers.
 * LevelJson makes a complete level, with one embedded tileset and four layers; a test then
 * overwrites what it needs through LayerData and dumps the result to text for the loader. Gid
 * values are what goes into layer cells, and they fit the tileset only while both lists keep the
 * same order.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace cw::test {

// Global tile ids of the fixture tileset (local id + 1).
enum Gid : int {
    kLight = 1,
    kDark,
    kNoneTile,
    kPass,
    kRandom,
    kRed,
    kBlue,
    kGreen,
    kWaffle1,
    kWaffle3,
    kCage,
    kGrass,
    kFreeze1,
    kFenceTop,
    kFenceLeft,
    kRedGingerbread,
    kRedRowBreaker,
    kCollectible3,
    kRandomGingerbread,
    kMarshmallow,
    kYellow,
};

// A small level in the form the game has always read: tiles and properties as objects. `rows` x
// `columns` cells, every tile light, every piece random; tests change what they need.
inline nlohmann::json LevelJson(int columns = 3, int rows = 2) {
    using nlohmann::json;
    // The index here is the local tile id, so entry n must be the tile that Gid numbers n + 1:
    // "red" is index 5 and kRed is 6. Append new names at the end of both lists; an insertion
    // shifts the later ids.
    const char* names[] = {"light_tile",
                           "dark_tile",
                           "none_tile",
                           "pass_through_tile",
                           "random_item",
                           "red",
                           "blue",
                           "green",
                           "waffle_1",
                           "waffle_3",
                           "cage_1",
                           "grass",
                           "freeze_1",
                           "fence_top",
                           "fence_left",
                           "red_gingerbread",
                           "red_row_breaker",
                           "collectible_3",
                           "generic_gingerbread",
                           "marshmallow",
                           "yellow"};
    json tiles = json::object();
    for (int id = 0; id < static_cast<int>(std::size(names)); ++id)
        tiles[std::to_string(id)] = {{"image", std::string("tiles/") + names[id] + ".png"}};
    const size_t cells = static_cast<size_t>(rows * columns);
    auto layer = [&](const char* name, int value) {
        return json{{"name", name}, {"data", json(std::vector<int>(cells, value))}};
    };
    return json{
        {"width", columns},
        {"height", rows},
        {"tilesets", json::array({json{{"firstgid", 1}, {"tiles", tiles}}})},
        {"layers", json::array({layer("tile_layer", kLight), layer("waffle_layer", 0),
                                layer("item_layer", kRandom), layer("cage_layer", 0)})},
        {"properties",
         {{"cookies", "1,1,0,0,1,0"},
          {"cookies_weight", "1,1,1,1,1,1"},
          {"moves", "20"},
          {"target_1", "2,10,5"},
          {"target_2", ""},
          {"target_3", ""},
          {"target_4", ""},
          {"score_1_star", "100"},
          {"score_2_star", "200"},
          {"score_3_star", "300"}}},
    };
}

// The layer named `name` of a level made by LevelJson (added when missing).
inline nlohmann::json& LayerData(nlohmann::json& level, const std::string& name) {
    for (auto& l : level["layers"])
        if (l["name"] == name) return l["data"];
    // An added layer is zeros, one per cell of the level's current width and height: 3 x 2 gives
    // six. Change the size first, or the new layer will not fit the board.
    const size_t cells = level["width"].get<size_t>() * level["height"].get<size_t>();
    level["layers"].push_back({{"name", name}, {"data", std::vector<int>(cells, 0)}});
    return level["layers"].back()["data"];
}

} // namespace cw::test
