#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"

#include <array>

namespace cw {

class FieldBinder;

// The rectangle of a UI object, placed in its parent's rectangle the way Unity's RectTransform is:
// anchors (fractions of the parent rectangle), a pivot (fraction of its own), the pivot's offset
// from the anchors (anchoredPosition) and the size beyond the anchors' span (sizeDelta). Units are
// canvas units (reference pixels of a 1080 x 1920 screen).
//
// The object's local position is kept equal to the anchored position laid out in the parent, so
// position tweens on UI objects move them; a resize keeps the anchored position.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Corners' offsets from their anchors.
    Vector2 OffsetMin() const {
        return AnchoredPosition() - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y);
    }
    Vector2 OffsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Stretches over the whole parent, `inset` canvas units in from each edge.
    void Stretch(float inset = 0);
    // The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size along axis 0 (x) or 1 (y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in UI space (game view pixels from the bottom left, y up): bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The bounding box of the corners in screen points.
    Rect ScreenRect() const;
    // A screen point in local units relative to the pivot.
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenCenter() const { return ScreenRect().Center(); }

    // Layout (the canvas does this every frame): place this rectangle in the parent's.
    void Layout(const Rect& parentRect);
    // A root canvas is sized by its screen, not by a parent.
    void DriveAsRoot(Vector2 size);
    const Rect& ParentRect() const { return parentRect_; }

    static Vector2 UiToScreen(Vector3 ui);
    static Vector3 ScreenToUi(Vector2 screen);
    static void Bind(FieldBinder& b, RectTransform& r);

private:
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchoredPosition_;
    Rect parentRect_;
    Vector2 anchorRef_; // where the anchored position was measured from at the last layout
    Vector2 written_;   // the local position the last layout wrote
    bool laidOut_ = false;
};

} // namespace cw
