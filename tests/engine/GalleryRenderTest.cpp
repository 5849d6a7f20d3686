/*
 * Draws the Gallery scene offscreen and judges the pixels: colours at known places, the amount of
 * title ink in its rectangle, and byte equality of two seeded runs. A screenshot is asked for
 * first and filled by the next frame, so the request, one frame and the read must follow in that
 * order. The pixel tests share a fixture that opens the presentation before loading the scene,
 * while the seeded runs build an app of their own each time.
 */
#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/core/Random.hpp"
#include "engine/templates/SceneManager.hpp"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

using namespace cw;

namespace {

// The gallery drawn by the software renderer on SDL's offscreen driver, 540 x 960: a canvas unit
// is half a pixel and a world unit fifty.
class GalleryPixels : public test::AppTest {
protected:
    void SetUp() override {
        std::string error;
        presentation = Presentation::Open(*app, PresentationOptions::Offscreen(540, 960), &error);
        ASSERT_NE(presentation, nullptr) << error;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
        ASSERT_TRUE(SceneManager::LoadSceneNow("Gallery"));
        Frames(2);
    }
    // The scene's objects go while the presentation is still open, and the presentation goes
    // before the base class takes down the app it was opened on.
    void TearDown() override {
        world().DestroyAll();
        presentation.reset();
    }
    // Gives an empty Screenshot if the frame produced none, so callers check the size or the
    // pixels before relying on it.
    Screenshot Capture() {
        presentation->CaptureNextFrame();
        Frames(1);
        return presentation->LastScreenshot().value_or(Screenshot{});
    }
    std::unique_ptr<Presentation> presentation;
};

struct Rgb {
    int r, g, b;
};

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; 0xff8040 gives 255, 128, 64. The
// top byte is ignored.
Rgb At(const Screenshot& s, int x, int y) {
    const uint32_t p = s.At(x, y);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

TEST_F(GalleryPixels, KnownPlacesShowTheirColours) {
    const Screenshot shot = Capture();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    struct Case {
        const char* what;
        int x, y;
        std::function<bool(Rgb)> looks;
    };
    // The predicates ask for relations and ranges, not exact values, which leaves room for shading
    // and blending. The two radial fill points lie 15 pixels either side of (90, 570), one in the
    // filled quarter and one outside it. For the half alpha panel, a red of 240 over a red of 70
    // would give 155, inside the 110 to 200 allowed.
    const Case cases[] = {
        {"berry-purple backdrop at the top left", 6, 6,
         [](Rgb c) { return c.r > c.b && c.b > c.g && c.g < 60 && c.r > 70; }},
        {"green Play button, left end", 62, 385, [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 60; }},
        {"pink pressed button, left end", 214, 385, [](Rgb c) { return c.r > c.g + 60 && c.b > c.g; }},
        {"grey disabled button, left end", 362, 385,
         [](Rgb c) { return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10 && c.r > 90; }},
        {"cream tile corner beside the first cookie", 179, 183,
         [](Rgb c) { return c.r > 225 && c.g > 200 && c.b > 150; }},
        {"25% radial fill, top right quarter is gold", 105, 555,
         [](Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }},
        {"25% radial fill, bottom left is its dark back", 75, 585,
         [](Rgb c) { return c.r < 90 && c.g < 40 && c.b < 90; }},
        {"opaque alignment panel is cream", 70, 680,
         [](Rgb c) { return c.r > 240 && c.g > 225 && c.b > 190; }},
        {"half alpha panel is cream half over purple", 292, 908,
         [](Rgb c) { return c.r > 110 && c.r < 200 && c.g > 80 && c.g < 170; }},
    };
    for (const Case& c : cases) {
        const Rgb p = At(shot, c.x, c.y);
        // EXPECT lets the loop go on, so one run reports each place that is off together with the
        // colour found there.
        EXPECT_TRUE(c.looks(p)) << c.what << " at " << c.x << "," << c.y << " is " << p.r << "," << p.g << ","
                                << p.b;
    }
}

TEST_F(GalleryPixels, TitleInkIsInItsRectangleIncludingTheChinesePart) {
    const Screenshot shot = Capture();
    // The title's rectangle: 500 x 55 pixels centred at (270, 40); "饼干消消乐" is its right part.
    auto inkIn = [&](int x0, int x1) {
        int ink = 0;
        // The rectangle spans y 12.5 to 67.5 and x 20 to 520, so the columns 0 to 20 counted below
        // lie just outside it and must hold no ink.
        for (int y = 13; y < 68; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = At(shot, x, y);
                ink += p.r > 235 && p.g > 220 && p.b > 180; // the title's cream, not the backdrop
            }
        return ink;
    };
    EXPECT_GT(inkIn(290, 500), 300);
    EXPECT_GT(inkIn(40, 250), 300);
    EXPECT_EQ(inkIn(0, 20), 0);
}

// The gallery moves (bolts, sparkles, a popup), so sameness is asked of two runs from the same seed.
Screenshot GallerySeededRun() {
    // Seeding comes before the app and the scene exist, so random draws made while they are built
    // repeat as well.
    Random::Seed(777);
    App app;
    VirtualClock clock(app);
    std::string error;
    auto presentation = Presentation::Open(app, PresentationOptions::Offscreen(540, 960), &error);
    EXPECT_NE(presentation, nullptr) << error;
    // An early return hands back an empty Screenshot, which the caller must tell apart from a
    // drawn one.
    if (!presentation || !SceneManager::LoadSceneNow("Gallery")) return {};
    clock.Frames(40);
    presentation->CaptureNextFrame();
    clock.Frames(1);
    Screenshot shot = presentation->LastScreenshot().value_or(Screenshot{});
    // Objects are destroyed before the locals go, which happens in reverse order: the
    // presentation, the clock, then the app.
    app.GetWorld().DestroyAll();
    return shot;
}

TEST(GalleryRuns, TheSameSeedDrawsTheSameBytes) {
    const Screenshot a = GallerySeededRun();
    const Screenshot b = GallerySeededRun();
    // Two failed runs would both be empty and compare equal, so emptiness is ruled out first.
    ASSERT_FALSE(a.pixels.empty());
    EXPECT_TRUE(a.pixels == b.pixels);
}

} // namespace
