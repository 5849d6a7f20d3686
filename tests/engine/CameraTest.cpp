/*
 * Checks how a camera turns world units into screen pixels and viewport fractions and back, which
 * camera counts as the main one, and that the view follows the camera's object. The first two
 * tests set their own screen size and compare against values worked out from its height and the
 * orthographic size. The last two move the object, directly and by a tween, and measure how far
 * the world origin shifts on screen.
 */
#include "support/UiTest.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

using namespace cw;

namespace {

class CameraSpace : public test::UiTest {
protected:
    // size is half the view's height in world units, so pixels per unit are screen height / (2 *
    // size): 1920 / 19.2 = 100.
    Camera* MakeCamera(std::string_view name, Vector3 position, float size) {
        GameObject* o = GameObject::Create(name);
        o->SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(CameraSpace, WorldScreenAndViewportPointsAtSeveralScreens) {
    struct Case {
        int width, height;
        Vector3 camera;
        float size;
        Vector3 world, screen, viewport;
    };
    // The row {4, 0} traced: 960 / 16 = 60 pixels per unit and the offset from the camera is (1,
    // 2), so x = 270 + 60 = 330 and y = 480 - 120 = 360.
    const Case cases[] = {
        // Reference screen, 100 pixels per unit: the origin is the centre, y goes down on screen.
        {1080, 1920, {0, 0}, 9.6f, {0, 0}, {540, 960}, {0.5f, 0.5f}},
        {1080, 1920, {0, 0}, 9.6f, {1, 1}, {640, 860}, {640 / 1080.0f, 1 - 860 / 1920.0f}},
        {1080, 1920, {0, 0}, 9.6f, {-5.4f, 9.6f}, {0, 0}, {0, 1}},
        {1080, 1920, {0, 0}, 9.6f, {5.4f, -9.6f}, {1080, 1920}, {1, 0}},
        // Half the screen, size 8: 60 pixels per unit.
        {540, 960, {0, 0}, 8, {2, -3}, {390, 660}, {390 / 540.0f, 1 - 660 / 960.0f}},
        // A moved camera moves the world the other way.
        {540, 960, {3, -2}, 8, {3, -2}, {270, 480}, {0.5f, 0.5f}},
        {540, 960, {3, -2}, 8, {4, 0}, {330, 360}, {330 / 540.0f, 1 - 360 / 960.0f}},
        // A wide screen shows more world sideways, not more height.
        {1440, 1920, {0, 0}, 10, {7.5f, 10}, {1440, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " camera " << c.camera.x << ","
                                        << c.camera.y << " world " << c.world.x << "," << c.world.y);
        // Must precede the conversions: ScreenToViewportPoint is static and gets no camera, so it
        // depends on the current screen.
        presentation->SetScreenSize(c.width, c.height);
        Camera* camera = MakeCamera("Main Camera", c.camera, c.size);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(Camera::ScreenToViewportPoint(c.screen), c.viewport);
        // No frame runs in this loop, so a deferred destroy would leave the cameras of earlier
        // rows alive under the same name.
        world().DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraSpace, ViewCoversOrthographicSizeAndScreenAspect) {
    presentation->SetScreenSize(540, 1200);
    Camera* camera = MakeCamera("Main Camera", {1, 2}, 10);
    // 540 / 1200 = 0.45 and 1200 / 20 = 60; the view is 20 high and 20 * 0.45 = 9 wide.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.45f);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 60);
    const Rect view = camera->WorldView();
    EXPECT_FLOAT_EQ(view.height, 20);
    EXPECT_FLOAT_EQ(view.width, 9);
    EXPECT_FLOAT_EQ(view.Center().x, 1);
    EXPECT_FLOAT_EQ(view.Center().y, 2);
}

TEST_F(CameraSpace, MainCameraIsTheOneNamedSoElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera("Overlay Camera", {}, 5);
    EXPECT_EQ(Camera::Main(), other);
    Camera* main = MakeCamera("Main Camera", {}, 5);
    EXPECT_EQ(Camera::Main(), main);
    // The name counts only while its object is active; after that the choice falls back to the
    // other camera.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), main);
}

TEST_F(CameraSpace, MovingTheCameraObjectMovesWhatTheScreenShows) {
    // Shake is a tween on the camera's object: the conversions follow the object every frame.
    Camera* camera = MakeCamera("Main Camera", {}, 9.6f);
    const Vector3 before = camera->WorldToScreenPoint({0, 0});
    // The camera goes 10 pixels right and 5 down, so the origin appears 10 further left and 5
    // higher; screen y grows downwards, hence -5.
    camera->gameObject()->SetLocalPosition({0.1f, -0.05f, -10});
    const Vector3 after = camera->WorldToScreenPoint({0, 0});
    EXPECT_NEAR(after.x - before.x, -10, 1e-3);
    EXPECT_NEAR(after.y - before.y, -5, 1e-3);
}

TEST_F(CameraSpace, ShakingTheCameraThroughATweenShakesTheViewAndSettlesWhereItWas) {
    Camera* camera = MakeCamera("Main Camera", {0.5f, -0.25f, -10}, 9.6f);
    const Vector3 rest = camera->WorldToScreenPoint({0, 0});
    Tweens::ShakePosition(camera->gameObject(), 0.5f, 0.3f);
    float widest = 0;
    // The rest position is compared after the loop, so the shake has to end within these 30
    // frames.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const Vector3 now = camera->WorldToScreenPoint({0, 0});
        widest = std::max({widest, std::abs(now.x - rest.x), std::abs(now.y - rest.y)});
    }
    // 0.3 units at 100 pixels per unit.
    EXPECT_GT(widest, 5.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({0, 0}), rest);
    EXPECT_FLOAT_EQ(camera->gameObject()->LocalPosition().z, -10);
}

} // namespace
