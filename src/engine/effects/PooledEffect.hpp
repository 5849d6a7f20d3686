#pragma once

#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

// Marks an object the EffectPool made from a template; once every effect part under it has ended,
// it goes back to the pool.
class PooledEffect : public Component {
public:
    std::string path; // the template

    void LateUpdate() override;
};

} // namespace cw
