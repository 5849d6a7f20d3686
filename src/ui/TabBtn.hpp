#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;
class Toggle;

// One tab of a row of tabs: the toggle on its object turning on makes it the active tab, and the
// other tabs among its siblings inactive.
class TabBtn : public Component {
public:
    Handle<GameObject> activeNode;
    Handle<GameObject> disactiveNode;
    std::vector<Handle<GameObject>> contents;
    Event<bool, const std::string&> onActiveChange;
    std::string customArg;
    bool isActived = false;

    // Turns the toggle on when `active` (which makes this the active tab).
    void SetActive(bool active);

    void Awake() override;
    static void Bind(FieldBinder& b, TabBtn& t);

private:
    void OnToggle(bool on);
    void Apply(bool active);
};

} // namespace cw
