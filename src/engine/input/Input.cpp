/*
 * Answers each query from whichever InputSystem is current at the time of the call. Nothing is
 * cached here, so a system may be created or destroyed between calls, and the null check in each
 * method supplies the released or zero answer.
 */
#include "engine/input/Input.hpp"

#include "engine/input/InputSystem.hpp"

namespace cw {

bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}

Vector3 Input::MousePosition() {
    auto* s = InputSystem::Current();
    // The fallback is the origin, which is also a real screen position, the top left corner.
    return s ? Vector3(s->MousePosition()) : Vector3();
}

Vector2 Input::MouseScrollDelta() {
    auto* s = InputSystem::Current();
    return s ? s->ScrollDelta() : Vector2();
}

bool Input::GetKey(KeyCode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}

bool Input::AnyKeyDown() {
    auto* s = InputSystem::Current();
    return s && s->AnyKeyDown();
}

} // namespace cw
