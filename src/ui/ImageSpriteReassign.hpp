#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;
class Image;

// Gives an image the language-specific sprite `spriteName` (of the atlas at `atlasPath` when set)
// when created.
class ImageSpriteReassign : public Component {
public:
    std::string atlasPath;
    std::string spriteName;
    bool autoResize = false;
    Handle<Image> image;

    void Awake() override;
    static void Bind(FieldBinder& b, ImageSpriteReassign& r);
};

} // namespace cw
