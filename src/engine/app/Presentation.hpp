#pragma once

#include "engine/app/App.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"

#include <SDL_rect.h>

#include <memory>
#include <optional>
#include <string>

namespace cw {

class EventSystem;
class FocusNavigator;
class FontLibrary;
class InputSystem;
class RenderDevice;
class TextureCache;
struct InputEvent;

struct PresentationOptions {
    // Without video SDL's video is never initialised: nothing is drawn, everything is laid out,
    // measured and recorded (tests, tools).
    bool video = false;
    std::string videoDriver; // "offscreen", "dummy", "x11", ...; empty: SDL's choice
    bool software = false;   // the software renderer: the same bytes on every run
    bool vsync = true;
    WindowOptions window;
    // The game view of a run without video.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Game view width / height allowed; a window outside this range gets bars.
    float minAspect = 0.4f;
    float maxAspect = 0.75f;
    Color barColor{0.05f, 0.02f, 0.05f, 1};
    // Off for runs nobody watches (the level simulator): nothing is drawn, UI is still laid out so
    // touches reach the right element.
    bool draw = true;
    // Off for runs that only want how the game ends: effect templates (particles, bolts) are not made,
    // the display's counters and bars go straight to their values, and without drawing the screen
    // is laid out only for input (and when the game asks, Canvas::ForceUpdateCanvases).
    bool effects = true;

    static PresentationOptions Headless(int width = 1080, int height = 1920);
    // A window of width x height on SDL's offscreen driver, drawn by the software renderer.
    static PresentationOptions Offscreen(int width, int height);
};

// The platform layer of a running game, plugged into the App's frame: the window and renderer (or
// the null backend), input from SDL and from tests routed to the UI and the world, sprite and font
// caches, drawing the world then the UI canvases, screenshots, and the application's pause, resume
// and quit.
class Presentation : public FrameHooks {
public:
    // nullptr and `error` set when the video driver, window or renderer cannot be had.
    static std::unique_ptr<Presentation> Open(App& app, const PresentationOptions& options,
                                              std::string* error);
    ~Presentation() override;
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    static Presentation* Current();

    void PollInput() override;
    void Render() override;
    // Without video and drawing, a frame with no input waiting has nothing to take in or show.
    bool Quiet() const override;
    // Effects and the display's own animations are shown: false only in a run that wants nothing
    // but how the game ends (no presentation at all counts as shown, as for a bare test world).
    static bool EffectsShown();

    bool HasVideo() const { return window_ != nullptr; }
    // Resizes the game view of a run without video (a window follows its own size).
    void SetScreenSize(int width, int height);
    // The game view inside the window's drawable pixels.
    SDL_Rect GameView() const { return view_; }
    // A window point (mouse events) as a screen point of the game view.
    Vector2 WindowToScreen(float x, float y) const;

    App& GetApp() { return app_; }
    Window* GetWindow() { return window_.get(); }
    RenderDevice& Device() { return *device_; }
    TextureCache& Textures() { return *textures_; }
    FontLibrary& Fonts() { return *fonts_; }
    InputSystem& Input() { return *input_; }
    EventSystem& Events() { return *events_; }
    FocusNavigator& Focus() { return *focus_; }
    bool Paused() const { return paused_; }

    // The next frame's pixels are read before it is presented and kept in LastScreenshot().
    void CaptureNextFrame() { captureNext_ = true; }
    const std::optional<Screenshot>& LastScreenshot() const { return lastShot_; }

private:
    Presentation(App& app, const PresentationOptions& options);
    void UpdateView();
    void Handle(const InputEvent& e);

    App& app_;
    PresentationOptions options_;
    bool sdlVideo_ = false;
    bool sdlControllers_ = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<FocusNavigator> focus_;
    bool paused_ = false;
    SDL_Rect view_{0, 0, 0, 0};
    float density_ = 1;
    bool captureNext_ = false;
    std::optional<Screenshot> lastShot_;
    Presentation* previous_ = nullptr;
};

} // namespace cw
