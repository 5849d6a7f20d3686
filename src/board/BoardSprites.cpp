/*
 * Swaps only the sprite on an object's SpriteRenderer; a null object or one without that component
 * is left alone.
 */
#include "board/BoardSprites.hpp"

#include "board/TemplateSprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace cw {

void SetSpriteFromTemplate(GameObject* object, const std::string& templatePath) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>())
        renderer->sprite = TemplateSprite::Of(templatePath);
}

} // namespace cw
