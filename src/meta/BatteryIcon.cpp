/*
 * Polls the device's battery level in an endless sequence started by OnEnable. Refresh shows or
 * hides the gauge by whether there is a level and can also be called on its own.
 */
#include "meta/BatteryIcon.hpp"

#include "engine/platform/Device.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"

namespace cw {

CW_REGISTER_COMPONENT(BatteryIcon);

void BatteryIcon::Bind(FieldBinder& b, BatteryIcon& i) {
    b.Ref("slider", i.slider);
    b.Ref("gauge", i.gauge);
}

void BatteryIcon::OnEnable() {
    StartSequence(Tick());
}

void BatteryIcon::Refresh() {
    const std::optional<float> level = Device::Battery();
    if (gauge) gauge->SetActive(level.has_value());
    // Without a reading the fill is left as it was.
    if (slider && level) slider->fillAmount = *level;
}

Sequence BatteryIcon::Tick() {
    while (true) {
        Refresh();
        co_await WaitRealtime(kInterval);
    }
}

} // namespace cw
