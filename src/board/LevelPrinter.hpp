#pragma once

#include "board/BoardTypes.hpp"

#include <string>

namespace cw {

class LevelLoader;

// The level definition as text for designers: a summary line, the tiles beside the pieces, and a
// grid for every layer in use. The letters are those the level-making script reads.
class LevelPrinter {
public:
    // "?" random, "b" "g" "o" "p" "r" "y" cookies with "|" "-" "*" "x" for the breakers, "@" rainbow,
    // "M" marshmallow, "G?"/"Gb" gingerbread, "C1".."C6" chocolate, "K?"/"Kb" rock candy, "c1".."c20"
    // collectibles, "P" pest, "~" pollution, "m1".."m3" magic boxes, "+5" five moves, "." nothing.
    static std::string ItemCode(ITEM_TYPE type);
    // "L" light, "D" dark, "-" no cell, "v" pass-through.
    static char TileCode(TILE_TYPE type);
    static std::string Summary(const LevelLoader& level);
    static std::string Board(const LevelLoader& level);
};

} // namespace cw
