#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// The map's house-ad button of TV mode: shown while house ads may show (outside the configured
// hiding window); a claimed ad pays `coins` through the reward popup.
class PellowAdButton : public Component {
public:
    int coins = 10;

    // Whether the button belongs on the map now.
    static bool Wanted();

    void Awake() override;
    void OnClick();

    static void Bind(FieldBinder& b, PellowAdButton& p);
};

} // namespace cw
