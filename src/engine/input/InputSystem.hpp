#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/KeyCode.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace cw {

// The state of the pointer (mouse and touch as one) and keys for the current frame, fed from SDL
// events and from injected ones. Input reads it. A game controller's D-pad, A and B arrive as the
// arrow keys, Return and Escape, as a TV remote's do.
class InputSystem {
public:
    static constexpr int kButtons = 3;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    // Queued for the next frame's input phase, after that frame's SDL events.
    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }
    std::vector<InputEvent> TakeQueued();
    bool HasQueued() const { return !queued_.empty(); }

    // Translates an SDL event; nullopt for what the game does not use. `toScreen` maps window points
    // to screen points; touch positions are fractions of `windowSize`.
    std::optional<InputEvent>
    Translate(const SDL_Event& e, const std::function<Vector2(float, float)>& toScreen, Vector2 windowSize);

    // A game controller of a run with video, opened as it is plugged in and closed as it goes.
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    // The key a controller button stands for; None for buttons the game does not use.
    static KeyCode ControllerKey(int sdlButton);
    // A controller went away (a level pauses).
    Event<> onControllerRemoved;

    // Clears what only lasts one frame; then each event of the frame is applied in order.
    void BeginFrame();
    void Apply(const InputEvent& e);

    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    Vector2 MousePosition() const { return position_; }
    Vector2 ScrollDelta() const { return scroll_; }
    bool GetKey(KeyCode k) const { return keys_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return keysDown_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return keysUp_[Index(k)]; }
    bool AnyKeyDown() const;

    // The platform's text entry (on-screen keyboard, input method) for a text field at `screenRect`.
    void StartTextInput(const Rect& screenRect);
    void StopTextInput();
    bool TextInputActive() const { return textInput_; }
    // Whether SDL is asked for text entry (a run with video).
    void UseSdlText(bool use) { sdlText_ = use; }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }

    std::vector<InputEvent> queued_;
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{}, keysDown_{}, keysUp_{};
    Vector2 position_;
    Vector2 scroll_;
    std::optional<int64_t> finger_; // the touch that drives the pointer
    bool textInput_ = false;
    bool sdlText_ = false;
    std::vector<_SDL_GameController*> controllers_;
    InputSystem* previous_ = nullptr;
};

} // namespace cw
