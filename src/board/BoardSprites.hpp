#pragma once

#include <string>

namespace cw {

class GameObject;

// The sprite the SpriteRenderer of a board template draws; empty when it has none.
std::string TemplateSprite(const std::string& templatePath);
// Gives the object's SpriteRenderer the sprite of a template, as a layer or piece changes stage.
void SetSpriteFromTemplate(GameObject* object, const std::string& templatePath);

} // namespace cw
