/*
 * Collects the resource paths of templates and effects in one place, so callers name a thing and
 * not a string. Fixed paths are compile-time constants, and paths with a variable part are built
 * on each call. Colours enter a path in three forms: a lower-case word, a capitalised word through
 * Titled, or a number through ColorNumber. Stage, level and bundle numbers are appended as given,
 * without a range check.
 */
#pragma once

#include "board/BoardTypes.hpp"

#include <string>
#include <string_view>

namespace cw {

// Selects one of the four border folders in BorderFolder; a new side needs its own case there, or
// its folder is empty.
enum class BorderSide { Top, Bottom, Left, Right };

// Resource paths of the board's templates. Colour arguments outside 2 ... 6 select the blue variant.
class PrefabPath {
public:
    // "blue" ... "yellow"
    static std::string_view ColorWord(int color);
    // "Blue" ... "Yellow", for effect templates.
    static std::string_view ColorTitle(int color);

    // The template of a piece kind; empty for NONE and the placeholders, which have none.
    static std::string Item(ITEM_TYPE type);
    // The five functions below share one pattern, the colour word plus a suffix, so colour 6 gives
    // Prefabs/Cookies/yellow here and yellow_x_breaker for XBreaker.
    static std::string Cookie(int color);
    static std::string ColumnBreaker(int color);
    static std::string RowBreaker(int color);
    static std::string BombBreaker(int color);
    static std::string XBreaker(int color);

    static std::string Grass() { return "Prefabs/Items/grass"; }
    // The stage goes into the name unchecked, so 0 would ask for waffle_0; callers must pass a
    // stage that has a template.
    static std::string Waffle(int stage) { return Numbered("Prefabs/Items/waffle_", stage); }
    static std::string Freeze(int stage) { return Numbered("Prefabs/Items/freeze_", stage); }
    static std::string Cage(int stage) { return Numbered("Prefabs/Items/cage_", stage); }
    // Other values than the four sides give the top fence.
    static std::string Fence(FENCE_TYPE type);

    // Anything but a light or dark tile, pass-through included, gets the NoneTile path.
    static std::string Tile(TILE_TYPE type);
    static std::string Border(BorderSide side, std::string_view pieceName);
    // Returns a view of a string literal, so it stays valid for the whole run; the result ends in
    // a slash.
    static std::string_view BorderFolder(BorderSide side);

    static constexpr const char* Node = "Prefabs/PlayScene/Node";
    static constexpr const char* LightTile = "Prefabs/PlayScene/TileLayer/LightTile";
    static constexpr const char* DarkTile = "Prefabs/PlayScene/TileLayer/DarkTile";
    static constexpr const char* NoneTile = "Prefabs/PlayScene/TileLayer/NoneTile";
    static constexpr const char* Mask = "Prefabs/PlayScene/Mask";
    static constexpr const char* PassEffect = "Prefabs/Items/passEffect";
    // The rainbow has no colour, so it is a constant, and PrefabPath::Item returns it for
    // COOKIE_RAINBOW.
    static constexpr const char* Rainbow = "Prefabs/Cookies/rainbow";
    static constexpr const char* GingerbreadGeneric = "Prefabs/Items/gingerbread_generic";
    static constexpr const char* RockCandyGeneric = "Prefabs/Items/rock_candy_generic";
    static constexpr const char* CollectibleBox = "Prefabs/Items/collectible_box";
    static constexpr const char* ColumnRowBreaker = "Prefabs/Items/column_row_breaker";
    static constexpr const char* GenericBombBreaker = "Prefabs/Items/generic_bomb_breaker";
    static constexpr const char* GenericXBreaker = "Prefabs/Items/generic_x_breaker";
    static constexpr const char* FlyItem = "Prefabs/PlayScene/FlyItem";

    // Effects
    static std::string CookieExplosion(int color) {
        // Titled leaves the bracket open and the caller closes it: colour 2 gives "Effects/Cookie
        // Explosion (Green)". The same holds for the next two functions.
        return Titled("Effects/Cookie Explosion (", color) + ")";
    }
    static std::string Explosion(int color) { return Titled("Effects/Explosion (", color) + ")"; }
    static std::string Striped(int color) { return Titled("Effects/Striped (", color) + ")"; }
    // The stripe animations are numbered, not named by colour, so colour 3 gives StripeAnim3 and
    // an invalid colour gives StripeAnim1.
    static std::string StripeAnim(int color) { return Numbered("StripeAnim/StripeAnim", ColorNumber(color)); }
    static std::string BigStripeAnim(int color) {
        return Numbered("StripeAnim/BigStripeAnim", ColorNumber(color));
    }
    static constexpr const char* RainbowEffect = "Effects/Rainbow";
    static constexpr const char* MovesRing = "Effects/Moves Ring";
    static constexpr const char* MarshmallowExplosion = "Effects/Marshmallow Explosion";
    static constexpr const char* ChocolateExplosion = "Effects/Chocolate Explosion";
    static constexpr const char* BoosterActive = "Effects/Booster Active";
    static constexpr const char* RowPropEffect = "Effects/RowPropEffect";
    static constexpr const char* ColumnPropEffect = "Effects/ColumnPropEffect";
    static constexpr const char* StarExplode = "Effects/StarExplode";
    static constexpr const char* PopupPartical = "Effects/PopupPartical";
    static constexpr const char* TipsPartical = "Effects/tipsPartical";
    static constexpr const char* ChainLightning = "Prefabs/ChainLightning";

    static std::string CookieScore(int color) {
        // No brackets in this name: colour 5 gives CookieScoreRed.
        return Titled("Prefabs/PlayScene/CookieScore/CookieScore", color);
    }
    static constexpr const char* StarGold = "Prefabs/PlayScene/UI/StarGold";
    // The argument is the number of a bundle, not of a single level.
    static std::string LevelBundle(int bundle) { return Numbered("Levels/Level_", bundle); }
    static std::string HelpStep(int level, int step);
    static std::string HelpBeginStep(int level, int step);
    static std::string Cake(std::string_view name) { return "Cakes/" + std::string(name); }
    static constexpr const char* LoadingImage = "Prefabs/MapScene/Loading Image";

private:
    // Writes the number without leading zeros, so prefixes that need a separator must bring it
    // along, as in waffle_.
    static std::string Numbered(std::string_view prefix, int n) {
        return std::string(prefix) + std::to_string(n);
    }
    static std::string Titled(std::string_view prefix, int color) {
        return std::string(prefix) + std::string(ColorTitle(color));
    }
    // Repeats the rule of ColorIndex in the source file, which is private to that file. The two
    // must stay equal, or a numbered animation and a named effect would show different colours for
    // the same invalid input.
    static int ColorNumber(int color) { return color >= 2 && color <= 6 ? color : 1; }
};

} // namespace cw
