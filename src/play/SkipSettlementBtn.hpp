#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

namespace cw {

class FieldBinder;

// The button that skips the bonus fireworks: every move and special still on the board is paid as
// `defaultScore` points and the win popup opens at once.
class SkipSettlementBtn : public SceneSingleton<SkipSettlementBtn> {
public:
    static constexpr float kBottomY = -1500;
    static constexpr float kBottomSlide = 0.8f;

    int defaultScore = 180;
    Handle<GameObject> jumpGameBtn;
    // Made room for the skip button while it shows.
    Handle<GameObject> bottom;

    // Wires the button once the scene has bound it.
    void Start() override;
    void OnClick();
    void SetButtonState(bool active);

    static void Bind(FieldBinder& b, SkipSettlementBtn& s);
};

} // namespace cw
