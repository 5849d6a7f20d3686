/*
 * Applies the stop action of a finished effect part to its game object, and reads that action from
 * template data.
 */
#include "engine/effects/EffectPart.hpp"

#include "engine/core/Log.hpp"
#include "engine/effects/PooledEffect.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

void EffectPart::Finished(Component& part, EffectStopAction action) {
    GameObject* go = part.gameObject();
    // This check comes before the switch so that a pooled object is neither disabled nor destroyed
    // here, whatever its action says.
    if (go->GetComponentInParent<PooledEffect>()) return; // the pool takes it back
    switch (action) {
    case EffectStopAction::None:
        break;
    case EffectStopAction::Disable:
        go->SetActive(false);
        break;
    case EffectStopAction::Destroy:
        go->GetWorld().Destroy(go);
        break;
    }
}

void BindStopAction(FieldBinder& b, EffectStopAction& action) {
    // A missing key leaves the action the caller passed in.
    if (!b.Has("stopAction")) return;
    const auto& v = b.Raw()["stopAction"];
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        if (name == "None") return void(action = EffectStopAction::None);
        if (name == "Disable") return void(action = EffectStopAction::Disable);
        if (name == "Destroy") return void(action = EffectStopAction::Destroy);
    } else if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2) {
        // The number is cast directly, so 0 to 2 must stay the enum's values.
        return void(action = static_cast<EffectStopAction>(v.get<int>()));
    }
    // Unknown names, other numbers and other types end here, with action unchanged.
    Log::Error("[Effects] \"stopAction\" should be \"None\", \"Disable\" or \"Destroy\", not {}", v.dump());
}

} // namespace cw
