/*
 * Connects an App to a window, input and drawing, or to a null device when no video is wanted.
 * Open builds the parts in order of dependence and registers the object as a frame hook, after
 * which the App calls PollInput early in each stepped frame and Render late in it. PollInput
 * gathers SDL and queued events, lays out the canvases and hands each event to Handle. UpdateView
 * keeps the game's rectangle within the allowed aspect ratios, and both pointer conversion and
 * drawing rely on it.
 */
#include "engine/app/Presentation.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/WindowBackdrop.hpp"
#include "engine/render/WorldRenderPass.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasPass.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/FontLibrary.hpp"

#include <SDL.h>

#include <cmath>

namespace cw {
namespace {
Presentation* g_current = nullptr;
} // namespace

PresentationOptions PresentationOptions::Headless(int width, int height) {
    PresentationOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

// Still goes through SDL and a real render device, so the size belongs to the window; Headless
// instead sets the screen size that the null device is given.
PresentationOptions PresentationOptions::Offscreen(int width, int height) {
    PresentationOptions o;
    o.video = true;
    o.videoDriver = "offscreen";
    o.software = true;
    o.vsync = false;
    o.window.width = width;
    o.window.height = height;
    return o;
}

Presentation::Presentation(App& app, const PresentationOptions& options)
    : app_(app), options_(options), previous_(g_current) {}

// Returning early on failure destroys p, and the destructor shuts down only the subsystems whose
// flags were set. The new object becomes current only at the end, so a failed Open leaves the
// previous one in place.
std::unique_ptr<Presentation> Presentation::Open(App& app, const PresentationOptions& options,
                                                 std::string* error) {
    auto p = std::unique_ptr<Presentation>(new Presentation(app, options));
    if (options.video) {
        // An explicit driver wins over the SDL_VIDEODRIVER environment variable.
        if (!options.videoDriver.empty())
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
        // One pointer: touches come as touches and the mouse as the mouse, never both for one press.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // On Android the back button then arrives as a key event instead of leaving the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        // The driver hint has to be set before this call, because SDL picks its video driver here.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return nullptr;
        }
        p->sdlVideo_ = true;
        // Without a controller subsystem the game still plays with keys and the pointer.
        p->sdlControllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!p->sdlControllers_) Log::Warning("[Presentation] no game controllers: {}", SDL_GetError());
        p->window_ = Window::Open(options.window, error);
        if (!p->window_) return nullptr;
        p->device_ = RenderDevice::Create(p->window_->Native(), options.software, options.vsync, error);
        if (!p->device_) return nullptr;
        SDL_StopTextInput(); // on until a text field asks for it
    } else {
        p->device_ = RenderDevice::CreateNull();
        p->device_->SetNullOutputSize(options.screenWidth, options.screenHeight);
    }
    p->textures_ = std::make_unique<TextureCache>(*p->device_);
    p->fonts_ = std::make_unique<FontLibrary>();
    p->input_ = std::make_unique<InputSystem>();
    p->input_->UseSdlText(p->sdlVideo_);
    p->events_ = std::make_unique<EventSystem>();
    p->focus_ = std::make_unique<FocusNavigator>();
    SortingLayers::Reload();
    g_current = p.get();
    // Gives Screen a valid size before the first frame can reach this object through the hooks.
    p->UpdateView();
    app.AddHooks(p.get());
    return p;
}

Presentation::~Presentation() {
    // Unhooked first, so no frame can call into a half-destroyed object. The rest goes in order of
    // dependence: textures before the device, the device before its window, and the window before
    // SDL video.
    app_.RemoveHooks(this);
    focus_.reset();
    events_.reset();
    input_.reset();
    if (sdlControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    fonts_.reset();
    textures_.reset();
    device_.reset();
    window_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // If a newer Presentation is current, its pointer and screen size are left alone.
    if (g_current == this) {
        g_current = previous_;
        Screen::Reset();
    }
}

Presentation* Presentation::Current() {
    return g_current;
}

void Presentation::SetScreenSize(int width, int height) {
    // A real window decides its own size, so this works for the null device only.
    if (window_) return;
    device_->SetNullOutputSize(width, height);
    UpdateView();
    CanvasPass::Layout(app_.GetWorld());
}

void Presentation::UpdateView() {
    // At least one pixel each way, which keeps the divisions below from meeting a zero height.
    const int w = std::max(device_->OutputWidth(), 1), h = std::max(device_->OutputHeight(), 1);
    // Output pixels per window unit: 2880 pixels across a window 1440 wide give 2.
    density_ = window_ && window_->Width() > 0 ? static_cast<float>(w) / window_->Width() : 1.0f;
    SDL_Rect v{0, 0, w, h};
    const float aspect = static_cast<float>(w) / h;
    // Too wide gets bars left and right, too narrow gets them above and below. With a maxAspect of
    // 2, a 2400x1000 output gives a view 2000 wide starting at x = 200.
    if (aspect > options_.maxAspect) {
        v.w = static_cast<int>(std::lround(h * options_.maxAspect));
        v.x = (w - v.w) / 2;
    } else if (aspect < options_.minAspect) {
        v.h = static_cast<int>(std::lround(w / options_.minAspect));
        v.y = (h - v.h) / 2;
    }
    view_ = v;
    Screen::Set(v.w, v.h, density_);
}

// Scales to pixels, then subtracts the bar: with density 2 and a view starting at 200, window x
// 150 becomes 100. Points on the left or top bar come out negative.
Vector2 Presentation::WindowToScreen(float x, float y) const {
    return {x * density_ - static_cast<float>(view_.x), y * density_ - static_cast<float>(view_.y)};
}

void Presentation::PollInput() {
    input_->BeginFrame();
    std::vector<InputEvent> events;
    if (sdlVideo_) {
        const auto toScreen = [this](float x, float y) { return WindowToScreen(x, y); };
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Read anew for each event, because a resize earlier in the batch may have changed it.
            const Vector2 windowSize(static_cast<float>(window_->Width()),
                                     static_cast<float>(window_->Height()));
            auto ev = input_->Translate(e, toScreen, windowSize);
            if (!ev) continue;
            // Later events of this batch are measured in the new size.
            if (ev->type == InputEventType::Resize) UpdateView();
            events.push_back(std::move(*ev));
        }
    }
    for (auto& e : input_->TakeQueued())
        events.push_back(std::move(e));
    // A run that only wants how the game ends lays the screen out for input alone.
    if (events.empty() && !options_.effects && !options_.draw) return;
    // Events are matched against the current layout, so canvases and focus are brought up to date
    // before any is handled.
    CanvasPass::Layout(app_.GetWorld());
    focus_->Refresh(app_.GetWorld());
    for (const InputEvent& e : events)
        Handle(e);
}

bool Presentation::EffectsShown() {
    return !g_current || g_current->options_.effects;
}

// With SDL video a frame is never quiet, as waiting events only show up by polling.
bool Presentation::Quiet() const {
    return !sdlVideo_ && !options_.draw && !input_->HasQueued();
}

void Presentation::Handle(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::Pause:
        // The flag lets only a real change through, so repeated pause events notify the game once.
        if (!paused_) {
            paused_ = true;
            app_.NotifyPause(true);
        }
        break;
    case InputEventType::Resume:
        if (paused_) {
            paused_ = false;
            app_.NotifyPause(false);
        }
        break;
    case InputEventType::Quit:
        if (!app_.QuitRequested()) {
            app_.NotifyQuit();
            app_.Quit();
        }
        break;
    case InputEventType::Resize:
        UpdateView();
        CanvasPass::Layout(app_.GetWorld());
        break;
    default:
        // Input state is updated before focus and UI see the event, so their handlers can read it
        // as already applied.
        input_->Apply(e);
        // The remote's arrows and OK move and press the focus; other keys reach the selected field.
        if (!focus_->Process(app_.GetWorld(), e)) events_->Process(app_.GetWorld(), e);
        break;
    }
}

void Presentation::Render() {
    UpdateView();
    if (!options_.draw) {
        if (options_.effects) CanvasPass::Layout(app_.GetWorld());
        return;
    }
    Camera* camera = Camera::Main();
    const Color background = camera ? camera->backgroundColor : Color(0, 0, 0, 1);
    const Texture* backdrop = nullptr;
    Rect backdropRect;
    Color backdropTint;
    // Only a window of another shape than the game view has room for the scene's backdrop.
    const int windowWidth = device_->OutputWidth(), windowHeight = device_->OutputHeight();
    if (const WindowBackdrop* shown = WindowBackdrop::Current();
        shown && (view_.w < windowWidth || view_.h < windowHeight)) {
        // Without a known size the backdrop stays null and only the bar colour is passed for the
        // area outside the view.
        const std::optional<Vector2> size = textures_->NativeSize(shown->sprite);
        if (size) {
            backdropRect = WindowBackdrop::Cover(size->x, size->y, static_cast<float>(windowWidth),
                                                 static_cast<float>(windowHeight));
            backdrop = textures_->Get(shown->sprite, backdropRect.width, backdropRect.height);
            backdropTint = shown->tint;
        }
    }
    device_->BeginFrame(view_, options_.barColor, background, backdrop, backdropRect, backdropTint);
    RenderContext context{*device_, *textures_, camera, {}, {}};
    WorldRenderPass::Draw(app_.GetWorld(), context);
    // Laid out again right before drawing, since Update and the tweens may have moved things after
    // PollInput.
    CanvasPass::Layout(app_.GetWorld());
    UiDrawContext ui{*device_, *textures_, fonts_->Ok() ? fonts_.get() : nullptr};
    CanvasPass::Draw(app_.GetWorld(), ui);
    WorldRenderPass::DrawOverUi(context);
    focus_->Draw(*device_, Time::realtimeSinceStartup());
    // Read before Present, because the back buffer's contents are not guaranteed afterwards. The
    // flag is cleared so that one request gives one shot.
    if (captureNext_) {
        captureNext_ = false;
        lastShot_ = device_->ReadPixels();
    }
    device_->Present();
    textures_->EndFrame();
}

} // namespace cw
