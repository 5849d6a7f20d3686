#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// Gallery demo of pooled effects: every `interval` seconds a bolt strikes from one target to another
// and a burst goes off where it lands. The first strike comes at once.
class EffectsDemo : public Component {
public:
    float interval = 1.2f;
    std::string burst = "Effects/Gallery/Sparkle";
    std::string bolt = "Effects/Gallery/Bolt";
    std::vector<Handle<GameObject>> targets;

    static void Bind(FieldBinder& b, EffectsDemo& d);
    void Start() override;

private:
    Sequence Strikes();
    void Strike();
};

} // namespace cw
