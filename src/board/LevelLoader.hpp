#pragma once

#include "board/BoardTypes.hpp"
#include "board/LevelError.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Singleton.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The definition of the level being shown or played, read from its level file, and the weighted
// choice of cookie and gingerbread colours for the whole level. One for the whole application.
class LevelLoader : public PersistentSingleton<LevelLoader> {
public:
    static constexpr int kDebugLevel = 999;

    static LevelLoader* instance() { return Ins(); }

    int level = 1;
    int column = 0;
    int row = 0;
    int moves = 0;
    std::vector<TILE_TYPE> tileLayerData;
    std::vector<Grass_TYPE> grassLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<FREEZE_TYPE> freezeLayerData;
    std::vector<CAGE_TYPE> cageLayerData;
    std::vector<FENCE_TYPE> fenceLayerData;

private:
    std::map<std::string, std::string> names; // local tile id -> tile name

public:
    std::vector<ITEM_TYPE> usingCookies;
    std::vector<ITEM_TYPE> boxUsingCookies;
    std::vector<int> usingColors;
    std::vector<int> cookieWeight;
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;
    int maxPest = 0;
    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;
    int cake = 0;

    // Reads a file the level names relative to its own folder (an external tileset).
    using BesideReader = std::function<std::optional<std::string>(std::string_view relative)>;
    enum class Mode {
        Play,     // stop at the first problem and log it
        CheckAll, // go on past problems to find them all, log nothing (the level tool)
    };

    void Awake() override;
    void Start() override;

    // Loads the level `level` names from its bundle; a debug load plays level 999.
    void LoadLevel(bool debug);
    // Empties every list; zeroes the spawn limits, the targets and the collectible and marshmallow
    // settings. The size, moves and star scores stay until the next load overwrites them.
    void Clear();
    // Loads a level from its text; false when it has problems (then it is not playable).
    bool LoadLevelText(std::string_view text, std::string_view file, const BesideReader& beside = {},
                       Mode mode = Mode::Play);

    // A level that loaded without a problem; the board starts nothing else.
    bool IsPlayable() const { return errors_.empty() && loaded_; }
    const std::vector<LevelError>& Errors() const { return errors_; }
    // Oddities that do not stop play (a tile name that means nothing on its layer, unordered stars).
    const std::vector<LevelError>& Warnings() const { return warnings_; }
    // The file the current definition came from.
    const std::string& File() const { return file_; }

    // A layer value (a global tile id, 0 for an empty cell) as the layer's kind; NONE when the id or
    // its name is unknown.
    TILE_TYPE DataToTileType(int64_t key) const;
    WAFFLE_TYPE DataToWaffleType(int64_t key) const;
    ITEM_TYPE DataToItemType(int64_t key) const;
    CAGE_TYPE DataToCageType(int64_t key) const;
    Grass_TYPE DataToGrassType(int64_t key) const;
    FREEZE_TYPE DataToFreezeType(int64_t key) const;
    FENCE_TYPE DataToFenceType(int64_t key) const;
    static TARGET_TYPE DataToTargetType(int data);
    // Tile name of a layer value; nothing for 0 and for ids the tileset does not have.
    std::optional<std::string> TileName(int64_t key) const;

    // Weighted choices over the level's colours: the only source of random cookie colours on the board.
    ITEM_TYPE RandomCookie() const;
    int RandomColor() const;
    ITEM_TYPE RandomGingerbread() const;

private:
    friend class LevelFileReader;

    // The player's highest opened level; 1 when there is no player data.
    static int PlayerOpenedLevel();

    std::vector<LevelError> errors_;
    std::vector<LevelError> warnings_;
    std::string file_;
    int firstGid_ = 1;
    bool loaded_ = false;
    ScopedConnection currentAnswer_;
    ScopedConnection chosenListener_;
};

} // namespace cw
