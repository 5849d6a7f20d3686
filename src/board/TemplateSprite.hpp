#pragma once

#include <string>
#include <string_view>

namespace cw {

// The picture a template draws: the sprite of its first sprite renderer (the root's, else the first
// found in its children, depth first). Icons of targets and flights copy it without making the object.
class TemplateSprite {
public:
    // Empty when the template is missing or draws no sprite.
    static std::string Of(std::string_view templatePath);
};

} // namespace cw
