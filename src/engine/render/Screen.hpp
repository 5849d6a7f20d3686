#pragma once

#include "engine/core/Math.hpp"

namespace cw {

// The game view: the letterboxed part of the window the game draws into, in pixels. Screen points
// are pixels from its top left corner, y down. Without a presentation it is the 1080 x 1920
// reference screen.
class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Drawable pixels per window point (2 on a high-DPI display).
    static float PixelDensity();

    // Set by the presentation when the window or the headless screen changes size.
    static void Set(int width, int height, float pixelDensity = 1);
    static void Reset();
};

} // namespace cw
