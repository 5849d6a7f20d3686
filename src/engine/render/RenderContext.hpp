#pragma once

namespace cw {

class Camera;
class RenderDevice;
class TextureCache;

// What a draw call needs: where to draw, the textures, and (for world drawing) the camera.
struct RenderContext {
    RenderDevice& device;
    TextureCache& textures;
    const Camera* camera = nullptr;
};

} // namespace cw
