#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/PointerEvents.hpp"

#include <string>

namespace cw {

class FieldBinder;
class SpriteRenderer;

// Tap feedback for a sprite in the scene: pressed, it shows `press` for a moment, then `original`.
class ItemClick : public Component, public IPointerDownHandler {
public:
    static constexpr double kPressTime = 0.7;

    Handle<SpriteRenderer> image;
    std::string press;
    std::string original;

    bool Pressed() const { return pressed_; }

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    static void Bind(FieldBinder& b, ItemClick& c);

private:
    Sequence Release();

    bool pressed_ = false;
};

} // namespace cw
