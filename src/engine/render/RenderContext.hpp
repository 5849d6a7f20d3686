#pragma once

#include "engine/core/Rect.hpp"

#include <vector>

namespace cw {

class Camera;
class RenderDevice;
class TextureCache;

// What a draw call needs: where to draw, the textures, and (for world drawing) the camera.
struct RenderContext {
    RenderDevice& device;
    TextureCache& textures;
    const Camera* camera = nullptr;
    // Where the world's sprite masks are this frame, on screen (see SpriteMask::ScreenArea).
    std::vector<Rect> maskArea;
};

} // namespace cw
