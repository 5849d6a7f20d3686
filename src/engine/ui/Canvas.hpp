#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class FieldBinder;
class RectTransform;

// A screen-space UI surface drawn over the world. A root canvas covers the game view and scales its
// canvas units to pixels against a reference resolution, matching width and height by
// matchWidthOrHeight (Unity's CanvasScaler "match" mode). Canvases draw in sortingOrder; a nested
// canvas with overrideSorting draws as its own layer.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit (the root canvas's).
    float ScaleFactor() const;
    // The scale a root canvas gets on a screen: exp(lerp(log(w / refW), log(h / refH), match)).
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* rectTransform() const;
    // Draws as its own layer (a root, or nested with overrideSorting).
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }

    // Lays out every canvas now, for code that changed rectangles and needs their new sizes.
    static void ForceUpdateCanvases();

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas that exists, in creation order, so layout need not search the whole scene.
    static const std::vector<Canvas*>& All();

    void Awake() override;
    static void Bind(FieldBinder& b, Canvas& c);
};

} // namespace cw
