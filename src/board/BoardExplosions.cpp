// What destroying a piece sets off: its explosion, the area it clears, the rainbow sweeps, and the
// damage done to the blockers beside it.
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/Freeze.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"

#include <cstdlib>

namespace cw {

namespace {

// Effects are drawn in front of the pieces.
constexpr float kEffectDepth = -12.f;
// How long a stripe animation stays.
constexpr double kStripeLife = 1.0;
constexpr const char* kCameraShake = "CameraShake";

// Destroying one piece can take others with it. Handles let the loops find out which pieces are
// gone, where raw pointers would dangle.
std::vector<Handle<Item>> Handles(const std::vector<Item*>& items) {
    std::vector<Handle<Item>> out;
    out.reserve(items.size());
    for (Item* item : items)
        out.emplace_back(item);
    return out;
}

} // namespace

// --- effects

void Item::ShowEffect(const std::string& path) const {
    Vector3 at = gameObject()->Position();
    at.z = kEffectDepth;
    EffectPool::Spawn(path, at);
}

void Item::ShowStripe(const std::string& path, float degrees) const {
    // A stripe is only seen, so nothing is made when effects are not shown; the clearing of the
    // area does not depend on it.
    if (!Presentation::EffectsShown()) return;
    GameObject* stripe = Templates::Instantiate(path);
    if (!stripe) return;
    Vector3 at = gameObject()->Position();
    at.z = kEffectDepth;
    stripe->SetPosition(at);
    stripe->SetLocalRotation(degrees);
    // Nobody keeps the stripe after this, so its removal is arranged here.
    stripe->GetWorld().Destroy(stripe, kStripeLife);
}

void Item::ShakeCamera() const {
    Camera* camera = Camera::Main();
    if (!camera) return;
    // A shake still running is finished first, so shakes that overlap cannot walk the camera away.
    Tweens::Kill(camera->gameObject(), kCameraShake, true);
    Tweens::ShakePosition(camera->gameObject(), 0.4f, Vector3(0.1f, 0.1f, 0)).SetId(kCameraShake);
}

// --- explosions

void Item::CookieExplosion() {
    ShowEffect(PrefabPath::CookieExplosion(color));
    PlayBoardSound(BoardSound::CookieCrush);
}

void Item::GingerbreadExplosion() {
    ShowEffect(PrefabPath::CookieExplosion(color));
    PlayBoardSound(BoardSound::GingerbreadExplode);
}

void Item::RockCandyExplosion() {
    ShowEffect(PrefabPath::CookieExplosion(color));
    PlayBoardSound(BoardSound::RockCandyExplode);
}

void Item::MarshmallowExplosion() {
    ShowEffect(PrefabPath::MarshmallowExplosion);
    PlayBoardSound(BoardSound::MarshmallowExplode);
}

void Item::ChocolateExplosion() {
    ShowEffect(PrefabPath::ChocolateExplosion);
    PlayBoardSound(BoardSound::ChocolateExplode);
}

void Item::CollectibleExplosion() {
    // Only its sound marks it.
    PlayBoardSound(BoardSound::CollectibleExplode);
}

void Item::RainbowExplosion() {
    ShowEffect(PrefabPath::RainbowEffect);
    PlayBoardSound(BoardSound::RainbowExplode);
}

void Item::ColumnBreakerExplosion() {
    ShowEffect(PrefabPath::Striped(color));
    ShowStripe(PrefabPath::StripeAnim(color), 0);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    // The -1 stands for the piece's own column, looked up in ColumnDestroy.
    ColumnDestroy(-1, false);
}

void Item::RowBreakerExplosion() {
    ShowEffect(PrefabPath::Striped(color));
    ShowStripe(PrefabPath::StripeAnim(color), 90);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    RowDestroy(-1, false);
}

void Item::BombBreakerExplosion() {
    ShowEffect(PrefabPath::Explosion(color));
    PlayBoardSound(BoardSound::BombExplode);
    BombBreakerDestroy();
}

void Item::XBreakerExplosion() {
    ShowEffect(PrefabPath::Striped(color));
    ShowStripe(PrefabPath::StripeAnim(color), 45);
    ShowStripe(PrefabPath::StripeAnim(color), -45);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    XBreakerDestroy();
}

void Item::BigColumnBreakerExplosion() {
    ShowStripe(PrefabPath::BigStripeAnim(color), 0);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    const int j = node ? node->j : 0;
    // Read once before the first sweep, because the sweeps also cover this piece's own cell.
    // Passing it on gives the neighbouring columns the same flag as the middle one.
    const bool grass = needGenreateGrass();
    for (int col : {j - 1, j, j + 1})
        ColumnDestroy(col, grass);
}

void Item::BigRowBreakerExplosion() {
    ShowStripe(PrefabPath::BigStripeAnim(color), 90);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    const int i = node ? node->i : 0;
    // Taken before the rows are cleared, for the same reason as in the column version.
    const bool grass = needGenreateGrass();
    for (int row : {i - 1, i, i + 1})
        RowDestroy(row, grass);
}

void Item::CrossBreakerExplosion() {
    ShowEffect(PrefabPath::Striped(color));
    ShowStripe(PrefabPath::StripeAnim(color), 0);
    ShowStripe(PrefabPath::StripeAnim(color), 90);
    PlayBoardSound(BoardSound::ColRowBreakerExplode);
    ColumnDestroy(-1, false);
    // The row's pieces are gathered only now, after the column has been swept, so the list
    // reflects what that sweep left in the cells.
    RowDestroy(-1, false);
}

void Item::CrossXBreakerExplosion() {
    // Brings the straight stripes, the sound and both straight sweeps; only the diagonals are
    // added here.
    CrossBreakerExplosion();
    ShowStripe(PrefabPath::StripeAnim(color), 45);
    ShowStripe(PrefabPath::StripeAnim(color), -45);
    XBreakerDestroy();
}

void Item::BombXBreakerExplosion() {
    ShowEffect(PrefabPath::Explosion(color));
    PlayBoardSound(BoardSound::BombExplode);
    // The square is cleared before the diagonals, and each gathers its own list of pieces, so the
    // second works on what is left in the cells.
    BombBreakerDestroy();
    ShowStripe(PrefabPath::StripeAnim(color), 45);
    ShowStripe(PrefabPath::StripeAnim(color), -45);
    XBreakerDestroy();
}

// --- areas

void Item::DestroyArea(const std::vector<Item*>& area, bool grassFlag, bool rainbowFlag) {
    // The grass flag goes to the pieces of the area itself, while the rainbow flag goes to the
    // pieces of the colour that a caught rainbow sweeps away.
    for (const Handle<Item>& h : Handles(area)) {
        Item* piece = h.Get();
        if (!piece) continue;
        // A rainbow already on its way out has done its work.
        if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && !piece->destroying) {
            // A rainbow caught in an area has no swap partner to give it a colour, so the level
            // supplies a random one. Without a level it is destroyed like any other piece.
            if (const LevelLoader* level = LevelLoader::instance())
                piece->DestroyItemsSameColor(level->RandomColor(), rainbowFlag);
        }
        // The handle is asked again, since the rainbow step above may have changed what is alive.
        if (Item* still = h.Get()) still->Destroy(false, grassFlag);
    }
}

void Item::ColumnDestroy(int col, bool BigDestoryZeroPointHasGrass) {
    Board* b = board.Get();
    if (!b) return;
    // Without a cell the column stays -1, and the search then finds no pieces.
    if (col == -1) col = node ? node->j : -1;
    // Grass counts if this piece needs it or if the big breaker that called passed it in.
    const bool grass = needGenreateGrass() || BigDestoryZeroPointHasGrass;
    DestroyArea(b->ColumnItems(col), grass, grass);
}

void Item::RowDestroy(int row, bool BigDestoryZeroPointHasGrass) {
    Board* b = board.Get();
    if (!b) return;
    if (row == -1) row = node ? node->i : -1;
    const bool grass = needGenreateGrass() || BigDestoryZeroPointHasGrass;
    DestroyArea(b->RowItems(row), grass, grass);
}

void Item::BombBreakerDestroy() {
    Board* b = board.Get();
    if (!b || !node) return;
    const bool grass = needGenreateGrass();
    // The square includes the bomb's own cell.
    DestroyArea(b->ItemAround(node.Get()), grass, grass);
    ShakeCamera();
}

void Item::XBreakerDestroy() {
    Board* b = board.Get();
    if (!b || !node) return;
    // A rainbow caught on the diagonals does not carry the grass on to the colour it sweeps,
    // unlike one caught by a row, a column or a bomb.
    DestroyArea(b->XCrossItems(node.Get()), needGenreateGrass(), false);
}

void Item::DestroyItemsSameColor(int color, bool orignalHasGrass) {
    Board* b = board.Get();
    if (!b) return;
    // Matching pieces are added to the board's shared queue, not destroyed here; the sequence
    // started below takes the queue over after a short wait.
    for (Item* piece : b->GetListItems())
        if (piece && piece->color == color) b->sameColorList.emplace_back(piece);
    b->DestroySameColorList(orignalHasGrass);
}

std::vector<Item*> Board::ItemAround(const Node* node) const {
    std::vector<Item*> area;
    if (!node) return area;
    // Up to nine cells, the middle one included. At a corner the loop asks for row or column -1,
    // so GetNode has to answer null outside the board; at corner 0, 0 four cells remain.
    for (int i = node->i - 1; i <= node->i + 1; ++i)
        for (int j = node->j - 1; j <= node->j + 1; ++j)
            if (const Node* n = GetNode(i, j); n && n->item) area.push_back(n->item.Get());
    return area;
}

std::vector<Item*> Board::XCrossItems(const Node* node) const {
    std::vector<Item*> area;
    if (!node) return area;
    for (int r = 0; r < Rows(); ++r) {
        // The distance from the centre row is also the distance to both sides. From 4, 4, row 2
        // gives d = 2 and so columns 2 and 6.
        const int d = std::abs(r - node->i);
        if (const Node* n = GetNode(r, node->j - d); n && n->item) area.push_back(n->item.Get());
        // In the centre row both arms meet in one cell, which must be listed only once.
        if (d == 0) continue;
        if (const Node* n = GetNode(r, node->j + d); n && n->item) area.push_back(n->item.Get());
    }
    return area;
}

std::vector<Item*> Board::ColumnItems(int column) const {
    std::vector<Item*> area;
    for (int r = 0; r < Rows(); ++r)
        if (const Node* n = GetNode(r, column); n && n->item) area.push_back(n->item.Get());
    return area;
}

std::vector<Item*> Board::RowItems(int row) const {
    std::vector<Item*> area;
    for (int c = 0; c < Columns(); ++c)
        if (const Node* n = GetNode(row, c); n && n->item) area.push_back(n->item.Get());
    return area;
}

// --- rainbow sweeps

void Board::DestroySameColorList(bool orignalHasGrass) {
    // Returns at once; the pieces go one by one over the following frames.
    StartSequence(StartDestroySameColorList(orignalHasGrass));
}

Sequence Board::StartDestroySameColorList(bool orignalHasGrass) {
    const GAME_STATE before = state;
    // While this state is set, a run of DestroyMatches that ends in the meantime skips the board's
    // turn in EndOfTurn, unless the level is completed.
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await Wait(0.1);
    // Sweeps can overlap: each takes what is queued when it begins, so none clears another's work.
    const std::vector<Handle<Item>> queued = std::move(sameColorList);
    sameColorList.clear();
    for (const Handle<Item>& h : queued) {
        Item* piece = h.Get();
        // A piece may have been hit by something else while it waited in the queue, and is then
        // passed over without a pause.
        if (!piece || piece->destroying) continue;
        piece->ShowEffect(PrefabPath::RainbowEffect);
        piece->Destroy(false, orignalHasGrass);
        // Spaces the pieces out: eight of them take 0.8 seconds on top of the opening wait.
        co_await Wait(0.1);
    }
    // Put back before the search for lines starts, because EndOfTurn chooses its branch by the
    // state.
    state = before;
    // Needed even if no new line has formed: the first wave of DestroyMatches always drops the
    // board, which fills the holes made here.
    FindMatches();
}

void Board::DestroyChangingList(bool orignalHasGrass) {
    StartSequence(StartDestroyChangingList(orignalHasGrass));
}

Sequence Board::StartDestroyChangingList(bool orignalHasGrass) {
    const GAME_STATE before = state;
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await Wait(0.5);
    // The list is taken over whole, so pieces added during the long loop below wait for another
    // call.
    const std::vector<Handle<Item>> queued = std::move(changingList);
    changingList.clear();
    for (const Handle<Item>& h : queued) {
        if (Item* piece = h.Get()) piece->Destroy(false, orignalHasGrass);
        // Unlike the colour sweep, each piece is finished and the board has settled before the
        // next one goes. The handles follow their pieces to whatever cells they have fallen to by
        // then.
        co_await WaitUntilZero(&destroyingItems);
        Drop();
        co_await WaitUntilZero(&droppingItems);
    }
    state = before;
    FindMatches();
}

void Board::DoubleRainbowDestroy(bool orignalHasGrass) {
    StartSequence(DestroyWholeBoard(orignalHasGrass));
}

Sequence Board::DestroyWholeBoard(bool orignalHasGrass) {
    for (int c = 0; c < Columns(); ++c) {
        // Each column is read when its turn comes, so pieces cleared earlier are not in the list.
        // At 0.2 seconds a column, nine columns take 1.8 seconds.
        for (const Handle<Item>& h : Handles(ColumnItems(c))) {
            Item* piece = h.Get();
            // Pieces that cannot be destroyed get no effect either.
            if (!piece || !piece->Destroyable()) continue;
            piece->ShowEffect(PrefabPath::RainbowEffect);
            piece->Destroy(false, orignalHasGrass);
        }
        co_await Wait(0.2);
    }
    // The columns stay open until this point; the run started here lets the board fall and refill.
    FindMatches();
}

// --- neighbour damage

void Board::DestroyNeighborItems(Item* item) {
    DestroyNeighborSpecialItem(item);
}

void Board::DestroyNeighborSpecialItem(Item* item) {
    if (!item || !item->node || state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return;
    // Blockers and special pieces do no damage to their neighbours, so clearing one does not
    // spread through a group of them.
    const ITEM_TYPE t = item->type;
    if (ItemKind::IsMarshmallow(t) || ItemKind::IsCollectible(t) || ItemKind::IsGingerbread(t) ||
        ItemKind::IsChocolate(t) || ItemKind::IsRockCandy(t) || ItemKind::IsPollution(t) ||
        ItemKind::IsMagicBox(t) || t == ITEM_TYPE::Add_5Moves)
        return;

    const Node* cell = item->node.Get();
    // Hits are gathered first and destroyed after the loop, so the neighbours are all judged on
    // the board as it stood before the first of them went.
    std::vector<Handle<Item>> hit;
    for (Node* n :
         {cell->TopNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(), cell->LeftNeighbor()}) {
        if (!n) continue;
        // Ice takes the hit in place of the piece in that cell, whatever its kind.
        if (n->freeze)
            n->FreezeExplode();
        else if (CheckIsNeiborItem(n, item))
            hit.emplace_back(n->item.Get());
    }
    for (const Handle<Item>& h : hit)
        if (Item* piece = h.Get()) piece->Destroy(false, false);
}

bool Board::CheckIsNeiborItem(const Node* nerborNode, const Item* orignal) const {
    // Rock candy breaks only beside a piece of its own colour; the other kinds listed break beside
    // any piece that does damage. Ordinary cookies are not listed, so a neighbouring match leaves
    // them alone.
    if (!nerborNode || !nerborNode->item || !orignal) return false;
    const Item* piece = nerborNode->item.Get();
    return piece->IsMarshmallow() || piece->IsChocolate() ||
           (piece->IsRockCandy() && piece->color == orignal->color) || piece->IsPollution() ||
           piece->IsMagicBox() || piece->type == ITEM_TYPE::Add_5Moves;
}

} // namespace cw
