/*
 * Sets an image's sprite once, in Awake, to the one found for the current language. With an
 * atlasPath, spriteName is a name inside that atlas; without one it is itself a resource path.
 */
#include "ui/ImageSpriteReassign.hpp"

#include "ui/Atlas.hpp"
#include "ui/LResources.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ImageSpriteReassign);

void ImageSpriteReassign::Bind(FieldBinder& b, ImageSpriteReassign& r) {
    b.Field("atlasPath", r.atlasPath);
    b.Field("spriteName", r.spriteName);
    b.Field("autoResize", r.autoResize);
    b.Ref("image", r.image);
}

void ImageSpriteReassign::Awake() {
    if (!image) image = GetComponent<Image>();
    Image* target = image.Get();
    if (!target) return;
    std::optional<std::string> sprite;
    if (!atlasPath.empty()) {
        // An atlas that does not load leaves the sprite empty; the name is not tried as a path
        // instead.
        if (auto atlas = LResources::LoadAtlas(atlasPath)) sprite = atlas->GetSprite(spriteName);
    } else {
        sprite = LResources::SpritePath(spriteName);
    }
    // No sprite shows the image's plain colour, as an image without one does.
    target->sprite = sprite.value_or("");
    // Without a sprite the image keeps the size it already had.
    if (autoResize && sprite) target->SetNativeSize();
}

} // namespace cw
