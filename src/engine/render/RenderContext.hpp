#pragma once

#include "engine/core/Rect.hpp"

#include <vector>

namespace cw {

class Camera;
class RenderDevice;
class Renderer;
class TextureCache;

// What a draw call needs: where to draw, the textures, and (for world drawing) the camera.
struct RenderContext {
    RenderDevice& device;
    TextureCache& textures;
    const Camera* camera = nullptr;
    // Where the world's sprite masks are this frame, on screen (see SpriteMask::ScreenArea).
    std::vector<Rect> maskArea;
    // The renderers of the layers over the canvases, in drawing order, found by the world pass.
    std::vector<Renderer*> overUi;
};

} // namespace cw
