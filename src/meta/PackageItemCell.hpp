#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

class FieldBinder;

// An item of the bag: while pressed, the shared description bubble stands over it with the item's
// description.
class PackageItemCell : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Over the item: one and a half units of 100 canvas points.
    static constexpr float kTipRise = 150;

    Handle<GameObject> itemTips;
    bool isHover = true;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static void Bind(FieldBinder& b, PackageItemCell& c);
};

} // namespace cw
