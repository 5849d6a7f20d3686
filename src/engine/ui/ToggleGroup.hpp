#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class FieldBinder;
class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff exactly one once any is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    static void Bind(FieldBinder& b, ToggleGroup& g);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    bool AnyOtherOn(const Toggle* t) const;

    std::vector<Handle<Toggle>> toggles_;
};

} // namespace cw
