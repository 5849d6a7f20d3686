#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// The click sound on every press of its object's button.
class AutoAudioBtn : public Component {
public:
    void Awake() override;
};

} // namespace cw
