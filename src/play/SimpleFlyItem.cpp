/*
 * Pairs the requested pictures with the prefab's images by index and starts a shrink and a move on
 * each icon together. When the move ends, the icon is hidden and a small target gives a brief pop.
 * The tweens outlast the call, so the callback holds handles and checks them again.
 */
#include "play/SimpleFlyItem.hpp"
#include "meta/RewardIcons.hpp"

#include "play/UiSpace.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SimpleFlyItem);

void SimpleFlyItem::Bind(FieldBinder& b, SimpleFlyItem& s) {
    b.Ref("images", s.images);
}

void SimpleFlyItem::Fly(const std::vector<std::pair<int, Handle<GameObject>>>& args) {
    for (size_t k = 0; k < args.size(); ++k) {
        // A request without an image is logged and skipped; the others still fly.
        if (k >= images.size() || !images[k]) {
            Log::Error("[SimpleFlyItem] no picture {} to fly", k);
            continue;
        }
        // Named copies, not structured bindings: clang 14 cannot capture a binding in a lambda.
        const int picture = args[k].first;
        const auto target = args[k].second;
        Image* image = images[k].Get();
        // An unknown picture yields an empty name, and the image then keeps the sprite it has.
        if (std::string sprite = RewardIcons::Sprite(picture); !sprite.empty())
            image->sprite = std::move(sprite);
        GameObject* icon = image->gameObject();
        icon->SetActive(true);
        // With no target the icon is shown but stays in place.
        if (!target) continue;
        // The icon lives on the canvas: a world target is met where the camera shows it.
        const Vector3 to = target->GetComponent<RectTransform>() ? target->Position()
                                                                 : UiSpace::WorldToUi(target->Position());
        Tweens::Scale(icon, Vector3(0.5f, 0.5f, 1), kFlyTime).SetEase(Ease::InQuint);
        Tweens::Move(icon, to, kFlyTime)
            .SetEase(Ease::InBack)
            .OnComplete([iconHandle = Handle<GameObject>(icon), target] {
                // Icon or target may have been destroyed during the flight.
                if (iconHandle) iconHandle->SetActive(false);
                // Only a target resting at 0.78 or less pops: one at 0.7 jumps to 1.2 and eases
                // back to 0.7. The limit also stops a second icon, landing while the target is
                // still enlarged, from taking that size as its own.
                if (!target || target->LocalScale().x > 0.78f) return;
                const Vector3 own = target->LocalScale();
                target->SetLocalScale({1.2f, 1.2f, 1});
                Tweens::Scale(target.Get(), own, 0.4f);
            });
    }
}

} // namespace cw
