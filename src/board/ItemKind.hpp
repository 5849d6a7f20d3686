#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Math.hpp"

namespace cw {

// What a kind of piece is and what it turns into: pure functions of the kind, and of the freeze and
// cage on its cell where those matter. `Item` answers through these.
class ItemKind {
public:
    static constexpr int kColors = 6;
    static constexpr int kCollectibles = 20;

    static constexpr int Number(ITEM_TYPE t) { return static_cast<int>(t); }

    static constexpr bool IsCookie(ITEM_TYPE t) { return InCookieBlock(t) && Number(t) % 4 == 3; }
    static constexpr bool IsColumnBreaker(ITEM_TYPE t) { return InCookieBlock(t) && Number(t) % 4 == 0; }
    static constexpr bool IsRowBreaker(ITEM_TYPE t) { return InCookieBlock(t) && Number(t) % 4 == 1; }
    static constexpr bool IsBombBreaker(ITEM_TYPE t) { return InCookieBlock(t) && Number(t) % 4 == 2; }
    static constexpr bool IsXBreaker(ITEM_TYPE t) { return Between(t, 48, 53); }
    static constexpr bool IsBreaker(ITEM_TYPE t) {
        return IsColumnBreaker(t) || IsRowBreaker(t) || IsBombBreaker(t) || IsXBreaker(t);
    }
    static constexpr bool IsMarshmallow(ITEM_TYPE t) { return t == ITEM_TYPE::MARSHMALLOW; }
    static constexpr bool IsGingerbread(ITEM_TYPE t) { return Between(t, 29, 34); }
    static constexpr bool IsChocolate(ITEM_TYPE t) { return Between(t, 35, 40); }
    static constexpr bool IsRockCandy(ITEM_TYPE t) { return Between(t, 42, 47); }
    static constexpr bool IsCollectible(ITEM_TYPE t) { return Between(t, 54, 73); }
    static constexpr bool IsMagicBox(ITEM_TYPE t) { return Between(t, 76, 78); }
    static constexpr bool IsPollution(ITEM_TYPE t) { return t == ITEM_TYPE::Pollution; }
    // Plain cookies and the four breakers of a colour: the kinds the conversions below accept.
    static constexpr bool IsColoredCookie(ITEM_TYPE t) { return InCookieBlock(t) || IsXBreaker(t); }
    // Kinds that only level data and creation requests carry; a live piece never has one.
    static constexpr bool IsPlaceholder(ITEM_TYPE t) {
        return t == ITEM_TYPE::COOKIE_RAMDOM || t == ITEM_TYPE::GINGERBREAD_RANDOM ||
               t == ITEM_TYPE::ROCK_CANDY_RANDOM;
    }

    static constexpr bool Destroyable(ITEM_TYPE t) { return !IsCollectible(t) && t != ITEM_TYPE::Pest; }
    static constexpr bool Movable(ITEM_TYPE t, bool frozen, bool caged) {
        return !IsChocolate(t) && !IsRockCandy(t) && !IsFixedElement(t) && !caged && !frozen;
    }
    // A caged piece still matches; a frozen one does not.
    static constexpr bool Matchable(ITEM_TYPE t, bool frozen) {
        return t != ITEM_TYPE::COOKIE_RAINBOW && !IsMarshmallow(t) && !IsChocolate(t) && !IsRockCandy(t) &&
               !IsCollectible(t) && !IsFixedElement(t) && !frozen;
    }
    static constexpr bool IsCanEatByPest(ITEM_TYPE t, bool frozen, bool caged) {
        return !caged && !frozen && (Between(t, 2, 26) || IsXBreaker(t));
    }

    // The colour a piece of this kind carries: the colour number for coloured kinds, the collectible
    // number for collectibles, 0 for everything else.
    static constexpr int ColorOf(ITEM_TYPE t) {
        const int n = Number(t);
        if (InCookieBlock(t)) return (n + 1) / 4;
        if (IsGingerbread(t)) return n - 28;
        if (IsRockCandy(t)) return n - 41;
        if (IsXBreaker(t)) return n - 47;
        if (IsCollectible(t)) return n - 53;
        return 0;
    }

    // Kinds by colour or number; NONE outside the range.
    static constexpr ITEM_TYPE PlainCookie(int color) {
        return IsColor(color) ? Kind(4 * color - 1) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE ColumnBreaker(int color) {
        return IsColor(color) ? Kind(4 * color) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE RowBreaker(int color) {
        return IsColor(color) ? Kind(4 * color + 1) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE BombBreaker(int color) {
        return IsColor(color) ? Kind(4 * color + 2) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE XBreaker(int color) {
        return IsColor(color) ? Kind(47 + color) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE Gingerbread(int color) {
        return IsColor(color) ? Kind(28 + color) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE RockCandy(int color) {
        return IsColor(color) ? Kind(41 + color) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE Chocolate(int layers) {
        return layers >= 1 && layers <= 6 ? Kind(34 + layers) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE Collectible(int n) {
        return n >= 1 && n <= kCollectibles ? Kind(53 + n) : ITEM_TYPE::NONE;
    }
    static constexpr ITEM_TYPE MagicBox(int stage) {
        return stage >= 1 && stage <= 3 ? Kind(75 + stage) : ITEM_TYPE::NONE;
    }

    // Conversions between one colour's variants; NONE for kinds that are not coloured cookies.
    static constexpr ITEM_TYPE GetCookie(ITEM_TYPE check) { return PlainCookie(CookieColor(check)); }
    static constexpr ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) { return ColumnBreaker(CookieColor(check)); }
    static constexpr ITEM_TYPE GetRowBreaker(ITEM_TYPE check) { return RowBreaker(CookieColor(check)); }
    static constexpr ITEM_TYPE GetBombBreaker(ITEM_TYPE check) { return BombBreaker(CookieColor(check)); }
    static constexpr ITEM_TYPE GetXBreaker(ITEM_TYPE check) { return XBreaker(CookieColor(check)); }
    // `direction` is the swap's movement: mostly sideways makes a row breaker, otherwise (ties too) a
    // column breaker.
    static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vector3 direction) {
        return std::abs(direction.x) > std::abs(direction.y) ? GetRowBreaker(check) : GetColumnBreaker(check);
    }

    static constexpr bool IsColor(int color) { return color >= 1 && color <= kColors; }

private:
    static constexpr ITEM_TYPE Kind(int n) { return static_cast<ITEM_TYPE>(n); }
    static constexpr bool Between(ITEM_TYPE t, int lo, int hi) { return Number(t) >= lo && Number(t) <= hi; }
    // Plain cookies and column, row and bomb breakers: 3 ... 26, four kinds per colour.
    static constexpr bool InCookieBlock(ITEM_TYPE t) { return Between(t, 3, 26); }
    static constexpr bool IsFixedElement(ITEM_TYPE t) {
        return t == ITEM_TYPE::Pest || t == ITEM_TYPE::Pollution || IsMagicBox(t) ||
               t == ITEM_TYPE::Add_5Moves;
    }
    static constexpr int CookieColor(ITEM_TYPE t) { return IsColoredCookie(t) ? ColorOf(t) : 0; }
};

} // namespace cw
