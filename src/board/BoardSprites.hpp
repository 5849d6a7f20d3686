#pragma once

#include <string>

namespace cw {

class GameObject;

// Gives the object's SpriteRenderer the sprite of a template, as a layer or piece changes stage.
void SetSpriteFromTemplate(GameObject* object, const std::string& templatePath);

} // namespace cw
