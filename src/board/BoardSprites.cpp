#include "board/BoardSprites.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/Templates.hpp"

namespace cw {

std::string TemplateSprite(const std::string& templatePath) {
    const nlohmann::ordered_json* tree = Templates::Load(templatePath);
    if (!tree || !tree->contains("components") || !(*tree)["components"].is_array()) return {};
    for (const auto& component : (*tree)["components"])
        if (component.is_object() && component.value("type", "") == "SpriteRenderer")
            return component.value("sprite", "");
    return {};
}

void SetSpriteFromTemplate(GameObject* object, const std::string& templatePath) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>())
        renderer->sprite = TemplateSprite(templatePath);
}

} // namespace cw
