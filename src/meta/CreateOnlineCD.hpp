#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// Placed in the first scenes: brings the online-time counter into the game when there is none yet,
// then removes itself.
class CreateOnlineCD : public Component {
public:
    void Awake() override;
};

} // namespace cw
