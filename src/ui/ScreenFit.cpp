/*
 * Lays out the game area, its edges and the safe area whenever the screen size changes. LateUpdate
 * checks the setup through Ready and calls Fit, which picks the canvas scale, places the game area
 * and then fits the safe area inside it. Rates are height divided by width, so a larger rate means
 * a taller screen.
 */
#include "ui/ScreenFit.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(ScreenFit);

namespace {

void Place(RectTransform* rect, const Rect& r, float scale = 1) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    // The size is divided by the scale so that the scaled object still covers `r`: a width of 600
    // at scale 0.8 is set to 750.
    rect->sizeDelta = r.Size() * (1 / scale);
    rect->SetAnchoredPosition(r.Center());
    rect->gameObject()->SetLocalScale({scale, scale, 1});
}

void ShowEdge(const Handle<GameObject>& edge, const Rect& r) {
    if (!edge) return;
    edge->SetActive(true);
    if (auto* rect = edge->GetComponent<RectTransform>()) Place(rect, r);
}

} // namespace

void ScreenFit::Bind(FieldBinder& b, ScreenFit& s) {
    b.Ref("Canvas", s.Canvas);
    b.Field("Tall", s.Tall);
    b.Field("Wide", s.Wide);
    b.Field("BottomMargin", s.BottomMargin);
    b.Ref("GameArea", s.GameArea);
    b.Ref("SafeArea", s.SafeArea);
    b.Ref("LeftEdge", s.LeftEdge);
    b.Ref("RightEdge", s.RightEdge);
    b.Ref("TopEdge", s.TopEdge);
    b.Ref("BottomEdge", s.BottomEdge);
}

bool ScreenFit::Ready() {
    if (!Canvas || !GameArea || !SafeArea || !LeftEdge || !RightEdge || !TopEdge || !BottomEdge) return false;
    const Rect safe = Device::SafeArea();
    if (safe.width <= 0 || safe.height <= 0) return false;
    if (Wide.x <= 0 || Tall.x <= 0) return false;
    if (Wide.y / Wide.x > Tall.y / Tall.x) {
        // Ready runs every frame, so refused_ keeps this error to one log line.
        if (!refused_) Log::Error("ScreenFit: Tall rate < Wide rate!");
        refused_ = true;
        return false;
    }
    return true;
}

void ScreenFit::LateUpdate() {
    if (!Ready()) return;
    const ScreenSize screen = Device::Screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    // Fit runs once for each new size; until the first fit, the checks above are repeated every
    // frame.
    if (fitted_ && screen.width == width_ && screen.height == height_) return;
    Fit(screen.width, screen.height);
}

void ScreenFit::Fit(int width, int height) {
    fitted_ = true;
    width_ = width;
    height_ = height;
    Log::Info("ScreenFit: {} x {}", width, height);
    // Hides edges left from the previous fit; only those the new shape needs are shown again.
    for (const auto* edge : {&LeftEdge, &RightEdge, &TopEdge, &BottomEdge})
        (*edge)->SetActive(false);

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float rw = Canvas->referenceResolution.x;
    const float rh = Canvas->referenceResolution.y;
    const float r = h / w;
    const float wideRate = Wide.y / Wide.x;
    const float tallRate = Tall.y / Tall.x;
    float k = 0;
    // k is canvas units per screen pixel. Here the screen is at least as wide in shape as the
    // reference, so the height is matched and the width has room to spare.
    if (r <= rh / rw) {
        k = rh / h;
        Canvas->matchWidthOrHeight = 1;
        const float sw = w * k, sh = h * k;
        gameRect_ = {-sw / 2, -sh / 2, sw, sh};
        // Wider than Wide: with a 750 x 1334 reference and a 1000 x 1000 screen, k is 1.334 and
        // the canvas 1334 wide. The game area gets 1334 / (4 / 3) = 1000.5, and each side edge 166
        // after truncation.
        if (r < wideRate) {
            const float gw = rh / wideRate;
            const float edge = std::trunc((sw - gw) / 2);
            gameRect_ = {-gw / 2, -sh / 2, gw, sh};
            ShowEdge(LeftEdge, {-sw / 2, -sh / 2, edge, sh});
            ShowEdge(RightEdge, {sw / 2 - edge, -sh / 2, edge, sh});
        }
    } else {
        k = rw / w;
        Canvas->matchWidthOrHeight = 0;
        const float sw = w * k, sh = h * k;
        gameRect_ = {-sw / 2, -sh / 2, sw, sh};
        // Taller than Tall: the same reference on a 1000 x 2500 screen gives k = 0.75 and a height
        // of 1875. The game area gets 750 * 2436 / 1125 = 1624, and each edge 125.
        if (r >= tallRate) {
            const float gh = rw * tallRate;
            const float edge = std::trunc((sh - gh) / 2);
            gameRect_ = {-sw / 2, -gh / 2, sw, gh};
            ShowEdge(TopEdge, {-sw / 2, sh / 2 - edge, sw, edge});
            ShowEdge(BottomEdge, {-sw / 2, -sh / 2, sw, edge});
        }
    }
    Place(GameArea.Get(), gameRect_);

    Rect safe = Device::SafeArea();
    Log::Info("SafeArea: ({}, {}, {}, {})", safe.x, safe.y, safe.width, safe.height);
    // Stretches the safe area down to the bottom of the screen, still in pixels.
    if (!BottomMargin) safe.height = h - safe.y;
    // Screen pixels (top left, y down) to canvas units around the centre (y up).
    const Rect canvasSafe{(safe.x - w / 2) * k, (h / 2 - safe.yMax()) * k, safe.width * k, safe.height * k};
    // The device's safe area may reach under the edges, so it is cut to the game area.
    safeRect_ = Rect::Intersect(canvasSafe, gameRect_);
    // Shrinks only, never enlarges: 600 x 1334 against a 750 x 1334 reference gives 0.8, and Place
    // then sets a width of 750, so content made for the reference still fits.
    float scale = 1;
    if (safeRect_.width < rw || safeRect_.height < rh)
        scale = std::min(safeRect_.width / rw, safeRect_.height / rh);
    // Place divides by the scale, so zero must not reach it.
    if (scale <= 0) scale = 1; // nothing left to fit: keep the empty rectangle unscaled
    Place(SafeArea.Get(), safeRect_, scale);
}

} // namespace cw
