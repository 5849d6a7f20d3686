/*
 * Builds sprites, masks and a camera in a world, records the draws of a frame and compares them
 * with rectangles worked out by hand. The camera shows 100 pixels per unit on a 1080 x 1920
 * screen, so world (x, y) lands at (540 + 100x, 960 - 100y): world y goes up, screen y goes down.
 * Other tests ask the texture cache, the sorting layers and the mask merging directly. The
 * resource root and the layer list are static state, so whatever changes them has to put them
 * back.
 */
#include "support/UiTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace cw;

namespace {

// Sprites from the test fixtures: wide.svg is 100 x 50, round.svg 96 x 96, blue.png 8 x 4.
class Sprites : public test::UiTest {
protected:
    Sprites() {
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 9.6f; // 100 pixels per unit on 1080 x 1920
    }
    // The root outlives the fixture, so tests that run later in the same process would otherwise
    // look among the fixtures.
    ~Sprites() override { Resources::SetRoot(CRUMBWISE_ASSET_DIR); }

    SpriteRenderer* MakeSprite(std::string_view name, std::string sprite, std::string layer = "Default",
                               int order = 0, GameObject* parent = nullptr) {
        auto* s = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        s->sprite = std::move(sprite);
        s->sortingLayer = std::move(layer);
        s->sortingOrder = order;
        return s;
    }
    // Turns draw records back into object names by comparing centres across the screen: a sprite
    // at x = -4 is found at pixel 140. Only x is compared, so the sprites passed in need different
    // x positions, or one record gives several names.
    static std::vector<std::string> Names(const std::vector<DrawRecord>& records,
                                          const std::vector<SpriteRenderer*>& by) {
        std::vector<std::string> out;
        for (const auto& r : records)
            for (auto* s : by)
                if (std::abs(r.dst.Center().x - (s->gameObject()->Position().x * 100 + 540)) < 0.01f)
                    out.push_back(s->gameObject()->name);
        return out;
    }
};

TEST_F(Sprites, DrawnBackToFrontBySortingLayerThenOrderThenHierarchy) {
    // Each sprite at its own x so the record tells which one it was.
    struct Entry {
        const char* name;
        const char* layer;
        int order;
    };
    const Entry entries[] = {
        {"effect", "Effect", 0},     {"item-5", "Item", 5},       {"background", "Background", 9},
        {"item-1", "Item", 1},       {"ontop", "On Top UI", -3},  {"tile", "tile_layer", 0},
        {"item-1-later", "Item", 1}, {"default", "Default", 100}, {"ui", "UI", 0}};
    std::vector<SpriteRenderer*> sprites;
    // Nine sprites one unit apart run from x = -4 to 4, pixels 140 to 940, so none is left out for
    // being off screen.
    float x = -4;
    for (const Entry& e : entries) {
        SpriteRenderer* s = MakeSprite(e.name, "Sprites/Test/round", e.layer, e.order);
        s->gameObject()->SetPosition({x, 0});
        x += 1;
        sprites.push_back(s);
    }
    const auto order = Names(RecordFrame(), sprites);
    // The layer outranks the order: "ontop" comes last in spite of its -3, and "default" stays
    // near the back with 100. Equal layer and order, as with the two item-1 sprites, falls back to
    // the order they were created in.
    EXPECT_EQ(order, (std::vector<std::string>{"background", "default", "tile", "item-1", "item-1-later",
                                               "item-5", "effect", "ui", "ontop"}));
}

TEST_F(Sprites, SizeComesFromTheImageAtOneHundredPixelsPerUnit) {
    struct Case {
        const char* sprite;
        Vector2 size;  // set on the renderer; zero: from the image
        Vector3 scale; // of the object
        Vector2 pixels;
    };
    const Case cases[] = {
        {"Sprites/Test/wide", {}, {1, 1, 1}, {100, 50}},
        {"Sprites/Test/wide", {}, {2, 0.5f, 1}, {200, 25}},
        {"Sprites/Test/round", {}, {1, 1, 1}, {96, 96}},
        {"Sprites/Test/blue", {}, {1, 1, 1}, {8, 4}},
        {"Sprites/Test/wide", {2, 1}, {1, 1, 1}, {200, 100}},
        {"Sprites/Test/round", {0.5f, 0.5f}, {-1, 1, 1}, {50, 50}}, // mirrored by its scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " size " << c.size.x << " scale " << c.scale.x);
        SpriteRenderer* s = MakeSprite("s", c.sprite);
        s->size = c.size;
        s->gameObject()->SetPosition({1.5f, -2});
        s->gameObject()->SetLocalScale(c.scale);
        const auto records = RecordFrame();
        ASSERT_EQ(records.size(), 1u);
        // Width is units times scale times 100: a size of 0.5 at scale -1 still gives 50, because
        // mirroring must not make the rectangle negative.
        EXPECT_FLOAT_EQ(records[0].dst.width, c.pixels.x);
        EXPECT_FLOAT_EQ(records[0].dst.height, c.pixels.y);
        EXPECT_FLOAT_EQ(records[0].dst.Center().x, 540 + 150);
        EXPECT_FLOAT_EQ(records[0].dst.Center().y, 960 + 200);
        EXPECT_EQ(records[0].label, c.sprite);
        // The next case expects exactly one record, so this sprite has to be gone before then.
        world().DestroyImmediate(s->gameObject());
    }
}

TEST_F(Sprites, HiddenDisabledTransparentAndOffScreenSpritesAreNotDrawn) {
    SpriteRenderer* shown = MakeSprite("shown", "Sprites/Test/round");
    MakeSprite("disabled", "Sprites/Test/round")->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden parent");
    hidden->SetActive(false);
    MakeSprite("under hidden", "Sprites/Test/round", "Default", 0, hidden);
    MakeSprite("clear", "Sprites/Test/round")->SetAlpha(0);
    // 30 units up is far beyond the 9.6 units the camera sees above its centre.
    MakeSprite("far away", "Sprites/Test/round")->gameObject()->SetPosition({0, 30});
    const auto records = RecordFrame();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(records[0].dst.Center().x, shown->gameObject()->Position().x * 100 + 540);
}

TEST_F(Sprites, SvgTexturesAreMadeAtTheDrawnSizeRoundedUpToBuckets) {
    struct Case {
        float drawn; // pixels wide the 96-pixel image is drawn
        int texture; // pixels wide it is rasterised
    };
    // Buckets are steps of 2^(1/4): the texture is never smaller than what is drawn.
    const Case cases[] = {{96, 96}, {60, 68}, {100, 114}, {150, 161}, {192, 192}, {400, 457}};
    // Buckets start from the image's own 96 pixels. Drawn at 60 it needs 96 / 2^(1/2) = 68, since
    // the step below, 57, is too small; drawn at 400 it needs 96 * 2^(9/4) = 457.
    TextureCache& cache = presentation->Textures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        const Texture* t = cache.Get("Sprites/Test/round", c.drawn, c.drawn);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, c.texture);
        EXPECT_GE(t->width, static_cast<int>(c.drawn));
    }
    // Sizes inside one bucket share a texture; PNGs have one texture at their own size.
    EXPECT_EQ(cache.Get("Sprites/Test/round", 101, 101), cache.Get("Sprites/Test/round", 113, 113));
    // 101 and 113 both fit the 114 bucket, while 120 needs the next one, 136.
    EXPECT_NE(cache.Get("Sprites/Test/round", 101, 101), cache.Get("Sprites/Test/round", 120, 120));
    EXPECT_EQ(cache.Get("Sprites/Test/blue", 8, 4), cache.Get("Sprites/Test/blue", 400, 200));
    // The extra flag is part of what identifies a texture: same image and size, but a separate
    // entry.
    EXPECT_NE(cache.Get("Sprites/Test/blue", 8, 4), cache.Get("Sprites/Test/blue", 8, 4, true));
}

TEST_F(Sprites, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    MakeSprite("a", "Sprites/Test/nothing");
    MakeSprite("b", "Sprites/Test/nothing");
    EXPECT_TRUE(RecordFrame().empty());
    // A second frame shows that the error is held back across frames as well as between the two
    // sprites.
    EXPECT_TRUE(RecordFrame().empty());
    int errors = 0;
    for (const auto& e : log.Entries())
        errors += e.message == "[Render] no sprite \"Sprites/Test/nothing\"";
    EXPECT_EQ(errors, 1);
}

TEST_F(Sprites, SortingLayersCanBeReplacedAndUnknownNamesSortAsDefault) {
    LogCapture log;
    EXPECT_EQ(SortingLayers::IndexOf("Background"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("On Top UI"), 6);
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), SortingLayers::IndexOf("Default"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown sorting layer \"Nope\""));
    SortingLayers::Set({"Back", "Front"});
    // "Default" is not in the new list but still gets index 0, ahead of the names given; that is
    // why "Front" is 2 and not 1.
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("Front"), 2);
    // Brings back the project's layers, which later tests sort by.
    SortingLayers::Reload();
    EXPECT_EQ(SortingLayers::IndexOf("Item"), 3);
}

} // namespace

namespace {

// Where unit cells centred at `cells` are on screen, at 100 pixels per unit.
std::vector<Rect> AreaOf(const std::vector<Vector2>& cells) {
    std::vector<GameObject*> made;
    std::vector<const SpriteMask*> masks;
    for (Vector2 c : cells) {
        GameObject* o = GameObject::Create("Mask");
        o->SetPosition({c.x, c.y});
        masks.push_back(o->AddComponent<SpriteMask>());
        made.push_back(o);
    }
    // The area is returned as plain rectangles, so the mask objects can be destroyed right after,
    // leaving none behind for the next case.
    auto area = SpriteMask::ScreenArea(masks, *Camera::Main());
    for (GameObject* o : made) o->GetWorld().DestroyImmediate(o);
    return area;
}

TEST_F(Sprites, MaskCellsMergeIntoFewDisjointRectangles) {
    struct Case {
        const char* what;
        std::vector<Vector2> cells;
        std::vector<Rect> area; // screen pixels, y down; the camera centres (0, 0) at (540, 960)
    };
    // In the L, the bottom two cells join into one 200-wide strip at y 910 and the upper cell
    // stays alone at y 810. A hole keeps a row apart, as one rectangle over it would show sprites
    // where there is no mask.
    const std::vector<Case> cases = {
        {"one cell", {{0, 0}}, {{490, 910, 100, 100}}},
        {"a full 2 x 2 block", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{490, 810, 200, 200}}},
        {"an L", {{0, 0}, {1, 0}, {0, 1}}, {{490, 810, 100, 100}, {490, 910, 200, 100}}},
        {"a row with a hole", {{0, 0}, {2, 0}}, {{490, 910, 100, 100}, {690, 910, 100, 100}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        auto area = AreaOf(c.cells);
        // The order in which rectangles come out does not matter here, so both sides are compared
        // sorted by x, then y.
        std::sort(area.begin(), area.end(), [](const Rect& a, const Rect& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(area, c.area) << c.what;
    }
}

TEST_F(Sprites, MaskedSpriteShowsOnlyInsideTheMasks) {
    GameObject* mask = GameObject::Create("Mask");
    // Two units by one around the origin cover pixels 440 to 640 across and 910 to 1010 down, the
    // clip expected below.
    mask->AddComponent<SpriteMask>()->size = {2, 1};
    SpriteRenderer* inside = MakeSprite("inside", "Sprites/Test/round");
    SpriteRenderer* above = MakeSprite("above", "Sprites/Test/round");
    SpriteRenderer* free = MakeSprite("free", "Sprites/Test/round");
    inside->maskInteraction = above->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    above->gameObject()->SetPosition({0, 2});
    // Same place as "above", which spans 712 to 808 down and misses the mask. This one ignores
    // masks, so it is drawn, and without a clip.
    free->gameObject()->SetPosition({0, 2});
    const auto records = RecordFrame();
    ASSERT_EQ(records.size(), 2u) << "the masked sprite above the mask must not draw";
    ASSERT_TRUE(records[0].clip.has_value());
    EXPECT_EQ(*records[0].clip, Rect(440, 910, 200, 100));
    EXPECT_FALSE(records[1].clip.has_value());

    // Half over the mask: drawn, cut at the mask's top edge.
    inside->gameObject()->SetPosition({0, 0.5f});
    const auto half = RecordFrame();
    ASSERT_FALSE(half.empty());
    EXPECT_EQ(*half[0].clip, Rect(440, 910, 200, 100));
    // The sprite now spans 862 to 958. Its rectangle keeps its full size and sticks out above 910;
    // the clip alone does the cutting.
    EXPECT_LT(half[0].dst.yMin(), 910);
}

} // namespace
