/*
 * Shows the description bubble on a press and hides it on release. The object's name picks the
 * text through Package::DescriptionKey, so the name is data here.
 */
#include "meta/PackageItemCell.hpp"

#include "meta/Package.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(PackageItemCell);

void PackageItemCell::Bind(FieldBinder& b, PackageItemCell& c) {
    b.Ref("itemTips", c.itemTips);
    b.Field("isHover", c.isHover);
}

void PackageItemCell::OnPointerDown(PointerEventData& /*e*/) {
    // With isHover off a press does nothing.
    if (!itemTips || !isHover) return;
    const Vector3 at = gameObject()->Position();
    itemTips->SetPosition({at.x, at.y + kTipRise, at.z});
    const std::string_view key = Package::DescriptionKey(gameObject()->name);
    // An unknown name clears the text, so the description of the item pressed before does not stay
    // in the bubble.
    if (Text* text = itemTips->GetComponentInChildren<Text>(true))
        text->text = key.empty() ? std::string() : LocalizedUtil::t(key);
    itemTips->SetActive(true);
    itemTips->SetAsLastSibling();
}

void PackageItemCell::OnPointerUp(PointerEventData& /*e*/) {
    if (itemTips) itemTips->SetActive(false);
}

} // namespace cw
