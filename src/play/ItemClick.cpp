/*
 * Swaps a sprite to its pressed look on touch and back after kPressTime; `pressed_` stays set
 * until then, so further presses do not start a second Release.
 */
#include "play/ItemClick.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ItemClick);

void ItemClick::Bind(FieldBinder& b, ItemClick& c) {
    b.Ref("image", c.image);
    b.Field("press", c.press);
    b.Field("original", c.original);
}

void ItemClick::Awake() {
    if (!image) image = GetComponent<SpriteRenderer>();
    if (image) image->sprite = original;
}

void ItemClick::OnPointerDown(PointerEventData& /*e*/) {
    if (!image || pressed_) return;
    // A sprite that is neither of the two was set by other code and is left alone.
    if (image->sprite != original && image->sprite != press) return;
    image->sprite = press;
    pressed_ = true;
    StartSequence(Release());
}

Sequence ItemClick::Release() {
    co_await Wait(kPressTime);
    if (image) image->sprite = original;
    pressed_ = false;
}

} // namespace cw
