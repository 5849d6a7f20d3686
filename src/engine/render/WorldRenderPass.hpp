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
    // Sorting layers from this one on draw over the UI canvases (icons flying into the HUD).
    static constexpr const char* kOverUiLayer = "On Top UI";
    // The layers under the canvases.
    static void Draw(const World& world, RenderContext& context);
    // The layers over the canvases, drawn after them.
    static void DrawOverUi(const World& world, RenderContext& context);
};

} // namespace cw
