/*
 * Stretches a rectangle over the game area, stopping at the safe area on each side whose flag is
 * off. Apply takes the bounds from ScreenFit in canvas units, converts them to UI pixels and then
 * to offsets in the parent's units. OnEnable tries this at once, and LateUpdate repeats it when
 * the rectangle's size differs from the one the last successful Apply stored.
 */
#include "ui/FullScreen.hpp"

#include "ui/ScreenFit.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

CW_REGISTER_COMPONENT(FullScreen);

void FullScreen::Bind(FieldBinder& b, FullScreen& f) {
    b.Field("ExtendToTop", f.ExtendToTop);
    b.Field("ExtendToBottom", f.ExtendToBottom);
    b.Field("ExtendToLeft", f.ExtendToLeft);
    b.Field("ExtendToRight", f.ExtendToRight);
}

void FullScreen::OnEnable() {
    Apply();
}

void FullScreen::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    if (rect && rect->Size() != size_) Apply();
}

bool FullScreen::Apply() {
    ScreenFit* fit = ScreenFit::Ins();
    auto* rect = GetComponent<RectTransform>();
    GameObject* parent = gameObject()->Parent();
    // Every failing return comes before the rectangle is touched, so false leaves the old
    // placement and size_ as they were.
    if (!fit || !fit->Fitted() || !fit->Canvas || !rect || !parent) return false;
    auto* parentRect = parent->GetComponent<RectTransform>();
    RectTransform* canvasRect = fit->Canvas->rectTransform();
    if (!parentRect || !canvasRect) return false;

    const Rect& game = fit->GameAreaRect();
    const Rect& safe = fit->SafeAreaRect();
    const Vector2 min{ExtendToLeft ? game.xMin() : safe.xMin(), ExtendToBottom ? game.yMin() : safe.yMin()};
    const Vector2 max{ExtendToRight ? game.xMax() : safe.xMax(), ExtendToTop ? game.yMax() : safe.yMax()};

    // Canvas units around the canvas centre to UI pixels, then to the parent's own units.
    const auto canvasCorners = canvasRect->WorldCorners();
    const Rect canvasLocal = canvasRect->GetRect();
    if (canvasLocal.width <= 0) return false;
    // Pixels per canvas unit: corners 1600 apart on a canvas 800 wide give 2. The width's scale is
    // used for y as well, so the canvas has to be scaled equally on both axes.
    const float canvasPixels = (canvasCorners[2].x - canvasCorners[0].x) / canvasLocal.width;
    const Vector2 centre{(canvasCorners[0].x + canvasCorners[2].x) / 2,
                         (canvasCorners[0].y + canvasCorners[2].y) / 2};
    const auto parentCorners = parentRect->WorldCorners();
    const Rect parentLocal = parentRect->GetRect();
    if (parentLocal.width <= 0) return false;
    const float parentPixels = (parentCorners[2].x - parentCorners[0].x) / parentLocal.width;
    if (parentPixels <= 0) return false;
    const Vector2 minUi = centre + min * canvasPixels;
    const Vector2 maxUi = centre + max * canvasPixels;
    // With the anchors on the parent's corners, the offsets are plain distances from those
    // corners. A parent starting at x = 100, a target at x = 0 and a scale of 2 give (0 - 100) / 2
    // = -50, which is 50 units beyond the parent's left side.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetOffsets((minUi - Vector2{parentCorners[0].x, parentCorners[0].y}) * (1 / parentPixels),
                     (maxUi - Vector2{parentCorners[2].x, parentCorners[2].y}) * (1 / parentPixels));
    // Read back after placing, so that LateUpdate does not take this change for a new one.
    size_ = rect->Size();
    return true;
}

} // namespace cw
