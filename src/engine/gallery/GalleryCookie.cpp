/*
 * Each click restarts a countdown of spinSeconds, which Update runs down and turns into a
 * rotation.
 */
#include "engine/gallery/GalleryCookie.hpp"

#include "engine/app/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(GalleryCookie);

void GalleryCookie::Bind(FieldBinder& b, GalleryCookie& c) {
    b.Field("spinSeconds", c.spinSeconds);
}

void GalleryCookie::OnPointerClick(PointerEventData&) {
    ++spins_;
    left_ = spinSeconds;
}

void GalleryCookie::Update() {
    if (left_ <= 0) return;
    left_ = std::max(0.0f, left_ - static_cast<float>(Time::deltaTime()));
    // With 0.1 of 0.4 seconds left the angle is 270; the final frame sets exactly 0 rather than
    // 360.
    gameObject()->SetLocalRotation(left_ > 0 ? 360.0f * (1 - left_ / spinSeconds) : 0.0f);
}

} // namespace cw
