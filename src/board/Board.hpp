#pragma once

#include "board/BoardScreen.hpp"
#include "board/BoardTypes.hpp"
#include "board/MatchList.hpp"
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
class Image;
class PopupOpener;
class Waffle;

// The play scene's board: the grid of nodes built from the level definition, its geometry, and the
// state every board Part shares. Cell (i, j) is row i from the top and column j from the left; its
// order number is j + i * column, the index of the level's layer lists and of `nodes`.
class Board : public SceneSingleton<Board> {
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
    // --- the screen that shows the board (none: nothing is shown)
    BoardScreen& Screen() const;
    // Set by the screen for as long as it lives; null for none.
    void SetScreen(BoardScreen* screen) { screen_ = screen; }

private:
    BoardScreen* screen_ = nullptr;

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
    // Waiting for a swap with nothing moving, falling, flying or resolving.
    bool Settled() const {
        return state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && destroyingItems == 0 &&
               droppingItems == 0 && flyingItems == 0 && matching == 0;
    }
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
    // Prepares the attempt: best results so far, moves and targets, the grid without ready-made lines.
    void Start() override;

    // --- destruction: the resolution sequence, blast areas, rainbow sweeps, neighbour damage
    // Starts the resolution sequence: clear every line, let the board fall, repeat, end the turn.
    void FindMatches();
    Sequence DestroyMatches();
    // Waves of one resolution after which a board that keeps lining up (a level of one or two
    // colours) is recoloured and handed back to the player instead of cascading for ever.
    static constexpr int kMaxCascadeWaves = 50;
    // Blast areas, each in its fixed order; cells without a piece are left out.
    std::vector<Item*> ItemAround(const Node* node) const;
    std::vector<Item*> XCrossItems(const Node* node) const;
    std::vector<Item*> ColumnItems(int column) const;
    std::vector<Item*> RowItems(int row) const;
    // Two rainbows swapped: the whole board, column by column.
    void DoubleRainbowDestroy(bool orignalHasGrass);
    Sequence DestroyWholeBoard(bool orignalHasGrass);
    // Detonates the pieces a rainbow turned into specials, one at a time, falling after each.
    void DestroyChangingList(bool orignalHasGrass);
    Sequence StartDestroyChangingList(bool orignalHasGrass);
    // Destroys the pieces queued in sameColorList one every 0.1 s.
    void DestroySameColorList(bool orignalHasGrass);
    Sequence StartDestroySameColorList(bool orignalHasGrass);
    void DestroyNeighborItems(Item* item);
    // Hits the blockers and freezes beside a piece whose destruction starts.
    void DestroyNeighborSpecialItem(Item* item);
    // Whether the piece on that cell is a blocker that `orignal`'s destruction damages.
    bool CheckIsNeiborItem(const Node* nerborNode, const Item* orignal) const;

    // --- the board's turn and the level flow, called at the end of a move; empty until those
    // features are built (see BoardTurnPlaceholders.cpp)
    bool MoveGingerbread();
    bool GenerateGingerbread();
    bool DoPestEatAction();
    bool GeneratePest();
    void GeneratePollution();
    void AddToMagicBoxList(Item* magicBox);
    void GenearteSomeSameColorCookie();
    bool CollectCollectible();
    void PreWinAutoPlay();
    void ShowWinPopup();
    void SaveLevelInfo();
    void vipFree5();
    void ShowInspiringPopup();
    void AddMosesItemDestory(Node* ItemNode);
    bool IsVipMember() const;
    void OpenLosePopup();
    bool IsTutorialActive() const;
    void ShowTutorial();

    // --- board elements: collectibles, marshmallow, gingerbread, pests, pollution, magic boxes
    // The kind of collectible number n (1 ... 20); NONE for any other number.
    static ITEM_TYPE ColorToCollectible(int n);
    // Collectibles on the board: every one for `color` 0, else those of that number.
    int CollectibleOnBoard(int color) const;
    int MarshmallowOnBoard() const;
    bool IsGingerbreadTarget() const;
    // In node order, so the top rows come first.
    std::vector<Item*> GingerbreadOnBoard() const;
    // The piece a gingerbread on `node` would climb past: the movable piece of the next real cell
    // above (holes skipped); else the piece of the cell just under that one, which is the
    // gingerbread itself when nothing was skipped and nothing after holes; nothing past the top.
    Item* GetUpperItem(const Node* node) const;
    std::vector<Item*> GetPestOnBoard() const;
    // Pieces a pest may eat: rainbows, cookies and breakers that are neither caged nor frozen.
    std::vector<Item*> GetCanEatItemOnBoardOnBoard() const;
    // A pest has landed on `item`, which stood on `itemNode` when the pest chose it.
    void OnCompletePestMove(Handle<Item> item, Handle<Item> pest, Handle<Node> itemNode);
    std::vector<Item*> GetPollutionOnBoard() const;
    // The edible neighbours of every pollution, each once, in the order found.
    std::vector<Item*> GetPollutionNeiBorItemOnBoard() const;
    std::vector<Item*> GetCanExchangeOnBoard() const;
    // A cookie thrown by a box has reached `candidate`, which becomes a piece of `kind`.
    void OnCompleteCookieMove(Handle<Item> cookie, Handle<Item> candidate, ITEM_TYPE kind);

private:
    // Some slot has type `kind`; the sum of the remaining counts of those slots.
    bool HasTarget(TARGET_TYPE kind) const;
    int TargetLeftOf(TARGET_TYPE kind) const;
    // Throws one cookie of `kind` from the box on `box` at `candidate`.
    void ReleaseBoxCookie(Node* box, Item* candidate, ITEM_TYPE kind);

    // Waits in 0.1 s steps until the counter is 0, then for the end of the frame.
    Sequence WaitUntilZero(const int* counter);
    // The end of the outermost run: the board's turn or the level's end, then the board's release.
    Sequence EndOfTurn();

public:
    // --- level flow: the opening, the bonus sequence, the result (BoardLevelFlow.cpp, BoardBonus.cpp)
    // The reward picture of five extra moves on a fly-item.
    static constexpr int kFiveMovesPicture = 5;
    Handle<PopupOpener> targetPopup;
    Handle<PopupOpener> completedPopup;
    Handle<PopupOpener> winPopup;
    Handle<PopupOpener> losePopup;
    Handle<PopupOpener> finalLosePopup;
    Handle<PopupOpener> plus5MovesPopup;
    Handle<PopupOpener> amazingPopup;
    Handle<PopupOpener> excellentPopup;
    Handle<PopupOpener> greatPopup;

    // Shows the targets, flies their icons to the display and lets play begin.
    void StartTargetPopup();
    Sequence TargetPopup();
    // A world copy of a popup's target icon, to fly to the display.
    GameObject* getFlyItem(const Image* icon);
    // The banner of the five-moves pre-level booster.
    Sequence Plus5MovesPopup();
    // Up to `number` distinct plain cookies, picked at random.
    std::vector<Item*> GetRandomItems(int number) const;
    // Every rainbow and breaker on the board, in the order of the piece list.
    std::vector<Item*> GetAllSpecialItems() const;
    // After extra moves were given (VIP bonus, a continue): the board takes swaps again.
    void ResumePlay();
    Sequence Add_5MovesItemDestory(Vector3 piecePosition);
    Sequence InspiringPopup(Handle<PopupOpener> popupOpener, int encouraging);
    // The bonus sequence is still turning left-over moves into fireworks.
    bool BonusRunning() const;
    static void BindLevelFlow(FieldBinder& b, Board& board);

private:
    SequenceHandle bonus_;
    Sequence PreWinAutoPlaySequence();
    // One bonus star from the moves text to `cookie` on its bowed path.
    Sequence FlyStar(Handle<Item> cookie);
    Sequence VipFree5Sequence();

public:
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

    // --- boosters (BoardBoosters.cpp)
    // The armed booster's turn with the piece under a touch; a piece it cannot take leaves it armed.
    void DestroyBoosterItems(Item* boosterItem);
    void DestroySingleBooster(Item* item);
    // The row / column of the piece, after a sweep across the board.
    Sequence DestroyRowBooster(Handle<Item> item);
    Sequence DestroyColumnBooster(Handle<Item> item);
    Sequence DestroyRainbowBooster(Handle<Item> item);
    // The first touch picks a piece, the same piece again drops it, another piece trades places with it.
    Sequence DestroyOvenBooster(Handle<Item> item);
    // Disarms the used booster and takes it from the inventory, through the panel when there is one.
    void BoosterComplete();
    // The pre-level boosters chosen in the level popup: extra moves, a rainbow piece, a bomb breaker.
    void SetBeginBooster();

    // --- hints and dead boards (BoardHints.cpp)
    // The banner that tells the player no move is left.
    Handle<PopupOpener> noMatchesPopup;
    // Recolourings of a dead board before the attempt is lost.
    static constexpr int kMaxRegenerations = 5;

    void Hint();
    // Finds a hint and shows it, or slides a dead board out, recolours it and slides it back.
    Sequence CheckHint();
    // After `hintDelay` of idleness wobbles the hint, then checks again.
    Sequence ShowHint();
    void HideHint();
    void OnCompleteShowHint(Item* item);
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    void CheckHintNode(Node* node, int color, bool needMove);
    bool FenceInTwoItems(SWAP_DIRECTION direction, Node* orignal, Node* target) const;
    static std::vector<int>& Shuffle(std::vector<int>& list);
    void NoMoveRegenerate();
    // The dead board's hand-over to the final lose popup.
    Sequence showFinalLose();
    // --- move loop: the per-frame state and touches, line search, falling and refill
    // Hands touches to the pieces while the board waits for a swap; leaves DESTROYING_ITEMS once
    // everything has settled.
    void Update() override;
    // Without a touch the frame only ends a resolution that has settled.
    bool Idle(const TimeState& next) const override;
    // Whether the player may swap now (touch or a remote's cursor).
    bool TakesSwaps() const;
    // A finger's press on cell (i, j) would reach the board: no tutorial overlay's button lies over
    // it. The remote's cursor obeys the same, so it plays nothing a finger could not.
    bool PressReaches(int i, int j);
    // The remote's OK on `piece`: an armed booster goes off on it. False when no booster is armed.
    bool CursorBooster(Item* piece);
    // The remote's cursor swaps `piece` with its neighbour in `direction` (screen, y down) as a drag
    // would; false when the board takes no swap now or a finger's press on the piece would not reach it.
    bool CursorSwap(Item& piece, Vector2 direction);
    // World position of cell (i, j).
    Vector3 CellPosition(int i, int j);
    // Every line of at least `matches` pieces, once as found from each of its pieces, in cell order.
    std::vector<MatchList> GetMatches(FIND_DIRECTION direction, int matches) const;
    // Whether GetMatches would find any line.
    bool HasMatches(FIND_DIRECTION direction, int matches) const;

private:
    // A cell as the board scan sees it: the piece that may join a line (none: the line stops here).
    struct LineCell {
        // A run of one colour along a row or column, by column or row number.
        struct Run {
            int begin = 0;
            int length = 0;
        };
        Item* piece = nullptr;
        int color = 0;
        Run row, column;
    };
    // The board scan reads every cell once into lineCells_ and walks that grid instead of searching
    // from each node; both buffers are kept between scans.
    mutable std::vector<LineCell> lineCells_;
    mutable std::vector<Item*> lineRun_;
    // False when the nodes do not form the level's grid: then each node searches on its own. Only
    // the runs along `direction` are recorded (NONE: both).
    bool TakeLineSnapshot(FIND_DIRECTION direction) const;
    // The line through the cell of `order` as Node::FindMatches finds it, from lineCells_.
    void LineThrough(size_t order, FIND_DIRECTION direction, int matches, std::vector<Item*>& run) const;

public:
    // Recolours the level's random cookies until the new board holds no line.
    void GenerateNoMatches();
    // Marks made while a line is resolved: four in a line, five or more, and crossing lines.
    void SetColRowBreakerCombine(const MatchList& combine);
    void SetRainbowCombine(const MatchList& combine);
    void SetBombBreakerOrXBreakerCombine(const std::vector<MatchList>& lists);
    // Settles every piece into its new cell at once, refills, and starts the falls.
    void Drop();
    void SetDropTargets();
    // A new piece in every empty cell open to the top; `pos` non-zero stacks them above it.
    void GenerateNewItems(bool IsDrop, Vector3 pos);
    void Move();
    void DropItems();
    // Which collectibles a refill in row 0 may bring; empty for none. Whether a refill may bring a
    // marshmallow. Both answer "none" until the collectible and marshmallow rules are built.
    std::vector<ITEM_TYPE> CheckGenerateCollectible();
    bool CheckGenerateMarshmallow();

private:
    Handle<GameObject> noMatchesBanner;
    bool HasCollectibleTarget() const;
    // The hint searches in their order: rainbow, two breakers, three of a colour.
    bool FindAnyHint();
    // Waits, checking every 0.1 s, for the board to take swaps again.
    Sequence WaitUntilSwappable();
    // Pattern 13: a gap in the middle of a line, filled from one side.
    bool MiddleGapHint(Node* o, int color);
    // The colour search reads each cell once: its node, and what CheckHintNode asks of its piece.
    struct HintCell {
        Node* node = nullptr;
        int color = 0;
        bool matchable = false;
        bool movable = false;
    };
    // Cells around the grid that hold nothing, as far as a pattern reaches past the edge.
    static constexpr int kHintBorder = 2;
    std::vector<HintCell> hintCells_;
    void TakeHintSnapshot();
    // Cell (r, c) of the snapshot; up to kHintBorder outside the grid reads as an empty cell.
    const HintCell& HintCellAt(int r, int c) const;
    // The piece the current press began on, so a release anywhere ends its drag.
    Handle<Item> _pressedItem;
    // Everything of a resolution has come to rest: the board takes swaps again.
    bool ResolutionSettled() const;
    // A new move of the player's starts: the board's own turn is not yet decided.
    void BeginPlayerMove();
};

} // namespace cw
