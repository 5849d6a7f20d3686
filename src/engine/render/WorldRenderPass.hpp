#pragma once

#include "engine/render/RenderContext.hpp"

#include <vector>

namespace cw {

class Renderer;
class SpriteMask;
class World;

// Draws the world through a camera: every active, enabled Renderer, back to front by sorting layer,
// then sorting order, then hierarchy order.
class WorldRenderPass {
public:
    // The renderers in drawing order, and the sprite masks found on the way; valid until objects change.
    static std::vector<Renderer*> Collect(const World& world, std::vector<const SpriteMask*>* masks = nullptr);
    // Sorting layers from this one on draw over the UI canvases (icons flying into the HUD).
    static constexpr const char* kOverUiLayer = "On Top UI";
    // The layers under the canvases; also finds this frame's mask area and the renderers over the
    // canvases, which DrawOverUi draws.
    static void Draw(const World& world, RenderContext& context);
    // The layers over the canvases, drawn after them; the canvases only lay out and draw UI, so the
    // world pass's list still holds.
    static void DrawOverUi(RenderContext& context);
};

} // namespace cw
