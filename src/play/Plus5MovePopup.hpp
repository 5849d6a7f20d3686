#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// The banner of the five-moves pre-level booster; the level flow opens and closes it.
class plus5MovePopup : public Component {
public:
    // Moves under the first child of its parent's first child (the HUD's top bar), keeping its
    // local placement, so it shows beside the moves it announces.
    void Awake() override;
};

} // namespace cw
