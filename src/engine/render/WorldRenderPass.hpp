#pragma once

#include "engine/render/RenderContext.hpp"

#include <vector>

namespace cw {

class Renderer;
class World;

// Draws the world through a camera: every active, enabled Renderer, back to front by sorting layer,
// then sorting order, then hierarchy order.
class WorldRenderPass {
public:
    // The renderers in drawing order; valid until objects change.
    static std::vector<Renderer*> Collect(const World& world);
    static void Draw(const World& world, RenderContext& context);
};

} // namespace cw
