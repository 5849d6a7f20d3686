#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// The age-rating note: its background and its text show and hide together.
class AgeTip : public Component {
public:
    Handle<GameObject> BG;
    Handle<GameObject> Tip;

    void ChangeBGAndTipActivity(bool shown);

    static void Bind(FieldBinder& b, AgeTip& a);
};

} // namespace cw
