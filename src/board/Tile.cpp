/*
 * Chooses and places the rim pieces around a playable tile. SetBorder runs the four sides; each
 * asks Neighbours which cells around are playable and passes its own side to PlaceBorder, which
 * names the piece, instantiates that template under the tile and moves it to the edge. The
 * neighbours' types are read at that moment, so the tiles of the board need their types before the
 * borders are set.
 */
#include "board/Tile.hpp"

#include "board/BoardSpawn.hpp"
#include "board/Node.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Tile);

// A null node counts as not playable, so the outer edge of the board gets a rim just like a hole
// in it.
bool Tile::TileNode(const Node* node) {
    return node && node->tile &&
           (node->tile->type == TILE_TYPE::LIGHT_TILE || node->tile->type == TILE_TYPE::DARD_TILE);
}

Tile::Around Tile::Neighbours() const {
    Around a;
    const Node* n = node.Get();
    // Without a node all eight flags stay false, and a playable tile then gets a rim with corner
    // ends on all four sides.
    if (!n) return a;
    a.top = TileNode(n->TopNeighbor());
    a.bottom = TileNode(n->BottomNeighbor());
    a.left = TileNode(n->LeftNeighbor());
    a.right = TileNode(n->RightNeighbor());
    a.topLeft = TileNode(n->TopLeftNeighbor());
    a.topRight = TileNode(n->TopRightNeighbor());
    a.bottomLeft = TileNode(n->BottomLeftNeighbor());
    a.bottomRight = TileNode(n->BottomRightNeighbor());
    return a;
}

std::string Tile::BorderPieceName(BorderSide side, const Around& p) {
    // First end, then second end: bevel when the diagonal cell is playable, straight when the flank is.
    auto end = [](bool diagonal, bool flank, const char* bevel, const char* straight, const char* corner) {
        // The diagonal is tested first, so a bevel wins when both cells are playable. For Top with
        // left and topRight playable but not topLeft, the ends are "top_" and "right_bevel",
        // giving "top_top_right_bevel".
        return std::string(diagonal ? bevel : flank ? straight : corner);
    };
    switch (side) {
    case BorderSide::Top:
        return "top_" + end(p.topLeft, p.left, "left_bevel_", "top_", "left_corner_") +
               end(p.topRight, p.right, "right_bevel", "top", "right_corner");
    case BorderSide::Bottom:
        return "bottom_" + end(p.bottomLeft, p.left, "left_bevel_", "bottom_", "left_corner_") +
               end(p.bottomRight, p.right, "right_bevel", "bottom", "right_corner");
    case BorderSide::Left:
        return "left_" + end(p.topLeft, p.top, "top_bevel_", "left_", "top_corner_") +
               end(p.bottomLeft, p.bottom, "bottom_bevel", "left", "bottom_corner");
    case BorderSide::Right:
        return "right_" + end(p.topRight, p.top, "top_bevel_", "right_", "top_corner_") +
               end(p.bottomRight, p.bottom, "bottom_bevel", "right", "bottom_corner");
    }
    return {};
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

void Tile::SetBorderTop() {
    PlaceBorder(BorderSide::Top, Neighbours().top);
}
void Tile::SetBorderBottom() {
    PlaceBorder(BorderSide::Bottom, Neighbours().bottom);
}
void Tile::SetBorderLeft() {
    PlaceBorder(BorderSide::Left, Neighbours().left);
}
void Tile::SetBorderRight() {
    PlaceBorder(BorderSide::Right, Neighbours().right);
}

void Tile::PlaceBorder(BorderSide side, bool neighbourPlayable) {
    if (NoTile() || neighbourPlayable) return;
    const std::string name = BorderPieceName(side, Neighbours());
    // The name picks the template as well as naming the object, so a changed string in
    // BorderPieceName needs a matching template.
    GameObject* piece = Templates::Instantiate(PrefabPath::Border(side, name), gameObject());
    if (!piece) return;
    piece->name = name;
    Vector3 offset;
    switch (side) {
    case BorderSide::Top:
        offset = {0, borderPosition, 0};
        break;
    case BorderSide::Bottom:
        offset = {0, -borderPosition, 0};
        break;
    case BorderSide::Left:
        offset = {-borderPosition, 0, 0};
        break;
    case BorderSide::Right:
        offset = {borderPosition, 0, 0};
        break;
    }
    // The offset counts from the tile's own position: with borderPosition 0.55, the right piece of
    // a tile at (2, 3) goes to (2.55, 3).
    piece->SetPosition(gameObject()->Position() + offset);
}

} // namespace cw
