// Target collection, the icons' flight to the display, score and stars.
#include "board/Board.hpp"

#include "board/Cage.hpp"
#include "board/Grass.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "board/TemplateSprite.hpp"
#include "board/Waffle.hpp"
#include "progress/Configure.hpp"
#include "ui/Popup.hpp"

#include "engine/anim/AnimationCurve.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"

namespace cw {

namespace {

// Flights end when t reaches the last key of their curves.
constexpr float kFlightEnd = 0.4f;
// Well beyond the rounding of the flight's clock, so its landing step is always checked.
constexpr double kFlightSlack = 0.1;
// Half of kFlightEnd, where the bow of the flight is placed.
constexpr float kFlightMiddle = 0.2f;
constexpr float kLayerIconScale = 0.75f;

// What a flight needs to know about a piece: the target kind to count, the icon object's name and
// the template whose sprite it shows.
struct PieceTarget {
    TARGET_TYPE kind;
    const char* iconName;
    std::string spriteTemplate;
};

// Which target a piece counts toward, tested in this order; nothing for the other kinds.
std::optional<PieceTarget> TargetOf(const Item& item) {
    if (item.IsCookie())
        return PieceTarget{TARGET_TYPE::COOKIE, "Flying Cookie", PrefabPath::Cookie(item.color)};
    if (item.IsGingerbread())
        return PieceTarget{TARGET_TYPE::GINGERBREAD, "Flying Gingerbread", PrefabPath::GingerbreadGeneric};
    if (item.IsMarshmallow())
        return PieceTarget{TARGET_TYPE::MARSHMALLOW, "Flying Marshmallow",
                           PrefabPath::Item(ITEM_TYPE::MARSHMALLOW)};
    if (item.IsPollution())
        return PieceTarget{TARGET_TYPE::Pollution, "Flying Pollution",
                           PrefabPath::Item(ITEM_TYPE::Pollution)};
    if (item.IsChocolate())
        return PieceTarget{TARGET_TYPE::CHOCOLATE, "Flying Chocolate",
                           PrefabPath::Item(ITEM_TYPE::CHOCOLATE_1_LAYER)};
    // Column and row breakers count toward one shared target and fly with the same icon.
    if (Item::IsColumnBreaker(item.type) || Item::IsRowBreaker(item.type))
        return PieceTarget{TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker",
                           PrefabPath::ColumnRowBreaker};
    if (Item::IsBombBreaker(item.type))
        return PieceTarget{TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", PrefabPath::GenericBombBreaker};
    if (Item::IsXBreaker(item.type))
        return PieceTarget{TARGET_TYPE::X_BREAKER, "Flying X Breaker", PrefabPath::GenericXBreaker};
    if (item.type == ITEM_TYPE::COOKIE_RAINBOW)
        return PieceTarget{TARGET_TYPE::RAINBOW, "Flying Rainbow", PrefabPath::Rainbow};
    if (item.IsRockCandy())
        return PieceTarget{TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", PrefabPath::RockCandyGeneric};
    return std::nullopt;
}

// The middle key is offset from the start, not from the halfway point. From 1 to 7 with a bow of
// -2, the value is 1 at t 0, -1 at 0.2 and 7 at 0.4, so the icon swings around its start before it
// heads for the display.
AnimationCurve FlightCurve(float from, float to, float bow) {
    AnimationCurve curve({{0, from, 0, 0}, {kFlightEnd, to, 0, 0}});
    curve.AddKey(kFlightMiddle, from + bow);
    return curve;
}

} // namespace

void Board::Bind(FieldBinder& b, Board& board) {
    b.Ref("target1", board.target1);
    b.Ref("target2", board.target2);
    b.Ref("target3", board.target3);
    b.Ref("target4", board.target4);
    b.Ref("noMatchesPopup", board.noMatchesPopup);
    BindLevelFlow(b, board);
}

// Returns a reference so that CountTarget can lower the count in place. Orders run from 1 to 4; a
// value outside 1 to 3 reaches the fourth count.
int& Board::TargetLeft(int order) {
    switch (order) {
    case 1:
        return target1Left;
    case 2:
        return target2Left;
    case 3:
        return target3Left;
    default:
        return target4Left;
    }
}

// Takes one unit off the first matching slot that still needs it and returns that slot's order, or
// 0 when nothing was counted. Score targets are not counted in units.
int Board::CountTarget(TARGET_TYPE kind, int color) {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || kind == TARGET_TYPE::NONE || kind == TARGET_TYPE::SCORE) return 0;
    const TARGET_TYPE types[] = {level->target1Type, level->target2Type, level->target3Type,
                                 level->target4Type};
    const int colors[] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    // Colour matters just for cookies and collectibles; for the other kinds the caller's colour is
    // ignored.
    const bool byColor = kind == TARGET_TYPE::COOKIE || kind == TARGET_TYPE::COLLECTIBLE;
    for (int order = 1; order <= 4; ++order) {
        const size_t k = static_cast<size_t>(order - 1);
        if (types[k] != kind || (byColor && colors[k] != color)) continue;
        int& left = TargetLeft(order);
        // A finished slot passes the unit on. If slots 1 and 3 both want the same cookie with 0
        // and 5 left, slot 1 is skipped, slot 3 drops to 4 and 3 is returned. This also keeps
        // counts from going below zero.
        if (left <= 0) continue;
        --left;
        return order;
    }
    return 0;
}

void Board::CollectUnit(TARGET_TYPE kind, int color, const GameObject* from, const char* iconName,
                        const std::string& spriteTemplate, float scale) {
    // The count drops here, before the icon takes off, so a target can be complete while its icon
    // is still in the air. No icon is made for a unit that no slot needs.
    const int order = CountTarget(kind, color);
    if (order == 0) return;
    GameObject* icon = GameObject::Create(iconName);
    icon->renderLayer = "On Top UI";
    if (from) icon->SetPosition(from->Position());
    if (scale != 1) icon->SetLocalScale({scale, scale, 0});
    auto* sprite = icon->AddComponent<SpriteRenderer>();
    sprite->sprite = TemplateSprite::Of(spriteTemplate);
    sprite->sortingLayer = "On Top UI";
    StartSequence(CollectItemAnim(Handle<GameObject>(icon), order, true));
}

// Must run while the piece still exists, since its kind, colour and position are read here. The
// icon is a separate object, so the flight does not depend on the piece afterwards.
void Board::CollectItem(Item* item) {
    if (!item) return;
    const std::optional<PieceTarget> target = TargetOf(*item);
    if (!target) return;
    CollectUnit(target->kind, item->color, item->gameObject(), target->iconName, target->spriteTemplate, 1);
}

void Board::CollectGrass(Grass* grass) {
    if (!grass) return;
    // The 0 is a filler: grass is matched by kind alone.
    CollectUnit(TARGET_TYPE::Grass, 0, grass->gameObject(), "Flying Grass", PrefabPath::Grass(),
                kLayerIconScale);
}

void Board::CollectWaffle(Waffle* waffle) {
    if (!waffle) return;
    CollectUnit(TARGET_TYPE::WAFFLE, 0, waffle->gameObject(), "Flying Waffle", PrefabPath::Waffle(1),
                kLayerIconScale);
}

void Board::CollectCage(Cage* cage) {
    if (!cage) return;
    CollectUnit(TARGET_TYPE::CAGE, 0, cage->gameObject(), "Flying Cage", PrefabPath::Cage(1),
                kLayerIconScale);
}

// Flies one icon along two curves to its slot, tells the screen and destroys the icon. The rules'
// count was already lowered by CountTarget; this sequence affects the display and flyingItems.
Sequence Board::CollectItemAnim(Handle<GameObject> item, int order, bool isUpdateAmount) {
    co_await NextFixedStep();
    // Leaves before flyingItems is raised, so each increment is paired with the decrement at the
    // end.
    if (!item) co_return;
    Handle<GameObject> landing;
    switch (order) {
    case 1:
        landing = target1;
        break;
    case 2:
        landing = target2;
        break;
    case 3:
        landing = target3;
        break;
    case 4:
        landing = target4;
        break;
    default:
        break;
    }
    ++flyingItems;
    const Vector3 from = item->Position();
    // With no slot icon, start and end are the same point, and the flight still runs its full time
    // and reports its landing.
    Vector3 to = from;
    if (landing) {
        to = Screen().WorldPositionOf(landing.Get());
    } else {
        Log::Error("[Board] target slot {} has no icon to fly to", order);
    }
    // The bows come from the presentation generator, apart from the Random::Range draws that
    // choose pieces on the board.
    const float bowX = Random::Presentation().Range(-2.f, 2.f);
    const float bowY = Random::Presentation().Range(-1.f, 0.f);
    const AnimationCurve x = FlightCurve(from.x, to.x, bowX);
    const AnimationCurve y = FlightCurve(from.y, to.y, bowY);
    const double startTime = Time::time();
    // A divisor, so a larger value means a slower flight. The first icon in the air gets 2.6 and
    // lands after 0.4 x 2.6 = 1.04 seconds; the fifth gets 3.0 and takes 1.2, which spreads out
    // the landings.
    const float speed = 2.5f + 0.1f * static_cast<float>(flyingItems);
    float t = 0;
    const bool shown = Presentation::EffectsShown();
    // Unseen, the icon need not move: the steps up to shortly before its landing pass by.
    const double landingSoon = startTime + static_cast<double>(kFlightEnd * speed) - kFlightSlack;
    while (t < kFlightEnd) {
        t = static_cast<float>(Time::time() - startTime) / speed;
        // Losing the icon midway does not stop the loop: the landing is still reported and
        // flyingItems still comes down.
        if (item && shown) item->SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        // A shown flight resumes at each fixed step. An unseen one waits until 0.1 seconds before
        // landing, about 0.94 seconds in for the first icon, then steps normally, so both land on
        // the same clock.
        co_await FixedStepAt(shown ? 0 : landingSoon);
    }
    // The collect sound joins here once the sound manager plays clips by name.
    if (isUpdateAmount) Screen().TargetCounted(order);
    if (GameObject* icon = item.Get()) icon->GetWorld().Destroy(icon);
    --flyingItems;
}

// Unused slots must hold 0, since all four are tested. Icons still in flight are not considered.
bool Board::IsLevelCompleted() const {
    return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

void Board::SetStars() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return;
    // Tested from the highest threshold down, so the best one reached wins; a score equal to a
    // threshold earns its star.
    if (score >= level->score3Star)
        star = 3;
    else if (score >= level->score2Star)
        star = 2;
    else if (score >= level->score1Star)
        star = 1;
    else
        star = 0;
}

void Board::AddItemScore(Item* item) {
    if (!item) return;
    const Configure* configure = Configure::instance();
    // Pieces cleared during the automatic play before the win use their own rate. Without a
    // Configure a piece is worth 0, but the screen is still told.
    const int perPiece = !configure                                  ? 0
                         : state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? configure->finishedScoreItem
                                                                     : configure->scoreItem;
    // With a rate of 20 and a dropTime of 3, a piece scores 60.
    const int points = perPiece * dropTime;
    const Vector3 at = item->gameObject()->Position();
    Screen().PieceScored(item->color, points, at);
    score += points;
    Screen().ScoreChanged(score);
}

} // namespace cw
