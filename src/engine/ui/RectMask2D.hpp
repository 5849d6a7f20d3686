#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// Clips the UI under this object to its rectangle, for drawing and for the pointer (scroll views).
class RectMask2D : public Component {
public:
    void Awake() override;
};

} // namespace cw
