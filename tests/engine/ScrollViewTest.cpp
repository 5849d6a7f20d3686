#include "support/UiTest.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <cmath>

using namespace cw;

namespace {

// A 400 x 600 view at the screen's centre over a 3000-unit-long list, top aligned; one canvas
// unit is one pixel.
class ScrollView : public test::UiTest {
protected:
    ScrollView() {
        GameObject* canvas = MakeCanvas();
        RectTransform* view = MakeRect("View", canvas, {}, {400, 600});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view->gameObject(), {}, {0, 3000}, {0.5f, 1}, {0.5f, 1});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        scroll->content = content;
        Layout();
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollView, FlickKeepsGlidingSlowerEachFrameThenStops) {
    // A flick: 300 pixels up in 6 frames of 0.02 s, released while moving.
    input.Drag({540, 1100}, {540, 800}, 6);
    const float atRelease = Y();
    EXPECT_GT(atRelease, 200);
    EXPECT_GT(scroll->Velocity().y, 1000); // units per second, upwards
    float last = atRelease, lastStep = 1e9f;
    int frames = 0;
    while (frames < 1000) {
        Frames(1);
        if (scroll->Velocity().y == 0) break; // the frame it stops in moves no more
        const float step = Y() - last;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, lastStep); // decelerating
        last = Y();
        lastStep = step;
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_GT(Y(), atRelease + 100); // the glide went a good way further
    const float stopped = Y();
    Frames(20);
    EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollView, DecelerationRateSetsHowFarAGlideGoes) {
    struct Case {
        float rate;
        bool inertia;
    };
    float previous = -1;
    for (Case c : {Case{0.135f, false}, Case{0.05f, true}, Case{0.135f, true}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.rate);
        content->SetAnchoredPosition({0, 0});
        scroll->StopMovement();
        scroll->inertia = c.inertia;
        scroll->decelerationRate = c.rate;
        input.Drag({540, 1100}, {540, 900}, 4);
        Frames(300);
        EXPECT_GT(Y(), previous); // no inertia < slow glide < ... < long glide
        previous = Y();
    }
}

TEST_F(ScrollView, PullingPastTheTopStretchesLessAndSpringsBack) {
    input.Drag({540, 800}, {540, 1100}, 6, false); // pull down 300 at the top, still holding
    const float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300 + 20 + 1); // rubber band: less than the finger went (past the drag threshold)
    input.PointerUp({540, 1100});
    Frames(10); // the pull's own speed carries a little further first
    EXPECT_GT(Y(), pulled);
    Frames(50);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity(), Vector2());
}

TEST_F(ScrollView, NormalizedPositionRunsFromTopOneToBottomZero) {
    struct Case {
        float normalized;
        float y; // content offset: 3000 long in a 600 view leaves 2400 to scroll
    };
    for (Case c : {Case{1, 0}, Case{0, 2400}, Case{0.25f, 1800}, Case{0.5f, 1200}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-2f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // Past the end springs back to the end.
    content->SetAnchoredPosition({0, 2600});
    Frames(80);
    EXPECT_NEAR(Y(), 2400, 0.5f);
}

TEST_F(ScrollView, PressStopsAGlideAndTheWheelScrolls) {
    input.Drag({540, 1100}, {540, 800}, 6);
    Frames(3);
    input.PointerDown({540, 900}); // the finger lands on the moving list
    Frames(1);
    EXPECT_EQ(scroll->Velocity(), Vector2());
    const float held = Y();
    Frames(10);
    EXPECT_EQ(Y(), held);
    input.PointerUp({540, 900});
    Frames(1);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    content->SetAnchoredPosition({0, 600});
    input.Scroll({540, 960}, -2); // wheel down: further down the list
    EXPECT_NEAR(Y(), 600 + 2 * scroll->scrollSensitivity, 1e-3f);
    input.Scroll({540, 960}, 100); // far up: held at the top
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

} // namespace
