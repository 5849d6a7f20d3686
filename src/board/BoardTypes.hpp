#pragma once

#include "foundations/BoosterType.hpp"

#include <cstdint>

namespace cw {

// The board's vocabulary. The numbers are part of the meaning: kind tests are range tests over them,
// and level files and saved data carry them.

// Kind of a piece. For colour c = 1..6: plain cookie 4c-1, column breaker 4c, row breaker 4c+1, bomb
// breaker 4c+2, gingerbread 28+c, rock candy 41+c, X breaker 47+c.
enum class ITEM_TYPE : int32_t {
    NONE = 0,
    COOKIE_RAMDOM = 1,
    COOKIE_RAINBOW = 2,
    COOKIE_1 = 3,
    COOKIE_1_COLUMN_BREAKER = 4,
    COOKIE_1_ROW_BREAKER = 5,
    COOKIE_1_BOMB_BREAKER = 6,
    COOKIE_2 = 7,
    COOKIE_2_COLUMN_BREAKER = 8,
    COOKIE_2_ROW_BREAKER = 9,
    COOKIE_2_BOMB_BREAKER = 10,
    COOKIE_3 = 11,
    COOKIE_3_COLUMN_BREAKER = 12,
    COOKIE_3_ROW_BREAKER = 13,
    COOKIE_3_BOMB_BREAKER = 14,
    COOKIE_4 = 15,
    COOKIE_4_COLUMN_BREAKER = 16,
    COOKIE_4_ROW_BREAKER = 17,
    COOKIE_4_BOMB_BREAKER = 18,
    COOKIE_5 = 19,
    COOKIE_5_COLUMN_BREAKER = 20,
    COOKIE_5_ROW_BREAKER = 21,
    COOKIE_5_BOMB_BREAKER = 22,
    COOKIE_6 = 23,
    COOKIE_6_COLUMN_BREAKER = 24,
    COOKIE_6_ROW_BREAKER = 25,
    COOKIE_6_BOMB_BREAKER = 26,
    MARSHMALLOW = 27,
    GINGERBREAD_RANDOM = 28,
    GINGERBREAD_1 = 29,
    GINGERBREAD_2 = 30,
    GINGERBREAD_3 = 31,
    GINGERBREAD_4 = 32,
    GINGERBREAD_5 = 33,
    GINGERBREAD_6 = 34,
    CHOCOLATE_1_LAYER = 35,
    CHOCOLATE_2_LAYER = 36,
    CHOCOLATE_3_LAYER = 37,
    CHOCOLATE_4_LAYER = 38,
    CHOCOLATE_5_LAYER = 39,
    CHOCOLATE_6_LAYER = 40,
    ROCK_CANDY_RANDOM = 41,
    ROCK_CANDY_1 = 42,
    ROCK_CANDY_2 = 43,
    ROCK_CANDY_3 = 44,
    ROCK_CANDY_4 = 45,
    ROCK_CANDY_5 = 46,
    ROCK_CANDY_6 = 47,
    COOKIE_1_X_BREAKER = 48,
    COOKIE_2_X_BREAKER = 49,
    COOKIE_3_X_BREAKER = 50,
    COOKIE_4_X_BREAKER = 51,
    COOKIE_5_X_BREAKER = 52,
    COOKIE_6_X_BREAKER = 53,
    COLLECTIBLE_1 = 54,
    COLLECTIBLE_2 = 55,
    COLLECTIBLE_3 = 56,
    COLLECTIBLE_4 = 57,
    COLLECTIBLE_5 = 58,
    COLLECTIBLE_6 = 59,
    COLLECTIBLE_7 = 60,
    COLLECTIBLE_8 = 61,
    COLLECTIBLE_9 = 62,
    COLLECTIBLE_10 = 63,
    COLLECTIBLE_11 = 64,
    COLLECTIBLE_12 = 65,
    COLLECTIBLE_13 = 66,
    COLLECTIBLE_14 = 67,
    COLLECTIBLE_15 = 68,
    COLLECTIBLE_16 = 69,
    COLLECTIBLE_17 = 70,
    COLLECTIBLE_18 = 71,
    COLLECTIBLE_19 = 72,
    COLLECTIBLE_20 = 73,
    Pest = 74,
    Pollution = 75,
    MagicBox_1 = 76,
    MagicBox_2 = 77,
    MagicBox_3 = 78,
    Add_5Moves = 79,
};

// Colour numbers of cookies and of everything coloured like them; 0 is colourless.
enum class ItemColor : int32_t { Blue = 1, Green = 2, Orange = 3, Purple = 4, Red = 5, Yellow = 6 };

enum class TILE_TYPE : int32_t { NONE = 0, PASS_THROUGH = 1, LIGHT_TILE = 2, DARD_TILE = 3 };

// Layer kinds: the number is the strength left; the layer goes after stage 1.
enum class WAFFLE_TYPE : int32_t { NONE = 0, WAFFLE_1 = 1, WAFFLE_2 = 2, WAFFLE_3 = 3 };
enum class FREEZE_TYPE : int32_t { NONE = 0, FREEZE_1 = 1, FREEZE_2 = 2, FREEZE_3 = 3 };
enum class Grass_TYPE : int32_t { NONE = 0, Grass = 1 };
enum class CAGE_TYPE : int32_t { NONE = 0, CAGE_1 = 1 };
// The side of its cell on which a fence stands.
enum class FENCE_TYPE : int32_t { NONE = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
enum class Chocolate_TYPE : int32_t {
    NONE = 0,
    CHOCOLATE_1 = 1,
    CHOCOLATE_2 = 2,
    CHOCOLATE_3 = 3,
    CHOCOLATE_4 = 4,
    CHOCOLATE_5 = 5,
    CHOCOLATE_6 = 6,
};
enum class MagicBox_TYPE : int32_t { NONE = 0, MagicBox_1 = 1, MagicBox_2 = 2, MagicBox_3 = 3 };
enum class GINGERBREAD_TYPE : int32_t {
    GINGERBREAD_RANDOM = 0,
    GINGERBREAD_1 = 1,
    GINGERBREAD_2 = 2,
    GINGERBREAD_3 = 3,
    GINGERBREAD_4 = 4,
    GINGERBREAD_5 = 5,
    GINGERBREAD_6 = 6,
};

enum class SWAP_DIRECTION : int32_t { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };
// ROW searches left and right along the row, COLUMN up and down the column.
enum class FIND_DIRECTION : int32_t { NONE = 0, ROW = 1, COLUMN = 2 };
// Explosion override that combinations set on a piece; NONE means no explosion of its own.
enum class BREAKER_EFFECT : int32_t {
    NORMAL = 0,
    BIG_ROW_BREAKER = 1,
    BIG_COLUMN_BREAKER = 2,
    CROSS = 3,
    CROSS_X_BREAKER = 4,
    BOMB_X_BREAKER = 5,
    NONE = 6,
};

enum class TARGET_TYPE : int32_t {
    NONE = 0,
    SCORE = 1,
    COOKIE = 2,
    MARSHMALLOW = 3,
    WAFFLE = 4,
    COLLECTIBLE = 5,
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    CAGE = 9,
    RAINBOW = 10,
    GINGERBREAD = 11,
    CHOCOLATE = 12,
    ROCK_CANDY = 13,
    Grass = 14,
    Pollution = 15,
};

enum class GAME_STATE : int32_t {
    PREPARING_LEVEL = 0,
    WAITING_USER_SWAP = 1,
    PRE_WIN_AUTO_PLAYING = 2,
    OPENING_POPUP = 3,
    NO_MATCHES_REGENERATING = 4,
    DESTROYING_ITEMS = 5,
};

} // namespace cw
