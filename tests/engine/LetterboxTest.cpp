#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/WindowBackdrop.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace cw;

namespace {

class Letterbox : public test::AppTest {
protected:
    // An 800 x 400 window over a game whose camera clears to green.
    std::unique_ptr<Presentation> OpenWideWindow() {
        std::string error;
        auto presentation = Presentation::Open(*app, PresentationOptions::Offscreen(800, 400), &error);
        EXPECT_NE(presentation, nullptr) << error;
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>()->backgroundColor = Color(0, 1, 0, 1);
        return presentation;
    }
    Screenshot Shoot(Presentation& presentation) {
        Frames(1);
        presentation.CaptureNextFrame();
        Frames(1);
        EXPECT_TRUE(presentation.LastScreenshot().has_value());
        return presentation.LastScreenshot().value_or(Screenshot{});
    }
};

// A portrait game in any window: windows wider or taller than the allowed aspects get bars, the
// game view is centred and is the screen the game lays out in.
TEST_F(Letterbox, TheGameViewKeepsAPortraitAspectCentredBetweenBars) {
    struct Case {
        const char* name;
        int width, height;
        SDL_Rect view;
    };
    const Case cases[] = {
        {"reference", 1080, 1920, {0, 0, 1080, 1920}},
        {"tall phone within the range", 1080, 2400, {0, 0, 1080, 2400}},
        {"landscape monitor: bars left and right", 1920, 1080, {555, 0, 810, 1080}},
        {"square: bars left and right", 1000, 1000, {125, 0, 750, 1000}},
        {"thinner than 0.4: bars above and below", 1000, 3000, {0, 250, 1000, 2500}},
    };
    auto presentation = Presentation::Open(*app, PresentationOptions::Headless(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presentation->SetScreenSize(c.width, c.height);
        const SDL_Rect v = presentation->GameView();
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.w, c.view.w);
        EXPECT_EQ(v.h, c.view.h);
        EXPECT_EQ(Screen::Width(), c.view.w);
        EXPECT_EQ(Screen::Height(), c.view.h);
        // A window point on the view's top-left corner is the screen's origin.
        const Vector2 origin =
            presentation->WindowToScreen(static_cast<float>(c.view.x), static_cast<float>(c.view.y));
        EXPECT_FLOAT_EQ(origin.x, 0);
        EXPECT_FLOAT_EQ(origin.y, 0);
    }
}

TEST_F(Letterbox, AWideWindowDrawsBarsBesideTheGameView) {
    auto presentation = OpenWideWindow();
    ASSERT_NE(presentation, nullptr);
    const Screenshot shot = Shoot(*presentation);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 400);
    const SDL_Rect v = presentation->GameView();
    EXPECT_EQ(v.w, 300);
    EXPECT_EQ(v.x, 250);
    const uint32_t bar = shot.At(10, 200), barRight = shot.At(790, 200), game = shot.At(400, 200);
    EXPECT_EQ(bar, barRight);
    EXPECT_EQ(game, 0xff00ff00u);
    EXPECT_NE(bar, game);
    EXPECT_EQ(shot.At(v.x - 1, 200), bar);
    EXPECT_EQ(shot.At(v.x, 200), game);
    EXPECT_EQ(shot.At(v.x + v.w - 1, 200), game);
    EXPECT_EQ(shot.At(v.x + v.w, 200), bar);
}

// A scene's backdrop fills the bars of a window of another shape; the game view is drawn as before.
TEST_F(Letterbox, TheScenesBackdropFillsTheBarsOfAWideWindow) {
    auto presentation = OpenWideWindow();
    ASSERT_NE(presentation, nullptr);
    const Screenshot bare = Shoot(*presentation);
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<WindowBackdrop>();
    backdrop->sprite = "Sprites/Splash/background";
    const Screenshot filled = Shoot(*presentation);
    const SDL_Rect v = presentation->GameView();
    EXPECT_NE(filled.At(10, 200), bare.At(10, 200)) << "the left bar shows the backdrop";
    EXPECT_NE(filled.At(790, 200), bare.At(790, 200)) << "the right bar shows the backdrop";
    EXPECT_EQ(filled.At(v.x, 200), 0xff00ff00u) << "the game view is the camera's";
    EXPECT_EQ(filled.At(v.x + v.w - 1, 200), 0xff00ff00u);
    // Covering, centred: a tall picture in a wide window is as wide as the window.
    const Rect cover = WindowBackdrop::Cover(100, 200, 800, 400);
    EXPECT_FLOAT_EQ(cover.width, 800);
    EXPECT_FLOAT_EQ(cover.height, 1600);
    EXPECT_FLOAT_EQ(cover.x, 0);
    EXPECT_FLOAT_EQ(cover.y, -600);
}

// A popup's dim over the whole game darkens the bars beside a portrait game too, not only its column;
// a dim that is not meant for the window, or one inside a clip, leaves them as they were.
TEST_F(Letterbox, ADimOverTheWholeGameDarkensTheBarsBesideIt) {
    struct Case {
        const char* name;
        bool coversWindow, clipped, darkens;
    };
    const Case cases[] = {
        {"a dim that covers the window", true, false, true},
        {"an image not meant for the window", false, false, false},
        {"a window dim inside a clip", true, true, false},
    };
    auto presentation = OpenWideWindow();
    ASSERT_NE(presentation, nullptr);
    const uint32_t bar = Shoot(*presentation).At(10, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* holder = GameObject::Create("Holder", canvas);
        auto* holderRect = holder->AddComponent<RectTransform>();
        holderRect->anchorMin = {0, 0};
        holderRect->anchorMax = {1, 1};
        if (c.clipped) holder->AddComponent<RectMask2D>();
        GameObject* dim = GameObject::Create("Dim", holder);
        auto* rect = dim->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        auto* image = dim->AddComponent<Image>();
        image->color = Color(0, 0, 0, 0.5f);
        image->raycastTarget = false;
        image->coversWindow = c.coversWindow;
        const Screenshot shot = Shoot(*presentation);
        const SDL_Rect v = presentation->GameView();
        EXPECT_NE(shot.At(v.x + 5, 200), 0xff00ff00u) << "the game view itself is dimmed";
        for (const int x : {10, 790}) {
            if (c.darkens) {
                EXPECT_NE(shot.At(x, 200), bar);
                EXPECT_LT(shot.At(x, 200) & 0xffu, bar & 0xffu);
            } else {
                EXPECT_EQ(shot.At(x, 200), bar);
            }
        }
        app->GetWorld().Destroy(canvas);
        Frames(1);
    }
}

} // namespace
