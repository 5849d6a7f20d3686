#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace cw {

class Cage;
class FieldBinder;
class Grass;
class Item;
class LevelLoader;
class Node;
class UITarget;
class UITop;
class Waffle;

// The play scene's board: the grid of nodes built from the level definition, its geometry, and the
// state every board Part shares. Cell (i, j) is row i from the top and column j from the left; its
// order number is j + i * column, the index of the level's layer lists and of `nodes`.
class Board : public Singleton<Board> {
public:
    static constexpr float kNodeSize = 0.96f;

    std::vector<Handle<Node>> nodes;
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool lockSwap = false;
    int moveLeft = 0;
    int dropTime = 0;
    int score = 0;
    int oldScore = 0;
    int star = 0;
    int oldStar = 0;
    int target1Left = 0;
    int target2Left = 0;
    int target3Left = 0;
    int target4Left = 0;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    std::vector<Handle<Item>> boosterItems;
    Handle<Item> ovenTouchItem;
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;
    bool movingGingerbread = false;
    bool generatingGingerbread = false;
    bool pestEatingCooking = false;
    bool generatingPest = false;
    bool skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    int skipGingerbreadCount = 0;
    std::vector<Handle<Item>> changingList;
    std::vector<Handle<Item>> sameColorList;
    Handle<Item> touchedItem;
    Handle<Item> swappedItem;
    Handle<GameObject> target1;
    Handle<GameObject> target2;
    Handle<GameObject> target3;
    Handle<GameObject> target4;
    Handle<cw::UITarget> UITarget;
    Handle<cw::UITop> UITop;
    // The level pop-up openers join here with the level flow.
    int checkHintCall = 0;
    int showHintCall = 0;
    std::vector<Handle<Item>> hintItems;

private:
    Vector3 firstNodePosition;
    bool _vipFree5 = false;

public:
    bool isPlayTween = false;
    const nlohmann::ordered_json* flyPrefab = nullptr;
    bool isPollutionExploreThisTime = false;

private:
    std::vector<Handle<Node>> magicBoxList;
    Handle<GameObject> tempStar;

public:
    // --- targets and score
    // Counts a piece whose destruction starts toward the first open slot of its kind, and flies its
    // icon there.
    void CollectItem(Item* item);
    // One unit of a Grass, WAFFLE or CAGE target: grass laid, a waffle level or a cage broken.
    void CollectGrass(Grass* grass);
    void CollectWaffle(Waffle* waffle);
    void CollectCage(Cage* cage);
    // Takes one unit off the first open slot of `kind` (of `color` for COOKIE and COLLECTIBLE);
    // the slot number, or 0 when no slot is open for it.
    int CountTarget(TARGET_TYPE kind, int color);
    // Flies `item` on fixed steps to the display icon of slot `order`; on landing the panel counts
    // down when `isUpdateAmount`. The icon is destroyed when it lands.
    Sequence CollectItemAnim(Handle<GameObject> item, int order, bool isUpdateAmount);
    bool IsLevelCompleted() const;
    // Stars earned by `score` against the level's thresholds.
    void SetStars();
    // Scores a piece whose destruction completes, times the cascade depth, with its pop-up.
    void AddItemScore(Item* item);
    // What the scene wires: the display's target icons and panels.
    static void Bind(FieldBinder& b, Board& board);

private:
    // Remaining count of slot 1 ... 4.
    int& TargetLeft(int order);
    // Counts one unit of `kind` and, when a slot took it, flies a copy of the template's picture
    // from `from`.
    void CollectUnit(TARGET_TYPE kind, int color, const GameObject* from, const char* iconName,
                     const std::string& spriteTemplate, float scale);

public:
    void Awake() override;
    // Until the level flow's start sequence exists, the board builds its level as it starts.
    void Start() override;

    // --- geometry
    int NodeOrder(int i, int j) const { return j + i * Columns(); }
    Node* GetNode(int row, int column) const;
    static float NodeSize() { return kNodeSize; }
    Vector3 CalculateFirstNodePosition() const;
    // Local position of cell (i, j) under the board: the grid is centred on the board's origin.
    Vector3 NodeLocalPosition(int i, int j);
    // World position of the first piece found walking down the column from (i, j); zero when none.
    Vector3 ColumnFirstItemPosition(int i, int j) const;
    // The piece of every node in order; empty entries for nodes without one.
    std::vector<Item*> GetListItems() const;
    int Rows() const;
    int Columns() const;

    // --- generation
    // False, with the reason logged, when the loaded level is not playable.
    bool CanStartLevel() const;
    void GenerateBoard();
    // The marker at the top of a column of pass-through cells.
    void GeneratePassThroughEffect(Node* node);
    // The exit boxes of collectibles, under the bottom cells of marked columns and under marked cells.
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();

private:
    bool HasCollectibleTarget() const;
};

} // namespace cw
