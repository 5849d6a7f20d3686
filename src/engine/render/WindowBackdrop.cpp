/*
 * Keeps one shared list of enabled backdrops in the order they were enabled and computes how a
 * picture fills a window. Handles whose component is gone are dropped on each disable or lookup,
 * so Current falls back to the backdrop enabled before.
 */
#include "engine/render/WindowBackdrop.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(WindowBackdrop);

void WindowBackdrop::Bind(FieldBinder& b, WindowBackdrop& w) {
    b.Field("sprite", w.sprite);
    b.Field("tint", w.tint);
}

void WindowBackdrop::OnEnable() {
    shown_.emplace_back(this);
}

void WindowBackdrop::OnDisable() {
    std::erase_if(shown_, [this](const Handle<WindowBackdrop>& h) { return !h || h.Get() == this; });
}

WindowBackdrop* WindowBackdrop::Current() {
    std::erase_if(shown_, [](const Handle<WindowBackdrop>& h) { return !h; });
    return shown_.empty() ? nullptr : shown_.back().Get();
}

Rect WindowBackdrop::Cover(float pictureWidth, float pictureHeight, float windowWidth, float windowHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return Rect(0, 0, windowWidth, windowHeight);
    // The larger ratio fills both sides: a 100 x 200 picture in a 400 x 400 window scales by 4 to
    // 400 x 800, placed at (0, -200).
    const float scale = std::max(windowWidth / pictureWidth, windowHeight / pictureHeight);
    const float w = pictureWidth * scale, h = pictureHeight * scale;
    return Rect((windowWidth - w) / 2, (windowHeight - h) / 2, w, h);
}

} // namespace cw
