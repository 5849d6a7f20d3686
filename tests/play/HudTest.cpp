/*
 * Runs the play screen's HUD template and a few small play components under a test clock, then
 * reads back texts, sprites, scales and positions. Open builds the state the HUD tests share: it
 * writes a fixture level as JSON, loads it, instantiates the HUD on a canvas and keeps pointers to
 * its parts. A test then calls a HUD method, checks what changes at once, and advances the clock
 * to check the animation midway and at its end. The level has to be loaded before the HUD is made,
 * because the HUD's texts and target slots are expected to match it as soon as Open returns.
 */
#include "board/LevelLoader.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "meta/RewardIcons.hpp"
#include "play/CenteredRow.hpp"
#include "play/ItemClick.hpp"
#include "play/PropFly.hpp"
#include "play/SimpleFlyItem.hpp"
#include "play/UITarget.hpp"
#include "play/UITop.hpp"
#include "progress/Configure.hpp"
#include "support/UiTest.hpp"
#include "ui/HudBackdrop.hpp"

#include "../board/LevelFixture.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;
using nlohmann::json;

namespace {

// The shipped HUD template on a canvas, over a fixture level: 20 moves, level 7.
class Hud : public UiTest {
protected:
    // Each target string holds a kind, an amount and, for cookies, a colour: "2,10,5" shows red
    // cookies with the amount 10, "4,6" shows waffles with the amount 6. An empty string leaves
    // its slot hidden. The function returns void because the ASSERT macros inside it need that.
    void Open(std::vector<std::string> targets = {"2,10,5"}, int star1 = 1000, int star2 = 2000,
              int star3 = 4000, bool beginFiveMoves = false) {
        json level = LevelJson(3, 2);
        // Pads the list with empty strings so that target_1 to target_4 are each written; a test
        // that names one target gets three hidden slots. The list was passed by value, so the
        // caller's copy stays as it was.
        targets.resize(4);
        for (int k = 0; k < 4; ++k)
            level["properties"]["target_" + std::to_string(k + 1)] = targets[static_cast<size_t>(k)];
        level["properties"]["score_1_star"] = std::to_string(star1);
        level["properties"]["score_2_star"] = std::to_string(star2);
        level["properties"]["score_3_star"] = std::to_string(star3);
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        // The options are set before the HUD exists, so it finds them from its first frame. The
        // five extra moves join the count only in the test that passes beginFiveMoves.
        configure->plusMoves = 5;
        configure->beginFiveMoves = beginFiveMoves;
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Frames(1);
        loader->level = 7;
        ASSERT_TRUE(loader->LoadLevelText(level.dump(), "fixture"));
        canvas = MakeCanvas();
        GameObject* hud = Templates::Instantiate("Prefabs/PlayScene/UI/HUD", canvas);
        ASSERT_NE(hud, nullptr);
        top = hud->GetComponent<UITop>();
        ASSERT_NE(top, nullptr);
        panel = top->uiTarget.Get();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }

    // The slot is the icon's parent, and it is the object that is switched on or off. Taking the
    // panel as a parameter lets the same helper serve the HUD's own panel and a popup's copy.
    // Orders run from 1 to 4.
    GameObject* Slot(UITarget* target, int order) { return target->Icon(order)->gameObject()->Parent(); }
    std::string Shown(int order) { return panel->Amount(order)->text; }

    // These stay null until Open has run, so a test has to call it before using them.
    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    GameObject* canvas = nullptr;
    UITop* top = nullptr;
    UITarget* panel = nullptr;
};

TEST_F(Hud, StartsWithTheLevelItsMovesAndAnEmptyBar) {
    Open({"2,10,5", "4,6", ""});
    EXPECT_EQ(UITop::Ins(), top);
    EXPECT_EQ(top->levelText->text, "Lv 7");
    EXPECT_EQ(top->movesText->text, "20");
    EXPECT_EQ(top->scoreText->text, "0");
    EXPECT_EQ(top->Slider->Value(), 0);
    EXPECT_EQ(top->progressImg->fillAmount, 0);
    EXPECT_EQ(std::vector<int>({top->star1, top->star2, top->star3}), std::vector<int>({1000, 2000, 4000}));
    EXPECT_EQ(HudBackdrop::Get(), top->winBG.Get());
    EXPECT_FALSE(top->winBG->ActiveSelf());
    EXPECT_FALSE(top->movesTip->ActiveSelf());
    // Slot 1: red cookies; slot 2: waffles at three quarters; slots 3 and 4 hidden.
    EXPECT_TRUE(Slot(panel, 1)->ActiveSelf());
    EXPECT_EQ(panel->Icon(1)->sprite, "Sprites/Board/Cookies/red");
    EXPECT_EQ(Shown(1), "10");
    EXPECT_FALSE(panel->Tick(1)->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->Icon(2)->sprite, "Sprites/Board/Items/waffle_1");
    EXPECT_FLOAT_EQ(panel->Icon(2)->gameObject()->LocalScale().x, 0.75f);
    EXPECT_EQ(Shown(2), "6");
    // Slot 3 was given an empty string and slot 4 was padded by Open; both must end up hidden.
    EXPECT_FALSE(Slot(panel, 3)->ActiveSelf());
    EXPECT_FALSE(Slot(panel, 4)->ActiveSelf());
    EXPECT_EQ(std::vector<int>({panel->target1Count, panel->target2Count, panel->target3Count}),
              std::vector<int>({10, 6, 0}));
}

// A score to show, the bar position it should lead to (0 to 1), and which of the three stars it
// should have gilded.
struct BarCase {
    int score;
    float progress;
    bool gold1, gold2, gold3;
};
class Bar : public Hud, public ::testing::WithParamInterface<BarCase> {};

// The expected positions fit stars standing at 0.33, 0.66 and 1, with a straight line between
// them. With stars at 1000, 2000 and 4000, a score of 1500 gives 0.33 + 0.5 * 0.33 = 0.495, and
// 3000 gives 0.66 + 0.5 * 0.34 = 0.83. A score past the last star, such as 5000, stays at 1.
TEST_P(Bar, FollowsTheScoreBetweenTheStarsAndGildsThoseReached) {
    Open();
    const BarCase& c = GetParam();
    top->UpdateProgressBar(c.score);
    // The end position and the star flags are set by the call itself; the slider follows as the
    // clock runs.
    EXPECT_NEAR(top->progress, c.progress, 1e-4);
    EXPECT_EQ(top->greeting1, c.gold1);
    EXPECT_EQ(top->greeting2, c.gold2);
    EXPECT_EQ(top->greeting3, c.gold3);
    // A quarter of a second in, the slider must be strictly between its start and its end, which
    // shows that it moves rather than jumps. After 0.6 seconds in total it has arrived.
    clock.Advance(0.25);
    EXPECT_GT(top->Slider->Value(), 0);
    EXPECT_LT(top->Slider->Value(), c.progress);
    clock.Advance(0.35);
    EXPECT_NEAR(top->Slider->Value(), c.progress, 1e-4);
    EXPECT_NEAR(top->progressImg->fillAmount, c.progress, 1e-4);
    const Image* stars[] = {top->progressStar1.Get(), top->progressStar2.Get(), top->progressStar3.Get()};
    const bool gold[] = {c.gold1, c.gold2, c.gold3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Comparing two booleans checks both ways: a reached star must be gold and an unreached
        // one must not be.
        EXPECT_EQ(stars[k]->sprite == "Sprites/PlayScene/star_gold", gold[k]);
        EXPECT_FLOAT_EQ(stars[k]->gameObject()->LocalScale().x, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Bar,
                         ::testing::Values(BarCase{500, 0.165f, false, false, false},
                                           BarCase{1500, 0.495f, true, false, false},
                                           BarCase{3000, 0.83f, true, true, false},
                                           BarCase{5000, 1.0f, true, true, true}));

TEST_F(Hud, AStarIsGildedOnceWithAPop) {
    Open();
    // 1200 passes the first star at 1000 but not the second at 2000, so one star pops.
    top->UpdateProgressBar(1200);
    clock.Advance(0.15);
    EXPECT_EQ(top->progressStar1->sprite, "Sprites/PlayScene/star_gold");
    EXPECT_GT(top->progressStar1->gameObject()->LocalScale().x, 1.1f);
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(top->progressStar1->gameObject()->LocalScale().x, 1);
    // Reached again, it does not pop again.
    top->UpdateProgressBar(1300);
    // This is the same moment after the update at which the first pop stood above 1.1, so a second
    // pop would be visible here.
    clock.Advance(0.15);
    EXPECT_FLOAT_EQ(top->progressStar1->gameObject()->LocalScale().x, 1);
}

TEST_F(Hud, ScoreCountsUpFromTheLastShownScore) {
    Open();
    top->UpdateScoreAmount(100);
    clock.Advance(0.25);
    const int mid = std::stoi(top->scoreText->text);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 100);
    clock.Advance(0.3);
    EXPECT_EQ(top->scoreText->text, "100");
    // The start field now holds the score the next count begins from.
    EXPECT_EQ(top->start, 100);
    top->UpdateScoreAmount(300);
    Frames(1);
    // One frame into the second count the text must already be at 100 or more; a count that began
    // again from zero would show a smaller number.
    EXPECT_GE(std::stoi(top->scoreText->text), 100);
    clock.Advance(0.6);
    EXPECT_EQ(top->scoreText->text, "300");
}

TEST_F(Hud, WithoutEffectsTheScoreAndTheBarShowTheirEndAtOnce) {
    Open();
    // A bar still moving when effects go off is stopped, not left to overwrite the new value.
    top->UpdateProgressBar(1500);
    // The bar is still on its way to 0.495 at this point, since a full run takes longer than a
    // tenth of a second.
    clock.Advance(0.1);
    PresentationOptions quiet = PresentationOptions::Headless(1080, 1920);
    quiet.effects = false;
    // The old presentation is released first. Assigning directly would open the new one while the
    // old one was still alive.
    presentation.reset();
    presentation = Presentation::Open(*app, quiet, nullptr);
    ASSERT_FALSE(Presentation::EffectsShown());
    top->UpdateProgressBar(3000);
    top->UpdateScoreAmount(3000);
    // The clock has not moved since the two updates, so these values were set by the calls
    // themselves.
    EXPECT_NEAR(top->Slider->Value(), 0.83f, 1e-4);
    EXPECT_NEAR(top->progressImg->fillAmount, 0.83f, 1e-4);
    EXPECT_EQ(top->scoreText->text, "3000");
    EXPECT_EQ(top->start, 3000);
    // Long enough for the first movement to have run to its end; had it survived, the bar would
    // now stand at 0.495 instead of 0.83.
    clock.Advance(0.6);
    EXPECT_NEAR(top->Slider->Value(), 0.83f, 1e-4);
    EXPECT_EQ(top->scoreText->text, "3000");
}

// The moves left before a swap, the argument given to DecreaseMoves, and whether the warning
// should be showing straight afterwards.
struct MovesCase {
    int moves;
    bool effect;
    bool warns;
};
class MovesWarning : public Hud, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(MovesWarning, ShowsWhenASwapBringsTheMovesToFive) {
    Open();
    // SetAddMoves adds to the count, so passing the difference brings it to the wanted number:
    // from 20, the case of 6 passes -14 and the case of 0 passes -20.
    top->SetAddMoves(GetParam().moves - top->moves);
    top->DecreaseMoves(GetParam().effect);
    // With no moves left the text stays at 0 rather than going negative.
    EXPECT_EQ(top->movesText->text, std::to_string(std::max(GetParam().moves - 1, 0)));
    // The warning belongs to the step from 6 to 5 with a false argument. Going from 7 to 6 or from
    // 5 to 4 does not raise it, nor does reaching 5 with a true argument.
    EXPECT_EQ(top->movesTip->ActiveSelf(), GetParam().warns);
    if (!GetParam().warns) return;
    clock.Advance(1.3);
    EXPECT_TRUE(top->movesTip->ActiveSelf());
    clock.Advance(0.2);
    // The tip's children are what shrink; the tip itself is still to be switched off, which the
    // next wait covers.
    for (int c = 0; c < top->movesTip->ChildCount(); ++c)
        EXPECT_FLOAT_EQ(top->movesTip->GetChild(c)->LocalScale().x, 0);
    clock.Advance(0.3);
    EXPECT_FALSE(top->movesTip->ActiveSelf());
    // Extra moves and another swap down to five: the warning shows whole again.
    top->SetAddMoves(1);
    // The count stood at 5, the added move made it 6, and this swap brings it to 5 again.
    top->DecreaseMoves(false);
    EXPECT_TRUE(top->movesTip->ActiveSelf());
    // The first warning left the children at scale 0, so they have to be restored when the tip is
    // shown again.
    EXPECT_FLOAT_EQ(top->movesTip->GetChild(0)->LocalScale().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MovesWarning,
                         ::testing::Values(MovesCase{6, false, true}, MovesCase{6, true, false},
                                           MovesCase{7, false, false}, MovesCase{5, false, false},
                                           MovesCase{0, false, false}));

TEST_F(Hud, AddedMovesShowAtOnceAndTheFiveMovesBoosterAddsItsOwnLater) {
    Open({"2,10,5"}, 1000, 2000, 4000, true);
    top->SetAddMoves(3);
    EXPECT_EQ(top->movesText->text, "23");
    // The ring plays at the moves text and goes back to its pool when it has burnt out.
    GameObject* ring = world().Find("Moves Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
    clock.Advance(1);
    EXPECT_EQ(EffectPool::IdleCount("Effects/Moves Ring"), 1);
    // 3.3 seconds have now passed and the booster's moves are still to come; by 3.5 seconds
    // plusMoves has been added, 23 + 5 = 28.
    clock.Advance(2.3);
    EXPECT_EQ(top->moves, 23);
    clock.Advance(0.2);
    EXPECT_EQ(top->moves, 28);
    EXPECT_EQ(top->movesText->text, "28");
}

TEST_F(Hud, ASlotCountsDownToItsTick) {
    Open({"2,2,5"});
    // 0 and 5 lie outside the slot numbers 1 to 4, so both calls must leave the amount at 2.
    panel->UpdateTargetAmount(0);
    panel->UpdateTargetAmount(5);
    EXPECT_EQ(Shown(1), "2");
    panel->UpdateTargetAmount(1);
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(panel->target1Count, 1);
    clock.Advance(0.1);
    EXPECT_GT(panel->Icon(1)->gameObject()->LocalScale().x, 1.05f);
    clock.Advance(0.4);
    EXPECT_FLOAT_EQ(panel->Icon(1)->gameObject()->LocalScale().x, 1);
    // The second call takes the count from 1 to 0, at which the tick replaces the amount.
    panel->UpdateTargetAmount(1);
    EXPECT_EQ(panel->target1Count, 0);
    EXPECT_FALSE(panel->Amount(1)->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel->Tick(1)->gameObject()->ActiveSelf());
}

// The HUD keeps showing a target whose amount is 0, while a popup's copy hides it. The copy also
// takes the remaining amounts: the third target began at 4, one was counted off, and the copy
// shows 3.
TEST_F(Hud, APopupCopyShowsOnlyWhatTheHudStillHasToDo) {
    Open({"2,3,5", "2,0,1", "9,4"});
    EXPECT_EQ(Shown(2), "0");
    EXPECT_TRUE(Slot(panel, 2)->ActiveSelf());
    panel->UpdateTargetAmount(3);
    // The target panel of a popup: four slots of icon, amount and tick.
    GameObject* popup = GameObject::Create("Popup", canvas);
    auto* copy = popup->AddComponent<UITarget>();
    // Set before the first frame, because the copy fills its slots during that frame; the icons,
    // amounts and ticks below have to be in place by then too.
    copy->isMain = false;
    for (int k = 1; k <= 4; ++k) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(k), popup);
        Handle<Image> icon = GameObject::Create("Icon", slot)->AddComponent<Image>();
        Handle<Text> amount = GameObject::Create("Amount", slot)->AddComponent<Text>();
        Handle<Image> tick = GameObject::Create("Tick", slot)->AddComponent<Image>();
        (k == 1 ? copy->target1 : k == 2 ? copy->target2 : k == 3 ? copy->target3 : copy->target4) = icon;
        (k == 1   ? copy->target1Amount
         : k == 2 ? copy->target2Amount
         : k == 3 ? copy->target3Amount
                  : copy->target4Amount) = amount;
        (k == 1   ? copy->target1Tick
         : k == 2 ? copy->target2Tick
         : k == 3 ? copy->target3Tick
                  : copy->target4Tick) = tick;
    }
    Frames(1);
    EXPECT_EQ(copy->Amount(1)->text, "3");
    EXPECT_FALSE(Slot(copy, 2)->ActiveSelf());
    EXPECT_EQ(copy->Amount(3)->text, "3");
    EXPECT_FALSE(Slot(copy, 4)->ActiveSelf());
}

TEST_F(Hud, RewardPicturesFlyToTheirTargetsAndPopThem) {
    Open();
    GameObject* flyer = Templates::Instantiate("Prefabs/PlayScene/FlyItem", canvas);
    auto* fly = flyer->GetComponent<SimpleFlyItem>();
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->images.size(), 2u);
    GameObject* small = top->movesText->gameObject();
    // Shrunk on purpose, so that the target's pop has a size of its own to return to.
    small->SetLocalScale({0.7f, 0.7f, 1});
    // Positions are settled by the layout first; the landing point read below is compared with
    // where the picture ends.
    Layout();
    const Vector3 to = small->Position();
    // Each entry pairs a reward number with the object to fly to, and entry n uses image n: 5
    // shows the BeginFiveMoves icon and 3 the RainbowBreaker icon.
    fly->Fly({{5, Handle<GameObject>(small)}, {3, Handle<GameObject>(top->levelText->gameObject())}});
    GameObject* five = fly->images[0]->gameObject();
    EXPECT_TRUE(five->ActiveSelf());
    // The same icons as every reward cell of the game.
    EXPECT_EQ(fly->images[0]->sprite, RewardIcons::Sprite(RewardType::BeginFiveMoves));
    EXPECT_EQ(fly->images[1]->sprite, RewardIcons::Sprite(RewardType::RainbowBreaker));
    // Without this, two empty sprite names would also count as equal in the check above.
    EXPECT_FALSE(fly->images[1]->sprite.empty());
    // By now the flight is over: the picture is hidden at its target at half size, and the
    // target's pop has just begun.
    clock.Advance(0.82);
    EXPECT_FALSE(five->ActiveSelf());
    EXPECT_NEAR(five->Position().x, to.x, 0.5);
    EXPECT_NEAR(five->Position().y, to.y, 0.5);
    EXPECT_FLOAT_EQ(five->LocalScale().x, 0.5f);
    // The small target pops from 1.2 back to its own size; the full-size one does not.
    EXPECT_GT(small->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(top->levelText->gameObject()->LocalScale().x, 1);
    clock.Advance(0.45);
    EXPECT_FLOAT_EQ(small->LocalScale().x, 0.7f);
}

struct PropCase {
    FlyDirection dir;
    Vector3 unit;
};
class Props : public AppTest, public ::testing::WithParamInterface<PropCase> {};

// For the first half second the prop covers 0.5 units, about 1 unit a second, although its speed
// is 5. In the following second it covers the full 5 units. Checking both axes also rules out a
// sideways drift.
TEST_P(Props, LaunchSlowlyThenFlyAtTheirSpeed) {
    GameObject* o = GameObject::Create("Prop");
    auto* prop = o->AddComponent<PropFly>();
    prop->dir = GetParam().dir;
    prop->speed = 5;
    clock.Advance(0.5);
    const Vector3 launched = o->LocalPosition();
    EXPECT_NEAR(launched.x, GetParam().unit.x * 0.5f, 0.03);
    EXPECT_NEAR(launched.y, GetParam().unit.y * 0.5f, 0.03);
    clock.Advance(1.0);
    EXPECT_NEAR(o->LocalPosition().x - launched.x, GetParam().unit.x * 5, 0.15);
    EXPECT_NEAR(o->LocalPosition().y - launched.y, GetParam().unit.y * 5, 0.15);
}

// The last case casts 7 to a direction and expects the prop to stay where it is.
INSTANTIATE_TEST_SUITE_P(Table, Props,
                         ::testing::Values(PropCase{FlyDirection::Up, {0, 1, 0}},
                                           PropCase{FlyDirection::Down, {0, -1, 0}},
                                           PropCase{FlyDirection::Left, {-1, 0, 0}},
                                           PropCase{FlyDirection::Right, {1, 0, 0}},
                                           PropCase{static_cast<FlyDirection>(7), {0, 0, 0}}));

TEST_F(Hud, ATappedSpriteShowsItsPressedPictureForAMoment) {
    GameObject* o = GameObject::Create("Oven");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* click = o->AddComponent<ItemClick>();
    click->press = "Sprites/press";
    click->original = "Sprites/original";
    click->image = sprite;
    // Called by hand once the pictures and the renderer are assigned, since it puts the original
    // picture on that renderer.
    click->Awake();
    EXPECT_EQ(sprite->sprite, "Sprites/original");
    PointerEventData e;
    click->OnPointerDown(e);
    EXPECT_EQ(sprite->sprite, "Sprites/press");
    EXPECT_TRUE(click->Pressed());
    clock.Advance(0.5);
    click->OnPointerDown(e); // already pressed: the time does not start again
    // This is 0.75 seconds after the first press but 0.25 after the second, so the original
    // picture being back shows that the time ran from the first.
    clock.Advance(0.25);
    EXPECT_EQ(sprite->sprite, "Sprites/original");
    EXPECT_FALSE(click->Pressed());
    sprite->sprite = "Sprites/other";
    click->OnPointerDown(e); // showing another picture: not a press
    EXPECT_EQ(sprite->sprite, "Sprites/other");
}

} // namespace

namespace {

// The level's targets, the expected x of each shown slot from left to right, and the scale those
// slots share.
struct RowCase {
    std::vector<std::string> targets;
    std::vector<float> xs;
    float scale;
};
class TargetRow : public Hud, public ::testing::WithParamInterface<RowCase> {};

// Shown slots stand 126 apart around the centre, and hidden ones leave no gap: slots 2 and 4 alone
// sit at -63 and 63. Four would need 4 * 126 = 504 but have 372, so they are scaled by 372 / 504,
// about 0.74. Their spacing becomes 93, which puts the outer ones at 1.5 * 93 = 139.5 from the
// centre.
TEST_P(TargetRow, CentresTheShownSlotsAndShrinksFourToFit) {
    Open(GetParam().targets);
    Frames(1);
    std::vector<float> xs;
    for (int k = 1; k <= 4; ++k) {
        GameObject* slot = Slot(panel, k);
        if (!slot->ActiveSelf()) continue;
        xs.push_back(slot->GetComponent<RectTransform>()->AnchoredPosition().x);
        EXPECT_NEAR(slot->LocalScale().x, GetParam().scale, 1e-4);
    }
    // This stops the test on a mismatch, because the loop below reads both lists with the same
    // index.
    ASSERT_EQ(xs.size(), GetParam().xs.size());
    for (size_t k = 0; k < xs.size(); ++k)
        EXPECT_NEAR(xs[k], GetParam().xs[k], 1e-3) << k;
}

INSTANTIATE_TEST_SUITE_P(Table, TargetRow,
                         ::testing::Values(RowCase{{"2,10,5"}, {0}, 1},
                                           RowCase{{"", "2,10,5", "", "4,3"}, {-63, 63}, 1},
                                           RowCase{{"2,1,1", "2,1,2", "2,1,5", "4,3"},
                                                   {-139.5f, -46.5f, 46.5f, 139.5f},
                                                   372.f / 504}));

} // namespace

namespace {

class Row : public test::UiTest {};

// The target card is as wide as the targets it shows: one target gets a small card, four a wide one.
TEST_F(Row, TheCardBehindARowFitsItsShownTargets) {
    GameObject* canvas = MakeCanvas();
    // The starting width of 860 is none of the widths expected below, so each case needs the row
    // to have resized the card.
    RectTransform* card = MakeRect("Card", canvas, {}, {860, 430});
    RectTransform* row = MakeRect("Row", canvas, {}, {720, 230});
    auto* layout = row->gameObject()->AddComponent<CenteredRow>();
    layout->spacing = 190;
    layout->width = 720;
    layout->frame = card;
    layout->framePadding = 150;
    layout->frameMinWidth = 560;
    std::vector<GameObject*> slots;
    for (int k = 0; k < 4; ++k)
        slots.push_back(MakeRect("Slot", row->gameObject(), {}, {170, 210})->gameObject());
    struct Case {
        int shown;
        float width;
    };
    // The card is as wide as the row's content plus the padding, within limits. One slot gives 190
    // + 150 = 340, raised to the minimum of 560. Three give 570 + 150 = 720. Four would take 760,
    // which is held to the row's width of 720 before the padding is added, giving 870.
    for (const Case c : {Case{1, 560}, Case{3, 3 * 190 + 150}, Case{4, 720 + 150}}) {
        for (int k = 0; k < 4; ++k)
            slots[static_cast<size_t>(k)]->SetActive(k < c.shown);
        // The row reacts to the slots switched on or off during a frame, not inside SetActive.
        Frames(1);
        EXPECT_FLOAT_EQ(card->sizeDelta.x, c.width) << c.shown;
    }
}

} // namespace
