#pragma once

#include "board/BoardTypes.hpp"
#include "board/ItemKind.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <string>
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
    // The kind decides most pieces; only then are the cell's layers looked at.
    bool Movable() const { return ItemKind::Movable(type, false, false) && !IsFrozen() && !IsCaged(); }
    bool Matchable() const { return ItemKind::Matchable(type, false) && !IsFrozen(); }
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

    // --- destruction: shrinking away, explosions, blasts, special pairs
    // Destroys this piece unless a cage or freeze on its cell takes the hit; `grassInSwap` grows
    // grass on its cell. Only collecting a collectible forces.
    void Destroy(bool forced, bool grassInSwap);
    void OnStartDestroy();
    void OnCompleteDestroy();
    // Keeps a piece saved by a cage or freeze out of lines for destroyTime.
    Sequence ResetDestroying();

    void CookieExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void RainbowExplosion();
    void BombBreakerExplosion();
    void XBreakerExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void BigRowBreakerExplosion();
    void CrossBreakerExplosion();
    void BombXBreakerExplosion();
    void CrossXBreakerExplosion();

    void BombBreakerDestroy();
    void XBreakerDestroy();
    // -1 is this piece's own column / row.
    void ColumnDestroy(int col, bool BigDestoryZeroPointHasGrass);
    void RowDestroy(int row, bool BigDestoryZeroPointHasGrass);
    void DestroyItemsSameColor(int color, bool orignalHasGrass);
    // This piece's cell has grass.
    bool needGenreateGrass() const;
    static bool GrassInTwoSpecialNode(const Node* node1, const Node* node2);

    // Swapped specials; each handler acts only on its own pair of kinds.
    Sequence RainbowDestroy(Handle<Item> thisItem, Handle<Item> otherItem);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    // Turns every plain cookie of `color` into a special of `changeToType`'s family, then
    // detonates them one by one.
    Sequence ChangeItemsType(int color, ITEM_TYPE changeToType, bool orignalHasGrass, Handle<Item> rainBow);
    // The striped piece of a striped-and-bomb pair grows, then clears three rows or columns.
    void ChangeToBig();
    void CompleteChangeToBig();

    // An effect template at this piece, drawn in front of the board.
    void ShowEffect(const std::string& path) const;

private:
    // Destroys every piece of an area, a caught rainbow first wiping out a random colour.
    static void DestroyArea(const std::vector<Item*>& area, bool grassFlag, bool rainbowFlag);
    void ShowStripe(const std::string& path, float degrees) const;
    void ShakeCamera() const;

public:
    // --- board elements
    // Whether a new gingerbread may take this piece's place: not over or under a gingerbread. When
    // it may, the change is heard and seen here. Any kind of piece can be replaced.
    bool CanChangeToGingerbread(ITEM_TYPE check);

    // Recolours this piece to a colour in play that differs from `except` and from the pieces above,
    // left and right of it, by replacing it at once with a new piece. This piece is gone on return;
    // the new one is returned.
    Item* GenerateColor(int except);
    // For 1 ... 6 the kind becomes that colour's plain cookie; returns the kind.
    ITEM_TYPE ChangeSpriteAndType(int itemColor);

    // --- move loop: drag and swap, kind changes, falling
    // Follows the finger while dragged and turns a long enough drag into a swap request.
    void Update() override;
    // Only a dragged piece steps.
    bool Idle(const TimeState&) const override { return !drag; }
    // The touch position in world units.
    Vector3 GetMousePosition() const;
    // World units a drag must go (against the finger: `delta`) before the piece swaps that way.
    static constexpr float kSwapReach = 0.1f;
    void SwapDirection(Vector3 delta);
    // Whether the running tutorial step lets this piece move that way.
    bool CheckHelpSwapable(SWAP_DIRECTION direction) const;
    // A rainbow with a cookie, a breaker or a rainbow, or two breakers: valid without a line.
    static bool IsSpecialPair(const Item& a, const Item& b);
    // The tutorial gate: whether at `step` of `level`'s tutorial the piece on `cell` may swap that way.
    static bool HelpSwapAccepted(int level, int step, int cell, SWAP_DIRECTION direction);
    // The tutorial step on screen, 0 while no tutorial runs (always, until the level tutorials exist).
    static int ShownTutorialStep();
    bool FenceInTwoItems(SWAP_DIRECTION direction, const Node* orignal, const Node* target) const;
    void Swap();
    void OnStartSwap();
    void OnCompleteSwap();
    void SwapItem();
    void SwapItemBack();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    // Ends a drag.
    void Reset();

    void ChangeToRainbow();
    ITEM_TYPE ChangeToBombBreaker();
    ITEM_TYPE ChangeToXBreaker();
    ITEM_TYPE ChangeToColRowBreaker();
    void SetRandomNextType();

    // Id of the shake a piece makes as it lands.
    static constexpr const char* kLandingWobble = "LandingWobble";
    // Animates the piece down to its cell, straight or along `dropPath`.
    void Drop();
    void OnStartDrop();
    void OnCompleteDrop();

private:
    void SwapBack();
    // Tweens this piece to the partner's place and the partner to this one's, over the swap time.
    void ExchangeWith(Item& partner, void (Item::*onStart)(), void (Item::*onComplete)());
    // Draws the piece over its neighbours while it swaps.
    void SetRenderOrder(int order);
};

} // namespace cw
