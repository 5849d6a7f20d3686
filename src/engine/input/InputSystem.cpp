/*
 * Keeps the state of pointer, buttons and keys that the game polls during a frame. SDL events go
 * through Translate, which filters them and turns them into InputEvents; injected events skip that
 * step and wait in a queue. For each frame BeginFrame must run first to clear the one-frame flags,
 * then Apply takes the events in order. Held state lasts across frames until a release arrives.
 */
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

InputSystem* g_current = nullptr;

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// Systems nest: the newest becomes current and remembers the one it replaced, to be restored on
// destruction.
InputSystem::InputSystem() : previous_(g_current) {
    g_current = this;
}

InputSystem::~InputSystem() {
    StopTextInput();
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
    // A system that is no longer current leaves the pointer alone, so it cannot displace a newer
    // one.
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

void InputSystem::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        // Opening a controller that is already open returns the same pointer with one more
        // reference. That extra reference is closed again, so each listed controller holds exactly
        // one.
        if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
            controllers_.push_back(c);
        else
            SDL_GameControllerClose(c);
    }
}

void InputSystem::CloseController(int instanceId) {
    std::erase_if(controllers_, [instanceId](SDL_GameController* c) {
        // Matched by instance id, because device indexes shift as controllers come and go.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

KeyCode InputSystem::ControllerKey(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::Escape;
    default:
        return KeyCode::None;
    }
}

std::vector<InputEvent> InputSystem::TakeQueued() {
    auto out = std::move(queued_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new
    // events are queued.
    queued_.clear();
    return out;
}

// This is not a pure conversion: it tracks the driving finger and opens or closes controllers.
// Each SDL event should therefore pass through once, in the order it arrived.
std::optional<InputEvent> InputSystem::Translate(const SDL_Event& e,
                                                 const std::function<Vector2(float, float)>& toScreen,
                                                 Vector2 windowSize) {
    InputEvent ev;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can also report touches as mouse events; these are dropped because the finger cases
        // below already handle the touch.
        if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        const int b = ButtonIndex(e.button.button);
        if (b < 0) return std::nullopt;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        ev.button = b;
        ev.position = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return ev;
    }
    case SDL_MOUSEMOTION:
        // While a finger drives the pointer, a real mouse must not pull it away.
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return std::nullopt;
        ev.type = InputEventType::PointerMove;
        ev.position = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        return ev;
    case SDL_MOUSEWHEEL:
        ev.type = InputEventType::Scroll;
        // The position is the one last set by Apply, not one read from the wheel event.
        ev.position = position_;
        ev.scroll = {e.wheel.preciseX, e.wheel.preciseY};
        // A flipped wheel reports reversed values, so negating them restores the usual direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.scroll = -ev.scroll;
        return ev;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger down drives the pointer until it lifts.
        const int64_t id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
            if (finger_) return std::nullopt;
            finger_ = id;
            ev.type = InputEventType::PointerDown;
        } else {
            // Moves and lifts of other fingers are ignored, as is a finger that was already down
            // when the driving one lifted.
            if (!finger_ || *finger_ != id) return std::nullopt;
            ev.type = e.type == SDL_FINGERUP ? InputEventType::PointerUp : InputEventType::PointerMove;
            if (e.type == SDL_FINGERUP) finger_.reset();
        }
        // Touches arrive as fractions: x 0.5 in a window 800 wide is window point 400.
        ev.position = toScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y);
        return ev;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.key = KeyCodeFromSdl(e.key.keysym.sym);
        ev.repeat = e.key.repeat != 0;
        if (ev.key == KeyCode::None) return std::nullopt;
        return ev;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.key = ControllerKey(e.cbutton.button);
        if (ev.key == KeyCode::None) return std::nullopt;
        return ev;
    case SDL_CONTROLLERDEVICEADDED:
        // SDL passes a device index when a controller is added but an instance id when one is
        // removed.
        OpenController(e.cdevice.which);
        return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        ev.type = InputEventType::ControllerRemoved;
        return ev;
    case SDL_TEXTINPUT:
        ev.type = InputEventType::TextInput;
        ev.text = e.text.text;
        return ev;
    case SDL_TEXTEDITING:
        ev.type = InputEventType::TextEditing;
        ev.text = e.edit.text;
        ev.cursor = e.edit.start;
        return ev;
    case SDL_APP_WILLENTERBACKGROUND:
        ev.type = InputEventType::Pause;
        return ev;
    case SDL_APP_DIDENTERFOREGROUND:
        ev.type = InputEventType::Resume;
        return ev;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        ev.type = InputEventType::Quit;
        return ev;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = InputEventType::Pause;
            return ev;
        case SDL_WINDOWEVENT_RESTORED:
            ev.type = InputEventType::Resume;
            return ev;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.type = InputEventType::Resize;
            return ev;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

void InputSystem::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    keysDown_.fill(false);
    keysUp_.fill(false);
    scroll_ = {};
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::PointerDown:
        position_ = e.position;
        // A button outside the range still moves the pointer but records no press.
        if (Valid(e.button)) held_[e.button] = down_[e.button] = true;
        break;
    case InputEventType::PointerMove:
        position_ = e.position;
        break;
    case InputEventType::PointerUp:
        position_ = e.position;
        // A release without a recorded press is ignored, so Up is reported only for a button that
        // was held.
        if (Valid(e.button) && held_[e.button]) {
            held_[e.button] = false;
            up_[e.button] = true;
        }
        break;
    case InputEventType::Scroll:
        // Several wheel events in one frame add up: steps of 1 and 2 read as 3.
        scroll_ += e.scroll;
        break;
    case InputEventType::ControllerRemoved:
        onControllerRemoved.Invoke();
        break;
    case InputEventType::KeyDown:
        // Only the change from released to held counts as Down, so a repeating key does not
        // trigger it again.
        if (!keys_[Index(e.key)]) keysDown_[Index(e.key)] = true;
        keys_[Index(e.key)] = true;
        break;
    case InputEventType::KeyUp:
        if (keys_[Index(e.key)]) keysUp_[Index(e.key)] = true;
        keys_[Index(e.key)] = false;
        break;
    // Text, pause, resume, quit and resize events change no state here.
    default:
        break;
    }
}

// A pointer button pressed this frame counts too, not just the keyboard.
bool InputSystem::AnyKeyDown() const {
    return std::any_of(keysDown_.begin(), keysDown_.end(), [](bool b) { return b; }) ||
           std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

void InputSystem::StartTextInput(const Rect& screenRect) {
    // Set even when SDL is not used, so a run without video still reports text entry as active.
    textInput_ = true;
    if (!sdlText_) return;
    SDL_Rect r{static_cast<int>(screenRect.x), static_cast<int>(screenRect.y),
               static_cast<int>(screenRect.width), static_cast<int>(screenRect.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void InputSystem::StopTextInput() {
    // SDL is stopped only if entry was active, so repeated calls and the destructor's call do no
    // extra work.
    if (textInput_ && sdlText_) SDL_StopTextInput();
    textInput_ = false;
}

} // namespace cw
