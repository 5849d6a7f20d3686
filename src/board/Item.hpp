#pragma once

#include "board/BoardTypes.hpp"
#include "board/ItemKind.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class Board;
class Node;

// A piece on the board. What it may do follows from its kind and the layers on its cell; swapping,
// matching, destruction and falling add their behaviour here.
class Item : public Component {
public:
    Handle<Board> board;
    Handle<Node> node;
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    bool nextSound = true;
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    Vector3 mousePostion;
    Vector3 deltaPosition;
    Vector3 swapDirection;
    Handle<Node> neighborNode;
    Handle<Item> swapItem;
    std::vector<Vector3> dropPath;

    // --- kind tests of this piece
    bool IsCookie() const { return ItemKind::IsCookie(type); }
    bool IsMarshmallow() const { return ItemKind::IsMarshmallow(type); }
    bool IsGingerbread() const { return ItemKind::IsGingerbread(type); }
    bool IsChocolate() const { return ItemKind::IsChocolate(type); }
    bool IsRockCandy() const { return ItemKind::IsRockCandy(type); }
    bool IsCollectible() const { return ItemKind::IsCollectible(type); }
    bool IsMagicBox() const { return ItemKind::IsMagicBox(type); }
    bool IsPollution() const { return ItemKind::IsPollution(type); }
    bool Destroyable() const { return ItemKind::Destroyable(type); }
    bool Movable() const { return ItemKind::Movable(type, IsFrozen(), IsCaged()); }
    bool Matchable() const { return ItemKind::Matchable(type, IsFrozen()); }
    bool IsCanEatByPest() const { return ItemKind::IsCanEatByPest(type, IsFrozen(), IsCaged()); }
    bool IsCanChangeToPollution() const { return IsCanEatByPest(); }
    // Its cell has a freeze layer / a cage.
    bool IsFrozen() const;
    bool IsCaged() const;

    // --- kind tests and conversions of a given kind
    static bool IsColumnBreaker(ITEM_TYPE check) { return ItemKind::IsColumnBreaker(check); }
    static bool IsRowBreaker(ITEM_TYPE check) { return ItemKind::IsRowBreaker(check); }
    static bool IsBombBreaker(ITEM_TYPE check) { return ItemKind::IsBombBreaker(check); }
    static bool IsXBreaker(ITEM_TYPE check) { return ItemKind::IsXBreaker(check); }
    static bool IsBreaker(ITEM_TYPE check) { return ItemKind::IsBreaker(check); }
    static ITEM_TYPE GetCookie(ITEM_TYPE check) { return ItemKind::GetCookie(check); }
    static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) { return ItemKind::GetColumnBreaker(check); }
    static ITEM_TYPE GetRowBreaker(ITEM_TYPE check) { return ItemKind::GetRowBreaker(check); }
    static ITEM_TYPE GetBombBreaker(ITEM_TYPE check) { return ItemKind::GetBombBreaker(check); }
    static ITEM_TYPE GetXBreaker(ITEM_TYPE check) { return ItemKind::GetXBreaker(check); }
    static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vector3 direction) {
        return ItemKind::GetColRowBreaker(check, direction);
    }
    // The kind the level's item layer placed on this piece's cell.
    ITEM_TYPE OriginCookieType() const;

    // Recolours this piece to a colour in play that differs from `except` and from the pieces above,
    // left and right of it, by replacing it at once with a new piece. This piece is gone on return;
    // the new one is returned.
    Item* GenerateColor(int except);
    // For 1 ... 6 the kind becomes that colour's plain cookie; returns the kind.
    ITEM_TYPE ChangeSpriteAndType(int itemColor);
};

} // namespace cw
