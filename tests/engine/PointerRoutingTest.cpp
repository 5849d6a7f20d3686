/*
 * Checks which object receives a press, release or click when UI elements and world colliders
 * share the screen. Probes append "name.down", "name.up" and "name.click" to the shared list
 * events, which the fixture and the test loops clear so that each case sees just its own entries.
 * Taps and drags are fed in through the input helper, and some tests also query Physics2D directly
 * or read the recorded draws. World and canvas positions have y upwards from the screen's centre,
 * while taps have y downwards from its top: world (2, 0) and canvas (200, 0) are both at screen
 * (740, 960).
 */
#include "support/UiTest.hpp"

#include "engine/input/BoxCollider2D.hpp"
#include "engine/input/CircleCollider2D.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

std::vector<std::string> events;

// Notes every pointer event it gets, by its object's name.
struct Probe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { events.push_back(gameObject()->name + ".down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back(gameObject()->name + ".up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back(gameObject()->name + ".click"); }
};

// On the 1080 x 1920 screen a canvas unit is a pixel and the world has 100 pixels per unit.
class PointerRouting : public test::UiTest {
protected:
    PointerRouting() {
        events.clear();
        // Half the view's height in world units: 2 x 9.6 units over 1920 pixels gives the 100
        // pixels per unit that the tap positions rely on.
        GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    // A world object at `world` drawn in `layer` with a collider.
    template <typename Collider>
    Collider* WorldThing(std::string_view name, Vector2 world, const char* layer) {
        GameObject* o = GameObject::Create(name);
        o->SetPosition(world);
        o->AddComponent<SpriteRenderer>()->sortingLayer = layer;
        o->AddComponent<Probe>();
        return o->AddComponent<Collider>();
    }
    // Without a probe the object leaves no entries in events, which suits tests that count a
    // button's clicks instead.
    Image* UiThing(std::string_view name, GameObject* parent, Vector2 at, Vector2 size, bool probe = true) {
        RectTransform* rt = MakeRect(name, parent, at, size);
        if (probe) rt->gameObject()->AddComponent<Probe>();
        return rt->gameObject()->AddComponent<Image>();
    }
    // Reduces events to the names that were clicked, in order: "Panel.click" becomes "Panel". The
    // length check comes first because a shorter entry such as "A.up" would make the unsigned
    // subtraction wrap round.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.size() > 6 && e.compare(e.size() - 6, 6, ".click") == 0)
                out.push_back(e.substr(0, e.size() - 6));
        return out;
    }
};

TEST_F(PointerRouting, TapGoesToTheTopmostUiElseTheTopmostWorldCollider) {
    // World: a cookie (circle, radius 100 px) over a tile (box 300 px), both around screen (740, 960).
    WorldThing<CircleCollider2D>("Cookie", {2, 0}, "Item")->radius = 1;
    // Same centre as the cookie, so where both shapes contain the tap the sorting layer decides,
    // and "Item" wins over "tile_layer".
    WorldThing<BoxCollider2D>("Tile", {2, 0}, "tile_layer")->size = {3, 3};
    // A canvas with a higher sort order, earlier in the hierarchy, still draws over the later one.
    GameObject* popupCanvas = MakeCanvas("Popup Canvas", 5);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    UiThing("Popup", popupCanvas, {-300, 0}, {200, 200});
    UiThing("Under", canvas, {-300, 0}, {200, 200});
    // A panel over the cookie, with a label that takes no raycasts lying over it.
    Image* panel = UiThing("Panel", canvas, {200, 0}, {120, 120});
    // The label has a probe as well, so a tap it wrongly took would show up under its name.
    UiThing("Label", panel->gameObject(), {}, {120, 120}, true)->raycastTarget = false;
    // A group that lets the pointer through, over the lower part of the cookie.
    Image* ghost = UiThing("Ghost", canvas, {200, -85}, {40, 40});
    ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Siblings: the later one is on top.
    UiThing("Back", canvas, {-200, 400}, {200, 200});
    UiThing("Front", canvas, {-200, 400}, {200, 200});
    // A mask clips its children for the pointer too.
    RectTransform* mask = MakeRect("Mask", canvas, {-200, -400}, {200, 200});
    mask->gameObject()->AddComponent<RectMask2D>();
    // Reaches from y 1260 to 1560 on the screen, but the mask ends at 1460. The tap at 1380
    // therefore hits it and the one at 1510 hits nothing.
    UiThing("Masked", mask->gameObject(), {0, -50}, {200, 300});
    // Inactive things take nothing.
    UiThing("Hidden", canvas, {0, 700}, {200, 200})->gameObject()->SetActive(false);

    struct Case {
        Vector2 tap;
        const char* receiver; // "" for nobody
    };
    // The tap at (740, 1045) lies on the ghost and 85 pixels from the cookie's centre, so it falls
    // through to the cookie. The one at (600, 820) is about 198 pixels from that centre, outside
    // the circle but inside the tile, whose left and top edges are at 590 and 810. At x 900 the
    // tile has already ended, at 890.
    const Case cases[] = {
        {{740, 960}, "Panel"}, {{740, 1045}, "Cookie"}, {{770, 1040}, "Cookie"}, {{600, 820}, "Tile"},
        {{900, 960}, ""},      {{240, 960}, "Popup"},   {{340, 560}, "Front"},   {{340, 1380}, "Masked"},
        {{340, 1510}, ""},     {{540, 260}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.tap.x << "," << c.tap.y);
        events.clear();
        input.Tap(c.tap);
        const std::string receiver = c.receiver;
        EXPECT_EQ(Clicks(),
                  receiver.empty() ? std::vector<std::string>{} : std::vector<std::string>{receiver});
        if (!receiver.empty()) {
            // Press, release and click must all go to the same object, with no entry from anything
            // beneath it.
            EXPECT_EQ(events,
                      (std::vector<std::string>{receiver + ".down", receiver + ".up", receiver + ".click"}));
        }
    }
}

TEST_F(PointerRouting, UiBlocksTheWorldButPollingStillSeesThePress) {
    WorldThing<CircleCollider2D>("Cookie", {0, 0}, "Item")->radius = 1;
    UiThing("Panel", MakeCanvas(), {0, 0}, {50, 50});
    struct Case {
        Vector2 at;
        bool overUi;
        const char* down;
    };
    // The panel reaches 25 pixels from the centre and the cookie 100, so the second press, 60
    // pixels out, misses the panel and still hits the cookie.
    for (const Case& c : {Case{{540, 960}, true, "Panel.down"}, Case{{600, 960}, false, "Cookie.down"}}) {
        events.clear();
        input.PointerDown(c.at);
        Frames(1);
        // The polled button state is true in both cases, whether or not the UI took the press.
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(EventSystem::Current()->IsPointerOverUI(), c.overUi);
        EXPECT_EQ(events, std::vector<std::string>{c.down});
        // Releases before the next case, so that its PointerDown is a new press.
        input.PointerUp(c.at);
        Frames(1);
    }
}

// The release is reported to the object that was pressed, wherever the pointer is by then. The
// click follows only if the pointer is back over that object, and whatever else lies under the
// release hears nothing.
TEST_F(PointerRouting, ClickNeedsTheReleaseOverWhatWasPressed) {
    GameObject* canvas = MakeCanvas();
    UiThing("A", canvas, {-200, 0}, {200, 200});
    UiThing("B", canvas, {200, 0}, {200, 200});
    struct Case {
        std::vector<Vector2> path; // press at the first, move through the rest, release at the last
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{340, 960}, {360, 980}}, {"A.down", "A.up", "A.click"}},              // moved a little inside
        {{{340, 960}, {740, 960}}, {"A.down", "A.up"}},                         // released over B
        {{{340, 960}, {540, 1500}, {350, 950}}, {"A.down", "A.up", "A.click"}}, // left and came back
        {{{540, 1500}, {340, 960}}, {}},                                        // pressed on nothing
    };
    for (const Case& c : cases) {
        events.clear();
        input.PointerDown(c.path.front());
        Frames(1);
        // Each move gets its own frame, so the pointer is seen at every stop, including the one
        // outside A, before the release.
        for (size_t i = 1; i < c.path.size(); ++i) {
            input.PointerMove(c.path[i]);
            Frames(1);
        }
        input.PointerUp(c.path.back());
        Frames(1);
        EXPECT_EQ(events, c.expected) << "path starting " << c.path.front().x;
    }
}

TEST_F(PointerRouting, DragStartingOnAButtonInAScrollViewScrollsAndCancelsTheClick) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view = MakeRect("View", canvas, {}, {400, 600});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content is 1400 units taller than the view, which leaves room for the drag to scroll it.
    RectTransform* content = MakeRect("Content", view->gameObject(), {}, {400, 2000}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    RectTransform* buttonRect = MakeRect("Button", content->gameObject(), {0, -100}, {300, 100}, {0.5f, 1});
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    buttonRect->gameObject()->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The button's screen position is read next, so the layout has to be up to date.
    Layout();
    const Vector2 onButton = buttonRect->ScreenCenter();

    // A plain tap shows that the button does click, so the unchanged count after the drag is down
    // to the scrolling.
    input.Tap(onButton);
    EXPECT_EQ(clicks, 1);
    // The pointer goes 200 pixels up the screen. The content follows it and carries the button
    // along, so leaving the button cannot be relied on to prevent the click; the drag itself has
    // to cancel it.
    input.Drag(onButton, onButton - Vector2(0, 200), 8);
    EXPECT_EQ(clicks, 1);
    // Allows for up to 50 of the 200 pixels not reaching the content.
    EXPECT_GT(content->AnchoredPosition().y, 150);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(PointerRouting, PhysicsOverlapPointFollowsShapesTransformsAndSorting) {
    auto* box = WorldThing<BoxCollider2D>("Box", {0, 0}, "tile_layer");
    box->size = {2, 1};
    box->gameObject()->SetLocalRotation(90); // now 1 wide and 2 high
    auto* circle = WorldThing<CircleCollider2D>("Circle", {0, 0.5f}, "Effect");
    circle->radius = 0.25f;
    circle->gameObject()->SetLocalScale({2, 2, 1}); // radius 0.5 in the world
    auto* offset = WorldThing<BoxCollider2D>("Offset", {3, 0}, "Default");
    offset->offset = {0, 1};
    struct Case {
        Vector2 point;
        std::vector<std::string> topmostFirst;
    };
    // The turned box spans 0.5 to each side and 1 up and down, so (0.9, 0) misses it although the
    // unturned box would contain it. The point (0.45, 0.5) is inside the circle only because of
    // its scale. The point (0.3, 0.95) is about 0.54 from the circle's centre, just outside the
    // radius of 0.5, and hits the box alone.
    const Case cases[] = {
        {{0, 0.9f}, {"Circle", "Box"}},
        {{0, -0.9f}, {"Box"}},
        {{0.9f, 0}, {}},
        {{0.45f, 0.5f}, {"Circle", "Box"}},
        {{0.3f, 0.95f}, {"Box"}},
        {{3, 1.2f}, {"Offset"}},
        {{3, -0.2f}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (Collider2D* hit : Physics2D::OverlapPointAll(c.point))
            names.push_back(hit->gameObject()->name);
        EXPECT_EQ(names, c.topmostFirst) << c.point.x << "," << c.point.y;
        // The single query must agree with the first entry of the full list, and give null where
        // that list is empty.
        Collider2D* top = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(top ? top->gameObject()->name : "", c.topmostFirst.empty() ? "" : c.topmostFirst.front());
    }
}

// Equal layer and order: what comes later in the scene tree is on top, as the tree changes.
TEST_F(PointerRouting, PhysicsOverlapPointTiesGoToTheLaterObjectInTheTree) {
    auto* a = WorldThing<BoxCollider2D>("A", {0, 0}, "Default");
    auto* b = WorldThing<BoxCollider2D>("B", {0, 0}, "Default");
    auto* c = WorldThing<BoxCollider2D>("C", {0, 0}, "Default");
    c->gameObject()->SetParent(a->gameObject());
    // Queries afresh at each call, so a change to the tree has to show without a frame in between.
    const auto names = [] {
        std::vector<std::string> out;
        for (Collider2D* hit : Physics2D::OverlapPointAll({0, 0})) out.push_back(hit->gameObject()->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // The tree now reads A, its child C, then B. The topmost comes first in the result, so the
    // names are in reverse tree order.
    EXPECT_EQ(names(), (Names{"B", "C", "A"}));
    b->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(names(), (Names{"C", "A", "B"}));
    // Without a parent C goes behind the other roots, which leaves the order B, A, C and the same
    // result as before.
    c->gameObject()->SetParent(nullptr);
    EXPECT_EQ(names(), (Names{"C", "A", "B"}));
    c->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(names(), (Names{"A", "B", "C"}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (Names{"B", "C"}));
    // Disabling the collider alone is enough to take it out of the query, even though its object
    // stays active.
    b->SetEnabled(false);
    EXPECT_EQ(names(), (Names{"C"}));
    app->GetWorld().DestroyImmediate(c->gameObject());
    EXPECT_EQ(names(), Names{});
}

TEST_F(PointerRouting, DisabledButtonTakesNoClickAndLooksGreyPressedOneShrinksAndDarkens) {
    GameObject* canvas = MakeCanvas();
    auto make = [&](const char* name, Vector2 at, Color color) {
        // The three colour channels differ, so a grey in the recorded frame can only come from the
        // disabled button.
        Image* image = UiThing(name, canvas, at, {200, 100}, false);
        image->color = color;
        return image->gameObject()->AddComponent<Button>();
    };
    Button* off = make("Off", {-300, 0}, {0.2f, 0.8f, 0.3f, 1});
    Button* on = make("On", {300, 0}, {0.2f, 0.8f, 0.3f, 1});
    off->interactable = false;
    int offClicks = 0, onClicks = 0;
    off->onClick.AddListener([&] { ++offClicks; });
    on->onClick.AddListener([&] { ++onClicks; });
    input.Tap({240, 960});
    input.Tap({840, 960});
    EXPECT_EQ(offClicks, 0);
    EXPECT_EQ(onClicks, 1);

    const auto records = RecordFrame();
    // The records are indexed below. "Off" was created first and is drawn first, so it is record 0
    // and "On" is record 1.
    ASSERT_EQ(records.size(), 2u);
    const Color grey = records[0].color, normal = records[1].color;
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    EXPECT_FLOAT_EQ(normal.g, 0.8f);

    // Held down for a few frames: smaller and darker; released: exactly as before.
    input.PointerDown({840, 960});
    // Gives the button time to reach its full pressed scale, which is compared almost exactly
    // below.
    Frames(5);
    EXPECT_TRUE(on->IsPressed());
    EXPECT_NEAR(on->gameObject()->LocalScale().x, on->pressedScale, 1e-6);
    const auto pressed = RecordFrame();
    // The tint multiplies the image's own colour, and the scale shrinks the drawn rectangle from
    // its width of 200.
    EXPECT_NEAR(pressed[1].color.g, 0.8f * on->pressedTint.g, 1e-5);
    EXPECT_NEAR(pressed[1].dst.width, 200 * on->pressedScale, 1e-3);
    input.PointerUp({840, 960});
    Frames(5);
    EXPECT_EQ(on->gameObject()->LocalScale(), Vector3(1, 1, 1));
    // The long press ends over the same button, so it counts as a second click.
    EXPECT_EQ(onClicks, 2);
}

} // namespace
