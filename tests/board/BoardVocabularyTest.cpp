/*
 * Pins down the numbers, predicates, template paths and level-file names that the board's kinds
 * share, mostly as tables of input and expected answer. The numbers come first because much else
 * rests on them: KindTable sorts all 80 item kinds by number alone, and several loops turn plain
 * integers into kinds. The path tests go from fixed names to the real assets, opening each
 * template and checking its component and sprite. The vocabulary tests go the other way, from
 * names in a level file to kinds, and require unknown names to give no value.
 */
#include "board/BoardTypes.hpp"
#include "board/Fence.hpp"
#include "board/Item.hpp"
#include "board/ItemKind.hpp"
#include "board/LevelVocabulary.hpp"
#include "board/PrefabPath.hpp"
#include "board/Tile.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace cw;
using I = ITEM_TYPE;

namespace {

// Takes any enumeration, scoped or not, so one helper serves tables that mix types and messages
// that must print a number.
int N(auto e) {
    return static_cast<int>(e);
}

// Within each colour the kinds run cookie, column, row, bomb, so colour c starts at 4c - 1: colour
// 5 at 19. X breakers stand apart at 48 to 53. For longer runs only some members are listed, which
// fixes both ends, for example gingerbread 29 and 34.
TEST(BoardEnums, ItemKindsHaveTheirNumbers) {
    const std::pair<I, int> table[] = {
        {I::NONE, 0},
        {I::COOKIE_RAMDOM, 1},
        {I::COOKIE_RAINBOW, 2},
        {I::COOKIE_1, 3},
        {I::COOKIE_1_COLUMN_BREAKER, 4},
        {I::COOKIE_1_ROW_BREAKER, 5},
        {I::COOKIE_1_BOMB_BREAKER, 6},
        {I::COOKIE_2, 7},
        {I::COOKIE_2_COLUMN_BREAKER, 8},
        {I::COOKIE_2_ROW_BREAKER, 9},
        {I::COOKIE_2_BOMB_BREAKER, 10},
        {I::COOKIE_3, 11},
        {I::COOKIE_3_COLUMN_BREAKER, 12},
        {I::COOKIE_3_ROW_BREAKER, 13},
        {I::COOKIE_3_BOMB_BREAKER, 14},
        {I::COOKIE_4, 15},
        {I::COOKIE_4_COLUMN_BREAKER, 16},
        {I::COOKIE_4_ROW_BREAKER, 17},
        {I::COOKIE_4_BOMB_BREAKER, 18},
        {I::COOKIE_5, 19},
        {I::COOKIE_5_COLUMN_BREAKER, 20},
        {I::COOKIE_5_ROW_BREAKER, 21},
        {I::COOKIE_5_BOMB_BREAKER, 22},
        {I::COOKIE_6, 23},
        {I::COOKIE_6_COLUMN_BREAKER, 24},
        {I::COOKIE_6_ROW_BREAKER, 25},
        {I::COOKIE_6_BOMB_BREAKER, 26},
        {I::MARSHMALLOW, 27},
        {I::GINGERBREAD_RANDOM, 28},
        {I::GINGERBREAD_1, 29},
        {I::GINGERBREAD_6, 34},
        {I::CHOCOLATE_1_LAYER, 35},
        {I::CHOCOLATE_6_LAYER, 40},
        {I::ROCK_CANDY_RANDOM, 41},
        {I::ROCK_CANDY_1, 42},
        {I::ROCK_CANDY_6, 47},
        {I::COOKIE_1_X_BREAKER, 48},
        {I::COOKIE_6_X_BREAKER, 53},
        {I::COLLECTIBLE_1, 54},
        {I::COLLECTIBLE_10, 63},
        {I::COLLECTIBLE_20, 73},
        {I::Pest, 74},
        {I::Pollution, 75},
        {I::MagicBox_1, 76},
        {I::MagicBox_3, 78},
        {I::Add_5Moves, 79},
    };
    for (auto [kind, number] : table)
        EXPECT_EQ(N(kind), number);
}

TEST(BoardEnums, OtherEnumerationsHaveTheirNumbers) {
    const std::pair<int, int> table[] = {
        {N(ItemColor::Blue), 1},
        {N(ItemColor::Yellow), 6},
        {N(TILE_TYPE::PASS_THROUGH), 1},
        {N(TILE_TYPE::LIGHT_TILE), 2},
        {N(TILE_TYPE::DARD_TILE), 3},
        {N(WAFFLE_TYPE::WAFFLE_3), 3},
        {N(FREEZE_TYPE::FREEZE_2), 2},
        {N(Grass_TYPE::Grass), 1},
        {N(CAGE_TYPE::CAGE_1), 1},
        {N(FENCE_TYPE::Top), 1},
        {N(FENCE_TYPE::Bottom), 2},
        {N(FENCE_TYPE::Left), 3},
        {N(FENCE_TYPE::Right), 4},
        {N(Chocolate_TYPE::CHOCOLATE_6), 6},
        {N(MagicBox_TYPE::MagicBox_2), 2},
        {N(GINGERBREAD_TYPE::GINGERBREAD_RANDOM), 0},
        {N(GINGERBREAD_TYPE::GINGERBREAD_4), 4},
        {N(SWAP_DIRECTION::TOP), 1},
        {N(SWAP_DIRECTION::RIGHT), 2},
        {N(SWAP_DIRECTION::BOTTOM), 3},
        {N(SWAP_DIRECTION::LEFT), 4},
        {N(FIND_DIRECTION::ROW), 1},
        {N(FIND_DIRECTION::COLUMN), 2},
        {N(BREAKER_EFFECT::NORMAL), 0},
        {N(BREAKER_EFFECT::CROSS), 3},
        {N(BREAKER_EFFECT::BOMB_X_BREAKER), 5},
        {N(BREAKER_EFFECT::NONE), 6},
        {N(TARGET_TYPE::SCORE), 1},
        {N(TARGET_TYPE::COLLECTIBLE), 5},
        {N(TARGET_TYPE::CAGE), 9},
        {N(TARGET_TYPE::GINGERBREAD), 11},
        {N(TARGET_TYPE::Grass), 14},
        {N(TARGET_TYPE::Pollution), 15},
        {N(BOOSTER_TYPE::SINGLE_BREAKER), 1},
        {N(BOOSTER_TYPE::OVEN_BREAKER), 5},
        {N(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 8},
        {N(GAME_STATE::WAITING_USER_SWAP), 1},
        {N(GAME_STATE::OPENING_POPUP), 3},
        {N(GAME_STATE::DESTROYING_ITEMS), 5},
    };
    // The type is lost in the table, so a failure reports the row index to find the entry by.
    for (size_t k = 0; k < std::size(table); ++k)
        EXPECT_EQ(table[k].first, table[k].second) << "row " << k;
}

// What every kind is, group by group: the predicates that hold on a free cell, and its colour.
enum Group {
    None,
    Placeholder,
    Rainbow,
    Cookie,
    Column,
    Row,
    Bomb,
    XBreaker,
    Marshmallow,
    Gingerbread,
    Chocolate,
    RockCandy,
    Collectible,
    Pest,
    Pollution,
    MagicBox,
    FiveMoves
};

// Expected answers for one group. kGroups fills it by position, so the order of these fields must
// match the column heads of that table.
struct Expect {
    bool cookie, column, row, bomb, x, marshmallow, gingerbread, chocolate, rock, collectible, magic,
        pollution;
    // Movable, matchable and eatable also depend on the cell; the values here are for one without
    // ice or cage.
    bool destroyable, movable, matchable, eatable;
};

// A rainbow moves and can be eaten but makes no line. A collectible only moves, and a pest answers
// no to all of these. None and placeholders count as destroyable, movable and matchable although
// no kind predicate holds for them.
const std::map<Group, Expect> kGroups = {
    //                 ck col row bmb  x  msh gin cho rck col mag pol | des mov mat eat
    {None, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
    {Placeholder, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
    {Rainbow, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1}},
    {Cookie, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {Column, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {Row, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {Bomb, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {XBreaker, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {Marshmallow, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
    {Gingerbread, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
    {Chocolate, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
    {RockCandy, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    {Collectible, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
    {Pest, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {Pollution, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
    {MagicBox, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
    {FiveMoves, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
};

// Group and colour of each of the 80 kinds, in number order.
std::pair<Group, int> KindTable(int n) {
    if (n == 0) return {None, 0};
    // The checks below run from low to high and test only upper bounds, so the order matters: 28
    // and 41 must be picked out here, or the later ranges would take them as gingerbread and rock
    // candy with colour 0.
    if (n == 1 || n == 28 || n == 41) return {Placeholder, 0};
    if (n == 2) return {Rainbow, 0};
    // Blocks of four from 3 on: 22 gives (22 + 1) % 4 = 3, a bomb, and 23 / 4 = 5, its colour; 3
    // gives index 0 and colour 1.
    if (n <= 26) return {std::array{Cookie, Column, Row, Bomb}[(n + 1) % 4], (n + 1) / 4};
    if (n == 27) return {Marshmallow, 0};
    if (n <= 34) return {Gingerbread, n - 28};
    if (n <= 40) return {Chocolate, 0};
    if (n <= 47) return {RockCandy, n - 41};
    if (n <= 53) return {XBreaker, n - 47};
    // Collectibles use the colour for their own number, so it runs from 1 to 20 here, past the six
    // cookie colours.
    if (n <= 73) return {Collectible, n - 53};
    if (n == 74) return {Pest, 0};
    if (n == 75) return {Pollution, 0};
    if (n <= 78) return {MagicBox, 0};
    // Only 79 is left for the caller's range; a larger number would land here too.
    return {FiveMoves, 0};
}

TEST(ItemKinds, EveryKindAnswersItsPredicatesAndCarriesItsColour) {
    // Covers each kind by number, so a kind added past 79 needs both this bound and a branch in
    // KindTable.
    for (int n = 0; n <= 79; ++n) {
        SCOPED_TRACE(n);
        const I t = static_cast<I>(n);
        const auto [group, color] = KindTable(n);
        const Expect& e = kGroups.at(group);
        EXPECT_EQ(ItemKind::IsCookie(t), e.cookie);
        EXPECT_EQ(Item::IsColumnBreaker(t), e.column);
        EXPECT_EQ(Item::IsRowBreaker(t), e.row);
        EXPECT_EQ(Item::IsBombBreaker(t), e.bomb);
        EXPECT_EQ(Item::IsXBreaker(t), e.x);
        EXPECT_EQ(Item::IsBreaker(t), e.column || e.row || e.bomb || e.x);
        EXPECT_EQ(ItemKind::IsMarshmallow(t), e.marshmallow);
        EXPECT_EQ(ItemKind::IsGingerbread(t), e.gingerbread);
        EXPECT_EQ(ItemKind::IsChocolate(t), e.chocolate);
        EXPECT_EQ(ItemKind::IsRockCandy(t), e.rock);
        EXPECT_EQ(ItemKind::IsCollectible(t), e.collectible);
        EXPECT_EQ(ItemKind::IsMagicBox(t), e.magic);
        EXPECT_EQ(ItemKind::IsPollution(t), e.pollution);
        EXPECT_EQ(ItemKind::Destroyable(t), e.destroyable);
        // False flags mean a cell with neither ice nor cage, which is what the table describes.
        EXPECT_EQ(ItemKind::Movable(t, false, false), e.movable);
        EXPECT_EQ(ItemKind::Matchable(t, false), e.matchable);
        EXPECT_EQ(ItemKind::IsCanEatByPest(t, false, false), e.eatable);
        EXPECT_EQ(ItemKind::ColorOf(t), color);
        // Ice stops everything; a cage stops moving and eating but not matching.
        EXPECT_FALSE(ItemKind::Movable(t, true, false));
        EXPECT_FALSE(ItemKind::Movable(t, false, true));
        EXPECT_FALSE(ItemKind::Matchable(t, true));
        EXPECT_EQ(ItemKind::Matchable(t, false), e.matchable);
        EXPECT_FALSE(ItemKind::IsCanEatByPest(t, true, false));
        EXPECT_FALSE(ItemKind::IsCanEatByPest(t, false, true));
    }
}

TEST(ItemKinds, ConversionsKeepTheColour) {
    struct Case {
        // from is the starting kind, then come the results of the five conversions, in the order
        // they are checked below.
        I from, cookie, column, row, bomb, x;
    } cases[] = {
        {I::COOKIE_1, I::COOKIE_1, I::COOKIE_1_COLUMN_BREAKER, I::COOKIE_1_ROW_BREAKER,
         I::COOKIE_1_BOMB_BREAKER, I::COOKIE_1_X_BREAKER},
        {I::COOKIE_3_X_BREAKER, I::COOKIE_3, I::COOKIE_3_COLUMN_BREAKER, I::COOKIE_3_ROW_BREAKER,
         I::COOKIE_3_BOMB_BREAKER, I::COOKIE_3_X_BREAKER},
        {I::COOKIE_6_BOMB_BREAKER, I::COOKIE_6, I::COOKIE_6_COLUMN_BREAKER, I::COOKIE_6_ROW_BREAKER,
         I::COOKIE_6_BOMB_BREAKER, I::COOKIE_6_X_BREAKER},
        {I::COOKIE_4_ROW_BREAKER, I::COOKIE_4, I::COOKIE_4_COLUMN_BREAKER, I::COOKIE_4_ROW_BREAKER,
         I::COOKIE_4_BOMB_BREAKER, I::COOKIE_4_X_BREAKER},
        {I::COOKIE_2_COLUMN_BREAKER, I::COOKIE_2, I::COOKIE_2_COLUMN_BREAKER, I::COOKIE_2_ROW_BREAKER,
         I::COOKIE_2_BOMB_BREAKER, I::COOKIE_2_X_BREAKER},
        {I::COOKIE_5_X_BREAKER, I::COOKIE_5, I::COOKIE_5_COLUMN_BREAKER, I::COOKIE_5_ROW_BREAKER,
         I::COOKIE_5_BOMB_BREAKER, I::COOKIE_5_X_BREAKER},
    };
    // X breakers lie outside the blocks of four, so these conversions cross number ranges:
    // COOKIE_3_X_BREAKER is 50 and its cookie is 11. Converting a kind to itself returns it
    // unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.from));
        EXPECT_EQ(Item::GetCookie(c.from), c.cookie);
        EXPECT_EQ(Item::GetColumnBreaker(c.from), c.column);
        EXPECT_EQ(Item::GetRowBreaker(c.from), c.row);
        EXPECT_EQ(Item::GetBombBreaker(c.from), c.bomb);
        EXPECT_EQ(Item::GetXBreaker(c.from), c.x);
    }
    // Having a colour number is not enough. GINGERBREAD_3 carries 3 and COLLECTIBLE_6 carries 6,
    // both valid cookie colours, yet neither may turn into a cookie or a breaker.
    for (I other : {I::NONE, I::COOKIE_RAMDOM, I::COOKIE_RAINBOW, I::MARSHMALLOW, I::GINGERBREAD_3,
                    I::CHOCOLATE_2_LAYER, I::ROCK_CANDY_2, I::COLLECTIBLE_1, I::COLLECTIBLE_6, I::Pest,
                    I::Pollution, I::MagicBox_1, I::Add_5Moves}) {
        SCOPED_TRACE(N(other));
        EXPECT_EQ(Item::GetCookie(other), I::NONE);
        EXPECT_EQ(Item::GetColumnBreaker(other), I::NONE);
        EXPECT_EQ(Item::GetRowBreaker(other), I::NONE);
        EXPECT_EQ(Item::GetBombBreaker(other), I::NONE);
        EXPECT_EQ(Item::GetXBreaker(other), I::NONE);
        EXPECT_EQ(Item::GetColRowBreaker(other, {1, 0, 0}), I::NONE);
    }
}

TEST(ItemKinds, ASwapMostlySidewaysMakesARowBreaker) {
    // Ties and a zero direction go to the column breaker, as {0.5, 0.5} shows; the sign is
    // ignored, so {-0.6, 0.1} gives a row just as a move to the right does.
    struct Case {
        Vector3 direction;
        I expected;
    } cases[] = {
        {{0.5f, 0.5f, 0}, I::COOKIE_2_COLUMN_BREAKER}, {{-0.6f, 0.1f, 0}, I::COOKIE_2_ROW_BREAKER},
        {{0.96f, 0, 0}, I::COOKIE_2_ROW_BREAKER},      {{0, -0.96f, 0}, I::COOKIE_2_COLUMN_BREAKER},
        {{0, 0, 0}, I::COOKIE_2_COLUMN_BREAKER},       {{-0.5f, 0.5f, 0}, I::COOKIE_2_COLUMN_BREAKER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item::GetColRowBreaker(I::COOKIE_2, c.direction), c.expected);
    // Only the colour of the input counts: a bomb of colour 5 turns into the row breaker of colour
    // 5.
    EXPECT_EQ(Item::GetColRowBreaker(I::COOKIE_5_BOMB_BREAKER, {1, 0, 0}), I::COOKIE_5_ROW_BREAKER);
}

TEST(ItemKinds, ChangeSpriteAndTypeTurnsColoursIntoPlainCookies) {
    // A bare Item without a game object around it, so the type must change without any sprite
    // renderer to update.
    Item piece;
    piece.type = I::MARSHMALLOW;
    // One piece goes through the rows in turn, so order matters. Colours outside 1 to 6 leave the
    // type alone: the first three rows keep the marshmallow, and the 0 after 4 keeps COOKIE_4
    // rather than resetting it.
    const std::pair<int, I> cases[] = {{0, I::MARSHMALLOW}, {7, I::MARSHMALLOW}, {-1, I::MARSHMALLOW},
                                       {4, I::COOKIE_4},    {0, I::COOKIE_4},    {1, I::COOKIE_1},
                                       {6, I::COOKIE_6}};
    for (auto [color, expected] : cases) {
        EXPECT_EQ(piece.ChangeSpriteAndType(color), expected) << color;
        EXPECT_EQ(piece.type, expected);
    }
}

TEST(Fences, ABlockedSwapFacesTheFence) {
    using D = SWAP_DIRECTION;
    using F = FENCE_TYPE;
    // For each fence: the directions it blocks from its own cell, and from the cell being moved into.
    struct Case {
        F fence;
        // 99 lies outside the tried directions, so for no fence the comparison is false each time
        // and nothing is expected to block.
        D own, opposite;
    } cases[] = {{F::Top, D::TOP, D::BOTTOM},
                 {F::Bottom, D::BOTTOM, D::TOP},
                 {F::Left, D::LEFT, D::RIGHT},
                 {F::Right, D::RIGHT, D::LEFT},
                 {F::NONE, static_cast<D>(99), static_cast<D>(99)}};
    for (const Case& c : cases) {
        // Goes beyond the real directions 1 to 4 at both ends, so values that name no direction
        // must block nothing.
        for (int d = -1; d <= 6; ++d) {
            const D dir = static_cast<D>(d);
            SCOPED_TRACE(testing::Message() << "fence " << N(c.fence) << " dir " << d);
            EXPECT_EQ(Fence::CannotSwap(c.fence, dir, false), dir == c.own);
            EXPECT_EQ(Fence::CannotSwap(c.fence, dir, true), dir == c.opposite);
        }
    }
    // The member form reads the fence's own type. Moving up enters the next cell through its lower
    // edge, so there a bottom fence blocks and a top fence does not.
    Fence fence;
    fence.type = F::Bottom;
    EXPECT_TRUE(fence.CannotSwap(D::TOP, true));
    fence.type = F::Top;
    EXPECT_FALSE(fence.CannotSwap(D::TOP, true));
}

// --- template paths

TEST(PrefabPaths, PiecesByKind) {
    // Cookies and their breakers are spelled with a colour word, while gingerbread, chocolate,
    // rock candy, collectibles and magic boxes end in a number. NONE and the three random kinds
    // have no template to name, and the asset test skips them.
    const std::pair<I, const char*> table[] = {
        {I::COOKIE_1, "Prefabs/Cookies/blue"},
        {I::COOKIE_2, "Prefabs/Cookies/green"},
        {I::COOKIE_3_COLUMN_BREAKER, "Prefabs/Cookies/orange_column_breaker"},
        {I::COOKIE_4_ROW_BREAKER, "Prefabs/Cookies/purple_row_breaker"},
        {I::COOKIE_5_BOMB_BREAKER, "Prefabs/Cookies/red_bomb_breaker"},
        {I::COOKIE_6_X_BREAKER, "Prefabs/Cookies/yellow_x_breaker"},
        {I::COOKIE_RAINBOW, "Prefabs/Cookies/rainbow"},
        {I::MARSHMALLOW, "Prefabs/Items/marshmallow"},
        {I::Pest, "Prefabs/Items/pest"},
        {I::Pollution, "Prefabs/Items/pollution"},
        {I::Add_5Moves, "Prefabs/Items/add_5moves"},
        {I::GINGERBREAD_4, "Prefabs/Items/gingerbread_4"},
        {I::CHOCOLATE_6_LAYER, "Prefabs/Items/chocolate_6"},
        {I::ROCK_CANDY_1, "Prefabs/Items/rock_candy_1"},
        {I::COLLECTIBLE_20, "Prefabs/Items/collectible_20"},
        {I::COLLECTIBLE_7, "Prefabs/Items/collectible_7"},
        {I::MagicBox_2, "Prefabs/Items/magicbox_2"},
        {I::NONE, ""},
        {I::COOKIE_RAMDOM, ""},
        {I::GINGERBREAD_RANDOM, ""},
        {I::ROCK_CANDY_RANDOM, ""},
    };
    for (auto [kind, path] : table)
        EXPECT_EQ(PrefabPath::Item(kind), path) << N(kind);
}

TEST(PrefabPaths, ColoursOutsideTwoToSixAreBlue) {
    const std::pair<int, const char*> words[] = {{-1, "blue"}, {0, "blue"},   {1, "blue"},
                                                 {2, "green"}, {3, "orange"}, {4, "purple"},
                                                 {5, "red"},   {6, "yellow"}, {7, "blue"}};
    for (auto [color, word] : words) {
        EXPECT_EQ(PrefabPath::ColorWord(color), word) << color;
        EXPECT_EQ(PrefabPath::Cookie(color), std::string("Prefabs/Cookies/") + word);
    }
    // The other builders fall back the same way: 0 and 7 turn blue, and where a path uses the
    // number itself, 0 becomes 1.
    EXPECT_EQ(PrefabPath::CookieExplosion(0), "Effects/Cookie Explosion (Blue)");
    EXPECT_EQ(PrefabPath::Explosion(5), "Effects/Explosion (Red)");
    EXPECT_EQ(PrefabPath::Striped(7), "Effects/Striped (Blue)");
    EXPECT_EQ(PrefabPath::StripeAnim(3), "StripeAnim/StripeAnim3");
    EXPECT_EQ(PrefabPath::BigStripeAnim(0), "StripeAnim/BigStripeAnim1");
    EXPECT_EQ(PrefabPath::CookieScore(6), "Prefabs/PlayScene/CookieScore/CookieScoreYellow");
}

TEST(PrefabPaths, LayersTilesAndTheRest) {
    // A fence type outside the four sides, NONE or 9, falls back to the top fence. NONE and
    // PASS_THROUGH tiles share one template. Help paths take the level first and the step second.
    const std::pair<std::string, const char*> table[] = {
        {PrefabPath::Grass(), "Prefabs/Items/grass"},
        {PrefabPath::Waffle(3), "Prefabs/Items/waffle_3"},
        {PrefabPath::Freeze(2), "Prefabs/Items/freeze_2"},
        {PrefabPath::Cage(1), "Prefabs/Items/cage_1"},
        {PrefabPath::Fence(FENCE_TYPE::Top), "Prefabs/Items/fence_top"},
        {PrefabPath::Fence(FENCE_TYPE::Bottom), "Prefabs/Items/fence_bottom"},
        {PrefabPath::Fence(FENCE_TYPE::Left), "Prefabs/Items/fence_left"},
        {PrefabPath::Fence(FENCE_TYPE::Right), "Prefabs/Items/fence_right"},
        {PrefabPath::Fence(FENCE_TYPE::NONE), "Prefabs/Items/fence_top"},
        {PrefabPath::Fence(static_cast<FENCE_TYPE>(9)), "Prefabs/Items/fence_top"},
        {PrefabPath::Tile(TILE_TYPE::LIGHT_TILE), "Prefabs/PlayScene/TileLayer/LightTile"},
        {PrefabPath::Tile(TILE_TYPE::DARD_TILE), "Prefabs/PlayScene/TileLayer/DarkTile"},
        {PrefabPath::Tile(TILE_TYPE::NONE), "Prefabs/PlayScene/TileLayer/NoneTile"},
        {PrefabPath::Tile(TILE_TYPE::PASS_THROUGH), "Prefabs/PlayScene/TileLayer/NoneTile"},
        {PrefabPath::Border(BorderSide::Top, "top_top_top"), "Prefabs/PlayScene/TileLayer/Top/top_top_top"},
        {PrefabPath::Border(BorderSide::Right, "right_right_right"),
         "Prefabs/PlayScene/TileLayer/Right/right_right_right"},
        {PrefabPath::Node, "Prefabs/PlayScene/Node"},
        {PrefabPath::Mask, "Prefabs/PlayScene/Mask"},
        {PrefabPath::PassEffect, "Prefabs/Items/passEffect"},
        {PrefabPath::LevelBundle(50), "Levels/Level_50"},
        {PrefabPath::HelpStep(12, 2), "Prefabs/PlayScene/Help/Level12Step2"},
        {PrefabPath::HelpBeginStep(10, 1), "Prefabs/PlayScene/Help/Level10BeginStep1"},
        {PrefabPath::Cake("cake_3"), "Cakes/cake_3"},
    };
    for (const auto& [path, expected] : table)
        EXPECT_EQ(path, expected);
}

// Every template the board instantiates is in the assets, with its board component and a sprite that
// exists.
TEST(PrefabPaths, EveryTemplateTheBoardCreatesIsInTheAssets) {
    // Points the lookup at the real asset folder, through a macro that the build must define.
    Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    struct Need {
        std::string path;
        const char* component; // nullptr: none needed
    };
    std::vector<Need> needs;
    // Walks the numbers from 0 to 79; kinds without a path, such as the placeholders, drop out.
    for (int n = 0; n <= 79; ++n)
        if (auto p = PrefabPath::Item(static_cast<I>(n)); !p.empty()) needs.push_back({p, "Item"});
    needs.push_back({PrefabPath::Grass(), "Grass"});
    for (int s = 1; s <= 3; ++s) {
        needs.push_back({PrefabPath::Waffle(s), "Waffle"});
        needs.push_back({PrefabPath::Freeze(s), "Freeze"});
    }
    needs.push_back({PrefabPath::Cage(1), "Cage"});
    for (FENCE_TYPE f : {FENCE_TYPE::Top, FENCE_TYPE::Bottom, FENCE_TYPE::Left, FENCE_TYPE::Right})
        needs.push_back({PrefabPath::Fence(f), "Fence"});
    for (TILE_TYPE t : {TILE_TYPE::NONE, TILE_TYPE::LIGHT_TILE, TILE_TYPE::DARD_TILE})
        needs.push_back({PrefabPath::Tile(t), "Tile"});
    needs.push_back({PrefabPath::Node, "Node"});
    needs.push_back({PrefabPath::Mask, nullptr});
    for (const char* p : {PrefabPath::PassEffect, PrefabPath::CollectibleBox, PrefabPath::ColumnRowBreaker,
                          PrefabPath::GenericBombBreaker, PrefabPath::GenericXBreaker,
                          PrefabPath::GingerbreadGeneric, PrefabPath::RockCandyGeneric})
        needs.push_back({p, nullptr});
    // Every rim piece name the border rule can produce.
    std::set<std::string> borders;
    // Eight neighbours that are each playable or not give 256 surroundings. Each bit of the
    // counter sets one field of Around, so no combination is left out.
    for (int bits = 0; bits < 256; ++bits) {
        Tile::Around a{bool(bits & 1),  bool(bits & 2),  bool(bits & 4),  bool(bits & 8),
                       bool(bits & 16), bool(bits & 32), bool(bits & 64), bool(bits & 128)};
        for (BorderSide side : {BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right})
            borders.insert(PrefabPath::Border(side, Tile::BorderPieceName(side, a)));
    }
    // Each side has two ends and each end three forms: corner, bevel or straight. That makes 3 x 3
    // = 9 names a side and 36 in all, while the set drops the repeats among 1024 results.
    EXPECT_EQ(borders.size(), 36u);
    for (const auto& b : borders)
        needs.push_back({b, nullptr});

    for (const Need& need : needs) {
        SCOPED_TRACE(need.path);
        auto file = Resources::Find(need.path, {".json"});
        // ASSERT leaves the test here, since without a file there is nothing to parse; the trace
        // above names the path.
        ASSERT_TRUE(file.has_value());
        std::ifstream in(*file);
        // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
        // object and fails the next check instead of throwing.
        const auto tree = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(tree.is_object());
        // Already true when no component is asked for, so the last check passes for those entries.
        bool hasComponent = need.component == nullptr;
        // Only the components at the top level of the template are read, and a missing list counts
        // as empty. The loop does not stop at the first match, because the sprites of the
        // renderers must exist too.
        for (const auto& c : tree.value("components", nlohmann::json::array())) {
            if (need.component && c.value("type", "") == need.component) hasComponent = true;
            if (c.value("type", "") == "SpriteRenderer") {
                const std::string sprite = c.value("sprite", "");
                EXPECT_TRUE(Resources::Find(sprite, {".svg", ".png"}).has_value()) << sprite;
            }
        }
        EXPECT_TRUE(hasComponent);
    }
}

TEST(BorderPieces, NamesFollowTheCellsAround) {
    using S = BorderSide;
    // A name is the side followed by its two ends, left then right or top then bottom. An end is a
    // corner when neither the flank nor the diagonal there is playable, the side's own word when
    // only the flank is, and a bevel when the diagonal is.
    struct Case {
        S side;
        Tile::Around around;
        const char* name;
    } cases[] = {
        {S::Top, {}, "top_left_corner_right_corner"},
        {S::Bottom, {}, "bottom_left_corner_right_corner"},
        {S::Left, {}, "left_top_corner_bottom_corner"},
        {S::Right, {}, "right_top_corner_bottom_corner"},
        // Middle of a straight top edge.
        {S::Top, {.left = true, .right = true}, "top_top_top"},
        // A playable diagonal wins over the flank.
        {S::Top, {.left = true, .right = true, .topLeft = true}, "top_left_bevel_top"},
        {S::Top, {.topRight = true}, "top_left_corner_right_bevel"},
        {S::Bottom, {.left = true, .bottomRight = true}, "bottom_bottom_right_bevel"},
        {S::Left, {.top = true, .bottom = true}, "left_left_left"},
        {S::Left, {.bottom = true, .topLeft = true}, "left_top_bevel_left"},
        {S::Right, {.top = true, .bottomRight = true}, "right_right_bottom_bevel"},
        {S::Right, {.topRight = true, .bottomRight = true}, "right_top_bevel_bottom_bevel"},
    };
    // For example, Bottom with left and bottomRight set: the left flank gives bottom, the right
    // diagonal gives right_bevel, hence bottom_bottom_right_bevel.
    for (const Case& c : cases)
        EXPECT_EQ(Tile::BorderPieceName(c.side, c.around), c.name);
}

// --- level file vocabulary

TEST(LevelVocabulary, TileNamesOfEveryLayer) {
    EXPECT_EQ(LevelVocabulary::Tile("none_tile"), TILE_TYPE::NONE);
    EXPECT_EQ(LevelVocabulary::Tile("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(LevelVocabulary::Tile("light_tile"), TILE_TYPE::LIGHT_TILE);
    EXPECT_EQ(LevelVocabulary::Tile("dark_tile"), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(LevelVocabulary::Waffle("waffle_2"), WAFFLE_TYPE::WAFFLE_2);
    EXPECT_EQ(LevelVocabulary::Cage("cage_1"), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(LevelVocabulary::Grass("grass"), Grass_TYPE::Grass);
    EXPECT_EQ(LevelVocabulary::Freeze("freeze_3"), FREEZE_TYPE::FREEZE_3);
    EXPECT_EQ(LevelVocabulary::Fence("fence_top"), FENCE_TYPE::Top);
    EXPECT_EQ(LevelVocabulary::Fence("fence_bottom"), FENCE_TYPE::Bottom);
    EXPECT_EQ(LevelVocabulary::Fence("fence_left"), FENCE_TYPE::Left);
    EXPECT_EQ(LevelVocabulary::Fence("fence_right"), FENCE_TYPE::Right);
    // Matching is exact: another case, a trailing space, a missing suffix or a number just outside
    // the range all fail. Each name goes through all six lookups used above, so none may accept a
    // near miss of another layer.
    for (const char* unknown : {"", "waffle_4", "cage_2", "Light_tile", "grass ", "freeze_0", "fence"}) {
        EXPECT_FALSE(LevelVocabulary::Tile(unknown).has_value()) << unknown;
        EXPECT_FALSE(LevelVocabulary::Waffle(unknown).has_value()) << unknown;
        EXPECT_FALSE(LevelVocabulary::Cage(unknown).has_value()) << unknown;
        EXPECT_FALSE(LevelVocabulary::Grass(unknown).has_value()) << unknown;
        EXPECT_FALSE(LevelVocabulary::Freeze(unknown).has_value()) << unknown;
        EXPECT_FALSE(LevelVocabulary::Fence(unknown).has_value()) << unknown;
    }
    // Layers keep to their own names.
    EXPECT_FALSE(LevelVocabulary::Item("light_tile").has_value());
    EXPECT_FALSE(LevelVocabulary::Tile("red").has_value());
}

TEST(LevelVocabulary, ItemNamesNameEveryKindButNone) {
    const std::pair<const char*, I> table[] = {
        {"random_item", I::COOKIE_RAMDOM},
        {"rainbow", I::COOKIE_RAINBOW},
        {"blue", I::COOKIE_1},
        {"yellow", I::COOKIE_6},
        {"green_column_breaker", I::COOKIE_2_COLUMN_BREAKER},
        {"orange_row_breaker", I::COOKIE_3_ROW_BREAKER},
        {"purple_bomb_breaker", I::COOKIE_4_BOMB_BREAKER},
        {"red_x_breaker", I::COOKIE_5_X_BREAKER},
        {"marshmallow", I::MARSHMALLOW},
        {"generic_gingerbread", I::GINGERBREAD_RANDOM},
        {"yellow_gingerbread", I::GINGERBREAD_6},
        {"chocolate_1", I::CHOCOLATE_1_LAYER},
        {"chocolate_6", I::CHOCOLATE_6_LAYER},
        {"generic_rock_candy", I::ROCK_CANDY_RANDOM},
        {"blue_rock_candy", I::ROCK_CANDY_1},
        {"collectible_1", I::COLLECTIBLE_1},
        {"collectible_20", I::COLLECTIBLE_20},
        {"pest", I::Pest},
        {"pollution", I::Pollution},
        {"magicbox_3", I::MagicBox_3},
        {"add_5moves", I::Add_5Moves},
    };
    for (auto [name, kind] : table)
        EXPECT_EQ(LevelVocabulary::Item(name), kind) << name;
    // The numbered names stop at their last kind, and counting starts at 1, so collectible_0 is
    // unknown. Kind 0 has no name in a level file, hence none fails as well.
    for (const char* unknown :
         {"chocolate_7", "collectible_21", "collectible_0", "magicbox_4", "white", "none"})
        EXPECT_FALSE(LevelVocabulary::Item(unknown).has_value()) << unknown;
    // 79 names, one for each kind 1 ... 79, each naming its kind back.
    const auto& items = LevelVocabulary::Items();
    // ASSERT rather than EXPECT, because the loop below indexes 79 entries and must not run past a
    // shorter list.
    ASSERT_EQ(items.size(), 79u);
    for (int n = 1; n <= 79; ++n) {
        // The list has no entry for kind 0, so kind n sits at index n - 1.
        EXPECT_EQ(N(items[static_cast<size_t>(n - 1)].second), n);
        EXPECT_EQ(LevelVocabulary::Item(LevelVocabulary::ItemName(static_cast<I>(n))), static_cast<I>(n));
    }
}

TEST(LevelVocabulary, TileNameIsTheImageFileNameUpToItsFirstDot) {
    // The folder goes first and the cut at the dot comes after, or dir.v2/cage_1.png would end at
    // dir. Cutting at the first dot and not the last turns light_tile.old.png into light_tile. A
    // name without a dot is returned whole.
    const std::pair<const char*, const char*> table[] = {
        {"tiles/blue_bomb_breaker.png", "blue_bomb_breaker"},
        {"a/b/light_tile.old.png", "light_tile"},
        {"red.svg", "red"},
        {"../Sprites/Board/Items/pest.svg", "pest"},
        {"noextension", "noextension"},
        {"dir.v2/cage_1.png", "cage_1"},
        {"", ""},
    };
    for (auto [path, name] : table)
        EXPECT_EQ(LevelVocabulary::TileNameOfImage(path), name) << path;
}

} // namespace
