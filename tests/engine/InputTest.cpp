/*
 * Checks input at two levels: what components see when the injector plays presses, keys and
 * application events, and how raw SDL events are translated into the engine's own. For the first,
 * small components record what they poll or receive, frame by frame or call by call. For the
 * second, a table of SDL events goes through one InputSystem in sequence. The translator remembers
 * which finger is down, so the order of that table matters.
 */
#include "support/UiTest.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include <string>
#include <vector>

using namespace cw;

namespace {

// What the game sees each frame, written from Update as game code would poll it.
struct Poller : Component {
    // One entry per Update, with a word and a trailing space for each thing seen; an empty string
    // is a frame with no input.
    std::vector<std::string> frames;
    void Update() override {
        std::string f;
        if (Input::GetMouseButtonDown(0)) f += "down ";
        if (Input::GetMouseButton(0)) f += "held ";
        if (Input::GetMouseButtonUp(0)) f += "up ";
        if (Input::GetKeyDown(KeyCode::Escape)) f += "back ";
        if (Input::GetKey(KeyCode::Escape)) f += "back-held ";
        frames.push_back(f);
    }
};

struct AppEvents : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

class InputFrames : public test::UiTest {};

TEST_F(InputFrames, DownAndUpLastOneFrameHeldLastsBetween) {
    auto* poller = GameObject::Create("poller")->AddComponent<Poller>();
    Frames(1);
    // Drops the entry of the warm-up frame, so that the list starts with the first press.
    poller->frames.clear();
    input.Hold({100, 200}, 3);
    input.PointerDown({5, 5});
    // Both edges fall into the next frame, which reports "down up " without "held ", since the
    // button is no longer down when polled.
    input.PointerUp({5, 5}); // a press shorter than a frame
    Frames(1);
    input.PressBack();
    // The hold gives the first four entries, the short press the fifth, and the back key the last
    // two, its release leaving an empty frame.
    EXPECT_EQ(poller->frames, (std::vector<std::string>{"down held ", "held ", "held ", "up ", "down up ",
                                                        "back back-held ", ""}));
    // The position stays where the pointer was last seen after the button is released.
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 5, 0));
}

TEST_F(InputFrames, PauseResumeAndQuitReachComponentsOnce) {
    auto* seen = GameObject::Create("app")->AddComponent<AppEvents>();
    Frames(1);
    input.Pause();
    input.Pause(); // minimised while already in the background
    input.Resume();
    input.Resume();
    EXPECT_FALSE(app->QuitRequested());
    input.Quit();
    EXPECT_TRUE(app->QuitRequested());
    input.Quit();
    // The repeated calls leave no entries: five calls to pause, resume and quit beyond the first
    // of each would show up here as duplicates.
    EXPECT_EQ(seen->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(InputFrames, SdlEventsBecomeOnePointerAndTheBackKey) {
    InputSystem& in = presentation->Input();
    // Window points to screen points: doubled (a high-DPI screen) and moved by a 40-pixel bar.
    const auto toScreen = [](float x, float y) { return Vector2(x * 2 - 40, y * 2); };
    // SDL gives finger positions as fractions of the window, so its size is needed: (0.5, 0.25) is
    // the window point (250, 250), which toScreen turns into (460, 500). Mouse positions are
    // window points already, so (100, 50) becomes (160, 100).
    const Vector2 window(500, 1000);
    auto event = [](Uint32 type) {
        SDL_Event e;
        // SDL_Event is a union, so it is cleared whole before the fields that matter are set.
        SDL_zero(e);
        e.type = type;
        return e;
    };
    struct Case {
        std::string name;
        SDL_Event sdl;
        bool expected;
        InputEventType type;
        Vector2 position;
        KeyCode key;
    };
    std::vector<Case> cases;
    {
        SDL_Event e = event(SDL_MOUSEBUTTONDOWN);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100, e.button.y = 50;
        cases.push_back({"left button", e, true, InputEventType::PointerDown, {160, 100}, KeyCode::None});
        // SDL also makes mouse events out of touches and marks them with this id. They must be
        // dropped, or one touch would press twice.
        e.button.which = SDL_TOUCH_MOUSEID;
        cases.push_back({"mouse made from a touch", e, false, {}, {}, KeyCode::None});
    }
    {
        SDL_Event e = event(SDL_FINGERDOWN);
        // The finger cases form one sequence. Finger 7 becomes the pointer, finger 8 is ignored
        // meanwhile, and once 7 has lifted its movements are ignored too.
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
        cases.push_back({"first finger", e, true, InputEventType::PointerDown, {460, 500}, KeyCode::None});
        e.tfinger.fingerId = 8;
        cases.push_back({"second finger ignored", e, false, {}, {}, KeyCode::None});
        e.type = SDL_FINGERMOTION;
        e.tfinger.fingerId = 7;
        // y keeps its 0.25, so the move lands at 0.1 x 500 x 2 - 40 = 60 and 500.
        e.tfinger.x = 0.1f;
        cases.push_back(
            {"first finger moves", e, true, InputEventType::PointerMove, {60, 500}, KeyCode::None});
        e.type = SDL_FINGERUP;
        cases.push_back({"first finger lifts", e, true, InputEventType::PointerUp, {60, 500}, KeyCode::None});
        e.type = SDL_FINGERMOTION;
        cases.push_back({"lifted finger", e, false, {}, {}, KeyCode::None});
    }
    // The Escape key and Android's back key both arrive as Escape.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e = event(SDL_KEYDOWN);
        e.key.keysym.sym = k;
        cases.push_back({"back key", e, true, InputEventType::KeyDown, {}, KeyCode::Escape});
    }
    {
        SDL_Event e = event(SDL_WINDOWEVENT);
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        cases.push_back({"minimised", e, true, InputEventType::Pause, {}, KeyCode::None});
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        cases.push_back({"restored", e, true, InputEventType::Resume, {}, KeyCode::None});
        cases.push_back({"to background",
                         event(SDL_APP_WILLENTERBACKGROUND),
                         true,
                         InputEventType::Pause,
                         {},
                         KeyCode::None});
        cases.push_back({"to foreground",
                         event(SDL_APP_DIDENTERFOREGROUND),
                         true,
                         InputEventType::Resume,
                         {},
                         KeyCode::None});
        cases.push_back({"closed", event(SDL_QUIT), true, InputEventType::Quit, {}, KeyCode::None});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ev = in.Translate(c.sdl, toScreen, window);
        ASSERT_EQ(ev.has_value(), c.expected);
        // For an event that should be ignored there is nothing more to compare, and the row's
        // remaining fields are fillers.
        if (!ev) continue;
        EXPECT_EQ(ev->type, c.type);
        EXPECT_EQ(ev->position, c.position);
        EXPECT_EQ(ev->key, c.key);
    }
}

} // namespace
