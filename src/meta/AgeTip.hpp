#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class FieldBinder;

// The age-rating note: its background and its text show and hide together. The badge opens it, a
// tap on the background closes it.
class AgeTip : public Component {
public:
    Handle<GameObject> BG;
    Handle<GameObject> Tip;
    Handle<Button> badge;
    void Awake() override;

    void ChangeBGAndTipActivity(bool shown);

    static void Bind(FieldBinder& b, AgeTip& a);
};

} // namespace cw
