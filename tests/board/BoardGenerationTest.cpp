/*
 * Checks the board built from a level's layers: its nodes, tiles, rims, pieces, obstacles and
 * exits, and how pieces are created and recoloured on it. Most tests load one small level with
 * known contents through a loader, let the board build it in its first frame, and then inspect
 * nodes and their child objects. Cells are numbered row by row, so in the five-column level cell k
 * is (k / 5, k % 5), and expectations switch between the two forms. The loader must hold its level
 * before that frame, because the board reads it then. The last tests cover a refused level and the
 * debug level.
 */
#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Cage.hpp"
#include "board/Fence.hpp"
#include "board/Freeze.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/Tile.hpp"
#include "board/Waffle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace cw;
using namespace cw::test;
using nlohmann::json;
using I = ITEM_TYPE;

namespace {

// 5 x 4:   tiles            items
//          L D L D v        r ? b g r
//          D v D - L        ? r ? b ?
//          L v L D L        ? ? ? ? ?
//          D L D L D        G? c3 ? M ?
json FixtureLevel() {
    json level = LevelJson(5, 4);
    LayerData(level, "tile_layer") = {kLight, kDark,     kLight, kDark,  kPass,  kDark,  kPass,
                                      kDark,  kNoneTile, kLight, kLight, kPass,  kLight, kDark,
                                      kLight, kDark,     kLight, kDark,  kLight, kDark};
    // The item layer also names pieces for cells that cannot hold one: red at 4 and 6, blue at 8.
    // They are there to prove that the tile decides, since no piece may appear on those cells.
    LayerData(level, "item_layer") = {
        kRed,          kRandom, kBlue,        kGreen,  kRed,    kRandom, kRed,    kRandom,
        kBlue,         kRandom, kRandom,      kRandom, kRandom, kRandom, kRandom, kRandomGingerbread,
        kCollectible3, kRandom, kMarshmallow, kRandom};
    // Seven entries over the five layers, on cells (0,0), (3,3), (2,2), (2,0), (0,2), (0,3) and
    // (3,0). The layer test counts exactly seven, so adding one here means changing that number as
    // well.
    LayerData(level, "waffle_layer")[0] = kWaffle1;
    LayerData(level, "waffle_layer")[18] = kWaffle3;
    LayerData(level, "cage_layer")[12] = kCage;
    LayerData(level, "grass_layer")[10] = kGrass;
    LayerData(level, "freeze_layer")[2] = kFreeze1;
    LayerData(level, "fence_layer")[3] = kFenceTop;
    LayerData(level, "fence_layer")[15] = kFenceLeft;
    return level;
}

class BoardGeneration : public AppTest {
protected:
    // A loader with `level` loaded and a board that builds it on its first frame.
    Board* Build(const json& level) {
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1); // the loader has started before any board, as in the game
        loader->level = 7;
        // The message is evaluated only when loading fails, so at(0) is not reached with an empty
        // error list.
        EXPECT_TRUE(loader->LoadLevelText(level.dump(), "fixture")) << loader->Errors().at(0).Text();
        board = GameObject::Create("Board")->AddComponent<Board>();
        // The nodes exist only after this frame; the board was merely added above.
        Frames(1);
        return board;
    }

    Node* At(int i, int j) { return board->GetNode(i, j); }
    static std::vector<std::string> ChildNames(const GameObject* o) {
        std::vector<std::string> names;
        for (int c = 0; c < o->ChildCount(); ++c)
            names.push_back(o->GetChild(c)->name);
        return names;
    }
    // Counts direct children only, so rim pieces, which hang below the tile, are not found from
    // the node.
    static int Named(const GameObject* o, const std::string& name) {
        int n = 0;
        for (int c = 0; c < o->ChildCount(); ++c)
            n += o->GetChild(c)->name == name;
        return n;
    }

    LevelLoader* loader = nullptr;
    Board* board = nullptr;
};

// Compares local x and y within 0.0001; z is left unchecked.
void ExpectAt(const GameObject* o, Vector3 expected) {
    EXPECT_NEAR(o->LocalPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(o->LocalPosition().y, expected.y, 1e-4f);
}

TEST_F(BoardGeneration, EveryCellGetsANamedNodeWithItsTile) {
    Build(FixtureLevel());
    ASSERT_EQ(board->nodes.size(), 20u);
    const TILE_TYPE L = TILE_TYPE::LIGHT_TILE, D = TILE_TYPE::DARD_TILE, V = TILE_TYPE::PASS_THROUGH,
                    X = TILE_TYPE::NONE;
    // The same order as the tile layer in FixtureLevel, so the index k serves both.
    const TILE_TYPE tiles[] = {L, D, L, D, V, D, V, D, X, L, L, V, L, D, L, D, L, D, L, D};
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        Node* node = board->nodes[static_cast<size_t>(k)].Get();
        // Stops the test here, since everything below follows this pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->gameObject()->name, "Node " + std::to_string(k));
        EXPECT_EQ(node->gameObject()->Parent(), board->gameObject());
        EXPECT_EQ(node->board.Get(), board);
        EXPECT_EQ(node->OrderOnBoard(), k);
        ASSERT_TRUE(node->tile);
        EXPECT_EQ(node->tile->type, tiles[k]);
        EXPECT_EQ(node->tile->node.Get(), node);
        EXPECT_EQ(node->tile->gameObject()->name, "Tile");
        ExpectAt(node->tile->gameObject(), board->NodeLocalPosition(node->i, node->j));
        // A pass-through cell holds no piece but lets pieces by; a cell without tile does neither.
        EXPECT_EQ(node->CanStoreItem(), tiles[k] == L || tiles[k] == D);
        EXPECT_EQ(node->CanGoThrough(), tiles[k] != X);
    }
}

TEST_F(BoardGeneration, OnlyPlayableCellsGetAPieceAndAMask) {
    Build(FixtureLevel());
    const std::pair<int, I> fixed[] = {{0, I::COOKIE_5}, {2, I::COOKIE_1},       {3, I::COOKIE_2},
                                       {8, I::NONE},     {16, I::COLLECTIBLE_3}, {18, I::MARSHMALLOW}};
    // The pass-through cells 4, 6 and 11 and the cell without tile, 8.
    const std::set<int> noPiece = {4, 6, 8, 11};
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        Node* node = board->nodes[static_cast<size_t>(k)].Get();
        GameObject* o = node->gameObject();
        if (noPiece.count(k)) {
            EXPECT_FALSE(node->item);
            EXPECT_EQ(Named(o, "Item"), 0);
            EXPECT_EQ(Named(o, "Mask"), 0);
            continue;
        }
        ASSERT_TRUE(node->item);
        Item* piece = node->item.Get();
        EXPECT_EQ(piece->gameObject()->name, "Item");
        EXPECT_EQ(piece->gameObject()->Parent(), o);
        EXPECT_EQ(piece->node.Get(), node);
        EXPECT_EQ(piece->board.Get(), board);
        EXPECT_EQ(piece->color, ItemKind::ColorOf(piece->type));
        ExpectAt(piece->gameObject(), board->NodeLocalPosition(node->i, node->j));
        // Fatal on purpose: the next line uses the mask that Find returns.
        ASSERT_EQ(Named(o, "Mask"), 1);
        ExpectAt(o->Find("Mask"), board->NodeLocalPosition(node->i, node->j));
        EXPECT_TRUE(piece->nextSound);
        EXPECT_TRUE(piece->dropPath.empty());
    }
    for (auto [k, kind] : fixed) {
        // Cell 8 has no piece to follow; its emptiness was checked in the loop above.
        if (kind == I::NONE) continue;
        EXPECT_EQ(board->nodes[static_cast<size_t>(k)]->item->type, kind) << k;
    }
    // Random pieces are plain cookies of the colours in play; random gingerbread takes one of them too.
    const std::set<I> inPlay = {I::COOKIE_1, I::COOKIE_2, I::COOKIE_5};
    for (int k : {1, 5, 7, 9, 10, 12, 13, 14, 17, 19})
        EXPECT_TRUE(inPlay.count(board->nodes[size_t(k)]->item->type)) << k;
    const I ginger = board->nodes[15]->item->type;
    EXPECT_TRUE(ginger == I::GINGERBREAD_1 || ginger == I::GINGERBREAD_2 || ginger == I::GINGERBREAD_5);
    // A piece remembers what the layer asked for, not what was drawn: cell 12 still reports the
    // random placeholder although its type is a real cookie, while cell 0 reports the red it was
    // given.
    EXPECT_EQ(board->nodes[12]->item->OriginCookieType(), I::COOKIE_RAMDOM);
    EXPECT_EQ(board->nodes[0]->item->OriginCookieType(), I::COOKIE_5);
    const auto pieces = board->GetListItems();
    // The list keeps a null entry for each cell without a piece, so positions in it remain cell
    // numbers. Callers have to test entries before use.
    ASSERT_EQ(pieces.size(), 20u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(pieces[size_t(k)] == nullptr, noPiece.count(k) == 1) << k;
}

TEST_F(BoardGeneration, AColumnOfHolesGetsOneMarkerAtItsTop) {
    Build(FixtureLevel());
    // (1,1) under a tile: marked; (2,1) under a hole: not; (0,4) in the top row: not.
    EXPECT_EQ(Named(At(1, 1)->gameObject(), "passThrough"), 1);
    EXPECT_EQ(Named(At(2, 1)->gameObject(), "passThrough"), 0);
    EXPECT_EQ(Named(At(0, 4)->gameObject(), "passThrough"), 0);
    // The marker sits 0.384 above the centre of the hole's cell.
    ExpectAt(At(1, 1)->gameObject()->Find("passThrough"),
             board->NodeLocalPosition(1, 1) + Vector3(0, 0.384f, 0));
    int markers = 0;
    for (auto& n : board->nodes)
        markers += Named(n->gameObject(), "passThrough");
    EXPECT_EQ(markers, 1);
}

TEST_F(BoardGeneration, RimPiecesSurroundThePlayableTiles) {
    Build(FixtureLevel());
    // The first word of a piece's name is the side it lies on, and a side gets one where the
    // neighbour is the board's edge, a hole or a cell without tile. Cell (0,1) has the edge above
    // and the hole (1,1) below, with tiles left and right, hence one top and one bottom piece. The
    // rest of the name depends on the cells around that side: below (0,1) both diagonal neighbours
    // are tiles, which gives two bevels.
    struct Case {
        int i, j;
        std::vector<std::string> pieces; // in the order placed: top, bottom, left, right
    } cases[] = {
        {0, 0, {"top_left_corner_top", "left_top_corner_left"}},
        {0, 1, {"top_top_top", "bottom_left_bevel_right_bevel"}},
        {0, 3, {"top_top_right_corner", "bottom_left_bevel_right_bevel", "right_top_corner_bottom_bevel"}},
        {1, 2, {"left_top_bevel_left", "right_top_bevel_bottom_bevel"}},
        {1, 4, {"top_left_bevel_right_corner", "left_top_bevel_bottom_bevel", "right_top_corner_right"}},
        {2, 2, {"left_left_bottom_bevel"}},
        {3, 1, {"bottom_bottom_bottom", "top_left_bevel_right_bevel"}},
        {1, 1, {}}, // holes have no rim
        {1, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        Tile* tile = At(c.i, c.j)->tile.Get();
        const auto names = ChildNames(tile->gameObject());
        std::vector<std::string> sorted = c.pieces;
        // Compared as multisets, so the order of placing is not checked, but a piece placed twice
        // is noticed.
        EXPECT_EQ(std::multiset<std::string>(names.begin(), names.end()),
                  std::multiset<std::string>(sorted.begin(), sorted.end()));
    }
    // Placed 0.55 from the tile's centre towards its side.
    GameObject* tile = At(0, 0)->tile->gameObject();
    // World positions are subtracted, so where the node and the tile themselves lie drops out.
    const Vector3 centre = tile->Position();
    const Vector3 top = tile->Find("top_left_corner_top")->Position();
    const Vector3 left = tile->Find("left_top_corner_left")->Position();
    EXPECT_NEAR(top.x - centre.x, 0, 1e-4f);
    EXPECT_NEAR(top.y - centre.y, 0.55f, 1e-4f);
    EXPECT_NEAR(left.x - centre.x, -0.55f, 1e-4f);
    EXPECT_NEAR(left.y - centre.y, 0, 1e-4f);
}

TEST_F(BoardGeneration, LayersLieOnTheirCellsLinkedBothWays) {
    Build(FixtureLevel());
    Node* waffled = board->nodes[0].Get();
    ASSERT_TRUE(waffled->waffle);
    EXPECT_EQ(waffled->waffle->type, WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(waffled->waffle->node.Get(), waffled);
    EXPECT_EQ(waffled->waffle->gameObject()->name, "Waffle");
    EXPECT_EQ(board->nodes[18]->waffle->type, WAFFLE_TYPE::WAFFLE_3);
    Node* caged = board->nodes[12].Get();
    ASSERT_TRUE(caged->cage);
    EXPECT_EQ(caged->cage->type, CAGE_TYPE::CAGE_1);
    EXPECT_EQ(caged->cage->node.Get(), caged);
    EXPECT_EQ(caged->cage->gameObject()->name, "Cage");
    Node* grassy = board->nodes[10].Get();
    ASSERT_TRUE(grassy->grass);
    EXPECT_EQ(grassy->grass->node.Get(), grassy);
    EXPECT_EQ(grassy->grass->gameObject()->name, "Grass");
    Node* frozen = board->nodes[2].Get();
    ASSERT_TRUE(frozen->freeze);
    EXPECT_EQ(frozen->freeze->type, FREEZE_TYPE::FREEZE_1);
    EXPECT_EQ(frozen->freeze->gameObject()->name, "Freeze");
    ASSERT_TRUE(board->nodes[3]->fence);
    EXPECT_EQ(board->nodes[3]->fence->type, FENCE_TYPE::Top);
    EXPECT_EQ(board->nodes[3]->fence->gameObject()->name, "Fence");
    EXPECT_EQ(board->nodes[15]->fence->type, FENCE_TYPE::Left);
    int layers = 0;
    for (auto& n : board->nodes)
        layers += bool(n->grass) + bool(n->waffle) + bool(n->freeze) + bool(n->cage) + bool(n->fence);
    // The total catches layers on cells that the level left bare, which the single checks above
    // would miss.
    EXPECT_EQ(layers, 7);
    // The layers decide what the pieces on them may do.
    EXPECT_FALSE(frozen->item->Movable());
    EXPECT_FALSE(frozen->item->Matchable());
    EXPECT_FALSE(caged->item->Movable());
    EXPECT_TRUE(caged->item->Matchable());
    EXPECT_TRUE(grassy->item->Movable());
    EXPECT_TRUE(grassy->item->IsCanEatByPest());
    EXPECT_FALSE(caged->item->IsCanChangeToPollution());
}

TEST_F(BoardGeneration, CollectibleExitsShowOnlyForACollectibleTarget) {
    json level = FixtureLevel();
    // The first property lists columns, whose exits appear in the bottom row; the second lists
    // cells by number, so 7 is cell (1,2).
    level["properties"]["collectible_collect_marker"] = "1,3";
    level["properties"]["collectible_collect_node_marker"] = "7";
    Build(level);
    int boxes = 0;
    for (auto& n : board->nodes)
        boxes += Named(n->gameObject(), "Box");
    // The markers alone produce nothing while no target calls for collectibles.
    EXPECT_EQ(boxes, 0);

    // Clears the first loader and board, so the second build is the only one in the world; Build
    // then replaces both pointers.
    world().DestroyAll();
    // The one difference between the two builds, and the reason the boxes appear.
    level["properties"]["target_2"] = "5,2,3";
    Build(level);
    EXPECT_EQ(Named(At(3, 1)->gameObject(), "Box"), 1);
    EXPECT_EQ(Named(At(3, 3)->gameObject(), "Box"), 1);
    EXPECT_EQ(Named(At(1, 2)->gameObject(), "Box"), 1);
    // An exit at the foot of a column hangs 0.96 below the cell's centre, one on a named cell
    // 0.76.
    ExpectAt(At(3, 1)->gameObject()->Find("Box"), board->NodeLocalPosition(3, 1) + Vector3(0, -0.96f, 0));
    ExpectAt(At(1, 2)->gameObject()->Find("Box"), board->NodeLocalPosition(1, 2) + Vector3(0, -0.76f, 0));
}

TEST_F(BoardGeneration, TheFirstPieceDownAColumn) {
    Build(FixtureLevel());
    const Vector3 collectible = board->nodes[16]->item->gameObject()->Position();
    EXPECT_EQ(board->ColumnFirstItemPosition(1, 1), collectible); // past two holes
    // The arguments are row and column. (0,4) is a hole, so the search goes down to the piece at
    // (1,4), cell 9.
    EXPECT_EQ(board->ColumnFirstItemPosition(0, 4), board->nodes[9]->item->gameObject()->Position());
    // A start below the last row or above the first yields the zero vector, which callers cannot
    // tell from a piece lying at the origin.
    EXPECT_EQ(board->ColumnFirstItemPosition(4, 0), Vector3());
    EXPECT_EQ(board->ColumnFirstItemPosition(-1, 2), Vector3());
}

TEST_F(BoardGeneration, PiecesAreCreatedByKindWithPlaceholdersResolved) {
    json level = LevelJson(3, 1);
    // With only the fifth colour in play each random placeholder has one possible result, so the
    // table below can name it without seeding.
    level["properties"]["cookies"] = "0,0,0,0,1,0";
    Build(level);
    Node* node = At(0, 1);
    Item* before = node->item.Get();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(node->GenerateItem(I::NONE), nullptr);
    // Only GenerateItem resolves placeholders. InstantiateItem wants a real kind and refuses this
    // one, and both refusals leave the present piece in place.
    EXPECT_EQ(node->InstantiateItem(I::GINGERBREAD_RANDOM), nullptr);
    EXPECT_EQ(node->item.Get(), before);
    const std::pair<I, I> cases[] = {
        {I::COOKIE_RAMDOM, I::COOKIE_5},         {I::GINGERBREAD_RANDOM, I::GINGERBREAD_5},
        {I::ROCK_CANDY_RANDOM, I::ROCK_CANDY_5}, {I::COOKIE_2_X_BREAKER, I::COOKIE_2_X_BREAKER},
        {I::COLLECTIBLE_20, I::COLLECTIBLE_20},  {I::Add_5Moves, I::Add_5Moves}};
    for (auto [asked, made] : cases) {
        Item* piece = node->GenerateItem(asked);
        ASSERT_NE(piece, nullptr) << static_cast<int>(asked);
        EXPECT_EQ(piece->type, made);
        EXPECT_EQ(piece->color, ItemKind::ColorOf(made));
        EXPECT_EQ(node->item.Get(), piece);
        // Removed at once, so each round starts without the piece of the round before.
        world().DestroyImmediate(piece->gameObject());
    }
}

// --- recolouring

class Recolouring : public BoardGeneration {
protected:
    // 3 x 3 with colours blue, green, orange, red, yellow in play; the middle piece is random.
    void BuildAround(int top, int left, int right, int bottom) {
        json level = LevelJson(3, 3);
        level["properties"]["cookies"] = "1,1,1,0,1,1";
        // Indexed by colour number: 1 blue, 2 green, 5 red, 6 yellow. Colours 3 and 4 map to 0
        // here, so this helper cannot place an orange or purple neighbour.
        const int gid[] = {0, kBlue, kGreen, 0, 0, kRed, kYellow};
        // Row by row, the middle cell is index 4, with top at 1, left at 3, right at 5 and bottom
        // at 7.
        LayerData(level, "item_layer") = {0, gid[top], 0, gid[left], kRandom, gid[right], 0, gid[bottom], 0};
        Build(level);
    }
};

TEST_F(Recolouring, ThePieceTakesAColourUnlikeItsUpperAndSideNeighbours) {
    BuildAround(5, 1, 2, 6); // red above, blue left, green right, yellow below
    Node* middle = At(1, 1);
    // In play are 1, 2, 3, 5 and 6. The neighbours rule out 5, 1 and 2, leaving 3 and 6. Excluding
    // 3 leaves yellow alone, although the piece below is yellow; 0 is no colour and excludes
    // nothing, so both remain.
    for (int except : {3, 0}) {
        SCOPED_TRACE(except);
        Item* old = middle->item.Get();
        // After GenerateColor the raw pointer leads to a destroyed piece; only the handle may
        // still be asked.
        Handle<Item> oldHandle(old);
        Item* piece = old->GenerateColor(except);
        EXPECT_FALSE(oldHandle); // gone at once
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(middle->item.Get(), piece);
        // Candidates: in play, not `except`, not red, blue or green; the piece below does not count.
        if (except == 3) {
            EXPECT_EQ(piece->type, I::COOKIE_6);
        } else {
            EXPECT_TRUE(piece->type == I::COOKIE_3 || piece->type == I::COOKIE_6);
        }
        EXPECT_EQ(piece->gameObject()->name, "Item");
        // The new piece replaces the old object under the node instead of joining it.
        EXPECT_EQ(Named(middle->gameObject(), "Item"), 1);
    }
}

TEST_F(Recolouring, WithoutCandidatesTheDrawGoesOverEveryColourInPlay) {
    json level = LevelJson(3, 3);
    level["properties"]["cookies"] = "1,1,1,0,1,0"; // blue, green, orange, red
    LayerData(level, "item_layer") = {0, kRed, 0, 0, kRandom, kGreen, 0, 0, 0};
    Build(level);
    Node* middle = At(1, 1);
    // The left neighbour becomes orange only now, whatever the build put there.
    At(1, 0)->GenerateItem(I::COOKIE_3);
    const std::vector<int> colors = loader->usingColors;
    ASSERT_EQ(colors, (std::vector<int>{1, 2, 3, 5}));
    // Red above, orange left, green right, blue excluded: no candidate is left. A draw of the excluded
    // colour itself moves on to the next colour in play (green), never to one out of play.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // The draw is foretold by making it here first and then seeding again with the same
        // number. This holds as long as GenerateColor's first random call is this same draw over
        // the colours in play; another call before it would shift the result.
        Random::Seed(seed);
        int expected = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        Random::Seed(seed);
        Item* piece = middle->item->GenerateColor(1);
        // Index 0 draws blue, the excluded colour, and becomes green, the next in the list. Index
        // 3 draws red, which stays although red lies above: in this fallback the neighbours no
        // longer count.
        if (expected == 1) expected = 2;
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->color, expected) << seed;
        EXPECT_EQ(piece->type, ItemKind::PlainCookie(expected)) << seed;
    }
}

// --- levels the board refuses, and the debug level

TEST_F(BoardGeneration, AnUnplayableLevelIsRefusedAndSaysWhy) {
    loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    Frames(1);
    loader->level = 4;
    json level = LevelJson();
    // Makes the level unplayable by taking away a property the loader requires.
    level["properties"].erase("moves");
    {
        // Takes the loader's own messages. Its scope ends before the next capture begins, so what
        // that one holds was logged from the board's creation on.
        LogCapture quiet;
        loader->LoadLevelText(level.dump(), "Levels/Level_50/4");
    }
    LogCapture log;
    board = GameObject::Create("Board")->AddComponent<Board>();
    Frames(1);
    // A refused level leaves no partly built board behind.
    EXPECT_TRUE(board->nodes.empty());
    EXPECT_EQ(board->gameObject()->ChildCount(), 0);
    // The text joins the loader's level number, the source name given to LoadLevelText and the
    // loader's error.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[Board] level 4 cannot start: Levels/Level_50/4: property \"moves\": is missing"));
}

TEST_F(BoardGeneration, WithLevelZeroTheBoardPlaysTheDebugLevelWithEveryKind) {
    // The debug level is read from the game's own assets, so this test depends on their contents.
    Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    loader->level = 0;
    board = GameObject::Create("Board")->AddComponent<Board>();
    // Both hold before any frame has run: the board switches level 0 to 999 while it is being
    // added, which is why the loader must exist and carry its number first.
    EXPECT_EQ(loader->level, 999);
    EXPECT_NE(board->flyPrefab, nullptr);
    Frames(1);
    ASSERT_EQ(board->nodes.size(), static_cast<size_t>(loader->row * loader->column));
    std::set<int> kinds;
    // One flag for each layer type, set once any cell has it; the test asks only that each occurs
    // somewhere.
    bool layer[5] = {};
    for (auto& n : board->nodes) {
        if (n->item) kinds.insert(static_cast<int>(n->item->type));
        layer[0] |= bool(n->grass);
        layer[1] |= bool(n->waffle);
        layer[2] |= bool(n->freeze);
        layer[3] |= bool(n->cage);
        layer[4] |= bool(n->fence);
    }
    // The kinds are checked by number, so a kind added within this range, or a renumbering of the
    // enum, needs a matching piece in the debug level.
    for (int k = 2; k <= 79; ++k) {
        if (k == 28 || k == 41) continue; // placeholders become real kinds
        EXPECT_TRUE(kinds.count(k)) << "no piece of kind " << k;
    }
    for (bool l : layer)
        EXPECT_TRUE(l);
}

} // namespace
