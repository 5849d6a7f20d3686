#pragma once

#include "engine/core/Math.hpp"

#include <string>

namespace cw {

class GameObject;
class RectTransform;
class Text;

// The pieces the desktop host's overlay cards (the video and the store) are built from.
namespace overlay {

// A rect of `size` at `position` in its parent.
RectTransform* Place(GameObject* o, Vector2 position, Vector2 size);
// A bold, centred label that takes no pointer.
Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Color color,
            Vector2 position, Vector2 box);

} // namespace overlay
} // namespace cw
