#pragma once

#include <string>

namespace cw {

// One problem of a level file: which file, which key, layer or property, which cell, and what.
struct LevelError {
    std::string file;
    std::string where; // `key "width"`, `layer "item_layer"`, `property "moves"`, `tileset "tiles.tsj"`
    int cell = -1;     // order number of the cell, -1 when the problem is not about one cell
    int row = -1;
    int column = -1;
    std::string message;

    // "Levels/Level_50/3: layer "item_layer", cell 17 (row 2, column 3): tile id 95 is not in the tileset"
    std::string Text() const;
};

} // namespace cw
