#pragma once

#include "board/BoardTypes.hpp"
#include "board/PrefabPath.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class Node;

// The tile under a cell, and the tray rim drawn around the playable area.
class Tile : public Component {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Handle<Node> node;

    // Which of the eight cells around a tile are playable; the rim pieces are chosen by it.
    struct Around {
        bool top = false, bottom = false, left = false, right = false;
        bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    };

    // Places the rim pieces of a playable tile on every side whose neighbour is not playable, in the
    // order top, bottom, left, right.
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();

    // A cell that exists and has a light or dark tile.
    static bool TileNode(const Node* node);
    bool NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

    Around Neighbours() const;
    // The rim piece's name on `side`: the side, then how its two ends meet the cells beside it
    // (a bevel into a diagonal neighbour, a straight run along a flank, or a corner).
    static std::string BorderPieceName(BorderSide side, const Around& playable);

private:
    float borderPosition = 0.55f;

    void PlaceBorder(BorderSide side, bool neighbourPlayable);
};

} // namespace cw
