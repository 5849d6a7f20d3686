#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// Zooms the play scene's camera out on tall screens (height at least twice the width), so the board
// and the bars around it fit.
class BoardSizeFit : public Component {
public:
    static constexpr float kSize = 8;
    static constexpr float kTallSize = 10;

    static float SizeFor(int screenWidth, int screenHeight);
    void Awake() override;
};

} // namespace cw
