#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// A way into the shop that is only there where the build sells.
class ShopButton : public Component {
public:
    void Start() override;
};

} // namespace cw
