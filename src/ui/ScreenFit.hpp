#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Singleton.hpp"

namespace cw {

class Canvas;
class FieldBinder;
class RectTransform;

// Fits the game area to the screen: very wide screens get side edges, very tall ones top and bottom
// edges, and the safe area (the part clear of notches) is laid inside the game area, shrunk when it
// is smaller than the reference resolution. Canvas units follow the fitted side: the canvas matches
// height on wide screens and width on tall ones. The game area, the safe area and the four edges
// are children of the canvas.
class ScreenFit : public SceneSingleton<ScreenFit> {
public:
    Handle<cw::Canvas> Canvas;
    Vector2 Tall{1125, 2436}; // the tallest shape shown whole
    Vector2 Wide{3, 4};       // the widest shape shown whole
    bool BottomMargin = true; // false: the safe area reaches the screen's bottom
    Handle<RectTransform> GameArea;
    Handle<RectTransform> SafeArea;
    Handle<GameObject> LeftEdge;
    Handle<GameObject> RightEdge;
    Handle<GameObject> TopEdge;
    Handle<GameObject> BottomEdge;

    // In canvas units around the canvas centre, as of the last fit.
    const Rect& GameAreaRect() const { return gameRect_; }
    const Rect& SafeAreaRect() const { return safeRect_; }
    bool Fitted() const { return fitted_; }

    void LateUpdate() override;
    static void Bind(FieldBinder& b, ScreenFit& s);

private:
    bool Ready();
    void Fit(int width, int height);

    bool fitted_ = false;
    bool refused_ = false;
    int width_ = 0;
    int height_ = 0;
    Rect gameRect_;
    Rect safeRect_;
};

} // namespace cw
