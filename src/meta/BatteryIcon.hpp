#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

namespace cw {

class FieldBinder;
class Image;

// A battery gauge: the fill shows the charge, renewed every 30 s while shown; a device without a
// battery shows nothing.
class BatteryIcon : public Component {
public:
    static constexpr double kInterval = 30;

    Handle<Image> slider;
    // What hides on a device without a battery; the component's parent's content by default.
    Handle<GameObject> gauge;

    void OnEnable() override;
    void Refresh();

    static void Bind(FieldBinder& b, BatteryIcon& i);

private:
    Sequence Tick();
};

} // namespace cw
