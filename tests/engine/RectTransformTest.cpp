#include "support/UiTest.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace cw;

namespace {

class RectLayout : public test::UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

TEST_F(RectLayout, CanvasScaleMatchesWidthAndHeightHalfWay) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {{1080, 1920, 1},
                          {540, 960, 0.5f},
                          {1080, 2430, 1.125f},
                          {2160, 1920, std::sqrt(2.0f)},
                          {720, 1920, std::sqrt(2 / 3.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(
            Canvas::ScaleFor({static_cast<float>(c.width), static_cast<float>(c.height)}, {1080, 1920}, 0.5f),
            c.scale, 1e-5f);
    }
    EXPECT_NEAR(Canvas::ScaleFor({2160, 1920}, {1080, 1920}, 0), 2, 1e-5f); // width only
    EXPECT_NEAR(Canvas::ScaleFor({2160, 1920}, {1080, 1920}, 1), 1, 1e-5f); // height only
}

TEST_F(RectLayout, RectanglesFollowAnchorsPivotsAndOffsetsAtTwoScreenSizes) {
    GameObject* canvas = MakeCanvas();
    // Top right corner, 20 in and 30 down, 200 x 100.
    RectTransform* corner = MakeRect("corner", canvas, {-20, -30}, {200, 100}, {1, 1}, {1, 1});
    // Stretched over the canvas with margins: left 10, bottom 20, right 30, top 40.
    RectTransform* stretched = MakeRect("stretched", canvas, {}, {}, {0, 0});
    stretched->anchorMax = {1, 1};
    stretched->SetOffsets({10, 20}, {-30, -40});
    // Pivot at its bottom left, placed 100 right and 50 down from the centre.
    RectTransform* pivoted = MakeRect("pivoted", canvas, {100, -50}, {300, 200}, {0.5f, 0.5f}, {0, 0});
    // Inside the stretched one: bottom centre, 10 up.
    RectTransform* nested =
        MakeRect("nested", stretched->gameObject(), {0, 10}, {80, 40}, {0.5f, 0}, {0.5f, 0});

    struct Case {
        int width, height;
        Rect corner, stretched, pivoted, nested; // screen rectangles, y down
    };
    const Case cases[] = {
        // Scale 0.5, the canvas is 1080 x 1920 units.
        {540, 960, {430, 15, 100, 50}, {5, 20, 520, 930}, {320, 405, 150, 100}, {245, 925, 40, 20}},
        // Scale 1.125 on a taller screen, the canvas is 960 x 2160 units.
        {1080,
         2430,
         {832.5f, 33.75f, 225, 112.5f},
         {11.25f, 45, 1035, 2362.5f},
         {652.5f, 1046.25f, 337.5f, 225},
         {483.75f, 2351.25f, 90, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        presentation->SetScreenSize(c.width, c.height);
        Layout();
        ExpectRect(corner->ScreenRect(), c.corner);
        ExpectRect(stretched->ScreenRect(), c.stretched);
        ExpectRect(pivoted->ScreenRect(), c.pivoted);
        ExpectRect(nested->ScreenRect(), c.nested);
        EXPECT_TRUE(pivoted->ContainsScreenPoint(c.pivoted.Center()));
        EXPECT_FALSE(pivoted->ContainsScreenPoint({c.pivoted.x - 2, c.pivoted.Center().y}));
    }
}

TEST_F(RectLayout, MovingTheObjectMovesTheAnchoredPositionWhichSurvivesAResize) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {0, 100}, {200, 200}, {0.5f, 1});
    Layout();
    // What a position tween does: it writes the object's local position.
    Vector3 p = panel->gameObject()->LocalPosition();
    panel->gameObject()->SetLocalPosition({p.x + 40, p.y, p.z});
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(40, 100));
    presentation->SetScreenSize(1080, 2430); // the top edge moves up, the panel with it
    Layout();
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(40, 100));
    EXPECT_NEAR(panel->ScreenRect().Center().x, 540 + 40 * 1.125f, 1e-3f);
    EXPECT_NEAR(panel->ScreenRect().Center().y, -100 * 1.125f, 1e-3f);
    // And the other way: setting the anchored position moves the object at once.
    panel->SetAnchoredPosition({-10, -20});
    EXPECT_NEAR(panel->ScreenRect().Center().x, 540 - 10 * 1.125f, 1e-3f);
}

TEST_F(RectLayout, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    GameObject* canvas = MakeCanvas();
    RectTransform* r = MakeRect("r", canvas, {}, {200, 100});
    r->gameObject()->SetLocalRotation(90);
    r->gameObject()->SetLocalScale({2, 1, 1});
    Layout();
    // Rotated a quarter turn and twice as wide: it covers 100 across and 400 down around the centre.
    const Rect s = r->ScreenRect();
    EXPECT_NEAR(s.width, 100, 1e-3f);
    EXPECT_NEAR(s.height, 400, 1e-3f);
    EXPECT_TRUE(r->ContainsScreenPoint({540, 960 - 190}));
    EXPECT_FALSE(r->ContainsScreenPoint({540 + 80, 960}));
    const Vector2 local = r->ScreenPointToLocal({540, 960 - 100});
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

} // namespace
