/*
 * Builds the rects and labels that overlay cards are put together from; Label creates a child
 * object and has Place give it a rect before the text goes on.
 */
#include "host/desktop/OverlayParts.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace cw::overlay {

RectTransform* Place(GameObject* o, Vector2 position, Vector2 size) {
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Color color,
            Vector2 position, Vector2 box) {
    GameObject* o = GameObject::Create(name, parent);
    Place(o, position, box);
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // A label may lie over a button, so it must let presses through.
    t->raycastTarget = false;
    return t;
}

} // namespace cw::overlay
