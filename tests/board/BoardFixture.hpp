#pragma once

#include "LevelFixture.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"
#include "play/PlayBoardScreen.hpp"
#include "progress/Configure.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw::test {

// Global ids of tiles this fixture adds to the shared fixture tileset.
enum ExtraGid : int { kFenceBottom = 100, kChocolate1, kFenceRight };

// A piece kind by its letter in the board pictures of the move-loop tests:
//   b g o p r y   plain blue, green, orange, purple, red, yellow cookie
//   = | * X       red row, column, bomb and X breaker
//   W M C K n     rainbow, marshmallow, one-layer chocolate, collectible 12, red gingerbread
inline ITEM_TYPE KindOf(char c) {
    switch (c) {
    case 'b':
        return ITEM_TYPE::COOKIE_1;
    case 'g':
        return ITEM_TYPE::COOKIE_2;
    case 'o':
        return ITEM_TYPE::COOKIE_3;
    case 'p':
        return ITEM_TYPE::COOKIE_4;
    case 'r':
        return ITEM_TYPE::COOKIE_5;
    case 'y':
        return ITEM_TYPE::COOKIE_6;
    case '=':
        return ITEM_TYPE::COOKIE_5_ROW_BREAKER;
    case '|':
        return ITEM_TYPE::COOKIE_5_COLUMN_BREAKER;
    case '*':
        return ITEM_TYPE::COOKIE_5_BOMB_BREAKER;
    case 'X':
        return ITEM_TYPE::COOKIE_5_X_BREAKER;
    case 'W':
        return ITEM_TYPE::COOKIE_RAINBOW;
    case 'M':
        return ITEM_TYPE::MARSHMALLOW;
    case 'C':
        return ITEM_TYPE::CHOCOLATE_1_LAYER;
    case 'K':
        return ITEM_TYPE::COLLECTIBLE_12;
    case 'n':
        return ITEM_TYPE::GINGERBREAD_5;
    default:
        return ITEM_TYPE::NONE;
    }
}

// A board built from a picture, one string per row: '#' a cell without tile, 'v' a pass-through
// cell, '_' an empty playable cell, any piece letter that piece on a light tile. The level keeps
// every piece random, as the game's levels do; the picture is painted over the generated board.
class BoardTest : public AppTest {
protected:
    static nlohmann::json LevelOf(const std::vector<std::string>& picture) {
        const int rows = static_cast<int>(picture.size());
        const int columns = static_cast<int>(picture.front().size());
        nlohmann::json level = LevelJson(columns, rows);
        auto& tiles = level["tilesets"][0]["tiles"];
        tiles[std::to_string(kFenceBottom - 1)] = {{"image", "tiles/fence_bottom.png"}};
        tiles[std::to_string(kChocolate1 - 1)] = {{"image", "tiles/chocolate_1.png"}};
        tiles[std::to_string(kFenceRight - 1)] = {{"image", "tiles/fence_right.png"}};
        level["properties"]["cookies"] = "1,1,1,1,1,1";
        auto& tileData = LayerData(level, "tile_layer");
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                const char c = picture[size_t(i)][size_t(j)];
                tileData[size_t(j + i * columns)] = c == '#' ? kNoneTile : c == 'v' ? kPass : kLight;
            }
        return level;
    }

    // Builds the level and lets the board start; `picture` is then painted when given.
    Board* Build(const nlohmann::json& level, const std::vector<std::string>& picture = {}) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>()->orthographicSize = 8;
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        configure->swapTime = 0.2f;
        configure->dropTime = 0.1f;
        configure->destroyTime = 0.2f;
        configure->checkSwap = true;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        EXPECT_TRUE(loader->LoadLevelText(level.dump(), "fixture"))
            << (loader->Errors().empty() ? "" : loader->Errors().front().Text());
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->gameObject()->AddComponent<PlayBoardScreen>();
        Frames(1);
        // The opening shows the targets first; the tests play from the first swap on.
        for (int k = 0; k < 200 && board->state == GAME_STATE::OPENING_POPUP; ++k) Frames(1);
        if (!picture.empty()) Paint(picture);
        return board;
    }
    Board* Make(const std::vector<std::string>& picture) { return Build(LevelOf(picture), picture); }

    // Replaces every piece by the one the picture names ('_' and the tile letters leave the cell empty).
    void Paint(const std::vector<std::string>& picture) {
        for (int i = 0; i < static_cast<int>(picture.size()); ++i)
            for (int j = 0; j < static_cast<int>(picture[size_t(i)].size()); ++j)
                Put(i, j, picture[size_t(i)][size_t(j)]);
    }
    Item* Put(int i, int j, char c) {
        Node* node = At(i, j);
        if (node->item) world().DestroyImmediate(node->item->gameObject());
        node->item.Reset();
        const ITEM_TYPE kind = KindOf(c);
        return kind == ITEM_TYPE::NONE || !node->CanStoreItem() ? nullptr : node->InstantiateItem(kind);
    }

    // The board as a picture, in the letters of KindOf ('_' for an empty cell, '?' for other kinds).
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int i = 0; i < board->Rows(); ++i) {
            std::string row;
            for (int j = 0; j < board->Columns(); ++j) {
                const Node* node = At(i, j);
                if (!node->CanGoThrough()) {
                    row += '#';
                    continue;
                }
                if (!node->CanStoreItem()) {
                    row += 'v';
                    continue;
                }
                char letter = node->item ? '?' : '_';
                for (char c : std::string("bgopry=|*XWMCKn"))
                    if (node->item && node->item->type == KindOf(c)) letter = c;
                row += letter;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Everything goes, so a table's next case builds on an empty world.
    void Restart() {
        world().DestroyAll();
        Frames(1);
    }

    Node* At(int i, int j) { return board->GetNode(i, j); }
    Item* PieceAt(int i, int j) { return At(i, j)->item.Get(); }

    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    Board* board = nullptr;
};

} // namespace cw::test
