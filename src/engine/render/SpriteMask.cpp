/*
 * Turns mask rectangles in the world into the screen rectangles that masked sprites are clipped
 * to. ScreenArea projects each WorldRect, rounds its edges, then sorts and merges twice, first
 * into row spans and then into taller rectangles.
 */
#include "engine/render/SpriteMask.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cw {

CW_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Bind(FieldBinder& b, SpriteMask& m) {
    b.Field("size", m.size);
}

Rect SpriteMask::WorldRect() const {
    const Vector3 s = gameObject()->LossyScale();
    // The absolute value keeps the size positive on a mirrored object. Rotation plays no part.
    const Vector2 world(size.x * std::abs(s.x), size.y * std::abs(s.y));
    const Vector2 c = gameObject()->Position().xy();
    return {c.x - world.x / 2, c.y - world.y / 2, world.x, world.y};
}

std::vector<Rect> SpriteMask::ScreenArea(const std::vector<const SpriteMask*>& masks, const Camera& camera) {
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    boxes.reserve(masks.size());
    for (const SpriteMask* mask : masks) {
        const Rect w = mask->WorldRect();
        // World y points up and screen y down, so the world's top left corner is (xMin, yMax).
        const Vector3 a = camera.WorldToScreenPoint({w.xMin(), w.yMax(), 0});
        const Vector3 b = camera.WorldToScreenPoint({w.xMax(), w.yMin(), 0});
        const Box box{std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)};
        // Boxes that round to no width or height cover no pixel and are dropped.
        if (box.x1 > box.x0 && box.y1 > box.y0) boxes.push_back(box);
    }
    // Along each row: boxes of the same height that touch become one span.
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& l, const Box& r) { return std::tie(l.y0, l.y1, l.x0) < std::tie(r.y0, r.y1, r.x0); });
    std::vector<Box> spans;
    for (const Box& box : boxes) {
        if (!spans.empty()) {
            Box& last = spans.back();
            // The sort puts neighbours in a row next to each other, so comparing with the last
            // span is enough: 0 to 50 and 50 to 100 become 0 to 100. Exact comparison works
            // because the edges are whole numbers.
            if (last.y0 == box.y0 && last.y1 == box.y1 && box.x0 <= last.x1) {
                // The maximum matters when a box lies wholly inside the span.
                last.x1 = std::max(last.x1, box.x1);
                continue;
            }
        }
        spans.push_back(box);
    }
    // Down each column: spans of the same width that touch become one rectangle.
    std::sort(spans.begin(), spans.end(),
              [](const Box& l, const Box& r) { return std::tie(l.x0, l.x1, l.y0) < std::tie(r.x0, r.x1, r.y0); });
    std::vector<Rect> area;
    for (const Box& span : spans) {
        if (!area.empty()) {
            Rect& last = area.back();
            // Only spans with equal left and right edges join, so the result is still a rectangle.
            if (last.xMin() == span.x0 && last.xMax() == span.x1 && span.y0 <= last.yMax()) {
                last.height = std::max(last.yMax(), span.y1) - last.y;
                continue;
            }
        }
        area.push_back(Rect::MinMax({span.x0, span.y0}, {span.x1, span.y1}));
    }
    return area;
}

} // namespace cw
