/*
 * Fills a reward cell and marks it taken. SetData writes the icon and amount and remembers the
 * kind; SetTick switches the cell to its taken look, at once or with a shrinking tick. Parts left
 * unbound are skipped, so simpler cells can use the same component.
 */
#include "meta/RewardItem.hpp"

#include "meta/RewardIcons.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(RewardItem);

void RewardItem::Bind(FieldBinder& b, RewardItem& r) {
    b.Ref("icon", r.icon);
    b.Ref("amount", r.amount);
    b.Ref("tick", r.tick);
    b.Ref("tickImages", r.tickImages);
    b.Ref("tickHide", r.tickHide);
    b.Ref("succBg", r.succBg);
    b.Ref("dayOutline", r.dayOutline);
    b.Field("succColor", r.succColor);
}

void RewardItem::SetData(int type, int value) {
    _type = type;
    if (icon) icon->sprite = RewardIcons::Sprite(type);
    if (amount) amount->text = "+" + std::to_string(value);
}

void RewardItem::SetTick(bool anim) {
    if (succBg) succBg->SetActive(true);
    if (dayOutline) dayOutline->outlineColor = succColor;
    if (tick) tick->SetActive(true);
    if (tickHide) tickHide->SetActive(false);
    // The taken look is complete by now; the animation only adds movement.
    if (!anim) return;
    for (const Handle<Image>& image : tickImages) {
        if (!image) continue;
        GameObject* o = image->gameObject();
        // The image's present scale is where the tween ends: a tick at 0.8 starts at 1.2 and is
        // back at 0.8 after half a second.
        const Vector3 own = o->LocalScale();
        o->SetLocalScale({own.x * kTickFrom, own.y * kTickFrom, own.z});
        Tweens::Scale(o, own, kTickTime).SetEase(Ease::InBack);
    }
}

} // namespace cw
