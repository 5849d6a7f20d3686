#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class RewardItem;

// The air-drop chest: for one video, a period of unlimited lives and two boosters chosen by the
// opened level.
class CheastPopup : public Component {
public:
    int32_t currentLevel = 1;
    std::vector<Handle<RewardItem>> Items;
    Handle<Button> videoButton;
    Handle<Button> closeButton;

    // kind(L) = floor(L / 10) mod 5, a booster from SingleBreaker to OvenBreaker.
    static int BoosterKind(int level);

    void Awake() override;
    void Start() override;
    void OnVideoClick();
    // After a finished video.
    void Grant();

    static void Bind(FieldBinder& b, CheastPopup& p);

private:
    bool granted_ = false;
};

} // namespace cw
