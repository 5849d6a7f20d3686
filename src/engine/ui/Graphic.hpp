#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"

#include <SDL_rect.h>

namespace cw {

class FieldBinder;
class FontLibrary;
class RectTransform;
class RenderDevice;
class TextureCache;
struct Texture;

// What a UI subtree inherits while it is drawn or hit: canvas group alpha and gates, the greyed
// look of disabled selectables, and the clip of masks (screen points).
struct UiState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool greyed = false;
    bool clipped = false;
    Rect clip;
};

struct UiDrawContext {
    RenderDevice& device;
    TextureCache& textures;
    FontLibrary* fonts; // nullptr: texts are not drawn
};

// Base of what a canvas draws (images, texts) and what the pointer can hit.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Set by a selectable to show its state (pressed: darker).
    Color stateTint{1, 1, 1, 1};

    virtual void DrawUi(UiDrawContext& context, const UiState& state) = 0;
    // Whether a screen point hits this graphic (its rectangle by default).
    virtual bool RaycastHit(Vector2 screenPoint) const;
    // Screen pixels per local unit along x and y (canvas scale times the objects' scales).
    Vector2 PixelScale() const;

    void Awake() override;

protected:
    // Draws `texture` (or its `source` part) over `local`, a rectangle in this object's local units.
    void DrawQuad(UiDrawContext& context, const Texture& texture, const SDL_Rect* source, const Rect& local,
                  Color tint) const;
    // Local point to screen point.
    Vector2 LocalToScreen(Vector2 local) const;
    // colour x state tint x inherited alpha, grey when greyed.
    Color FinalColor(const UiState& state, bool greyed) const;
    static Color Grey(Color c);
    static void BindGraphic(FieldBinder& b, Graphic& g);
};

} // namespace cw
