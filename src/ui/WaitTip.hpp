#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

namespace cw {

class CanvasGroup;
class FieldBinder;

// The busy overlay: it blocks the screen at once but shows only after a second of real time, so
// quick answers never flash it. The scene holds it; it starts hidden.
class WaitTip : public SceneSingleton<WaitTip> {
public:
    static constexpr double kDelay = 1.0;
    static constexpr double kFadeIn = 0.1;

    Handle<cw::CanvasGroup> CanvasGroup;

    // On the scene's overlay; nothing without one. Show while shown keeps the running delay.
    static void Show();
    static void Hide();

    void Awake() override;
    void OnDisable() override;
    static void Bind(FieldBinder& b, WaitTip& t);

private:
    Sequence Appear();
    SequenceHandle delay_;
};

} // namespace cw
