#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <array>

namespace cw {

class FieldBinder;
class Image;
class Text;

// The target panel: one icon and remaining count per level target, a tick once a slot is done. The
// HUD's own panel counts down only when a flown icon lands; copies in popups (isMain false) show
// what the HUD's panel still has to do.
class UITarget : public Component {
public:
    Handle<Image> target1, target2, target3, target4;
    Handle<Text> target1Amount, target2Amount, target3Amount, target4Amount;
    Handle<Image> target1Tick, target2Tick, target3Tick, target4Tick;
    int target1Count = 0, target2Count = 0, target3Count = 0, target4Count = 0;
    bool isMain = true;

    // Counts slot `target` (1 ... 4) down by one with a pulse of its icon; other values do nothing.
    void UpdateTargetAmount(int target);

    // Slot `order` (1 ... 4) parts; nullptr or a dummy for other values.
    Image* Icon(int order) const;
    Text* Amount(int order) const;
    Image* Tick(int order) const;
    int& Count(int order);

    void Start() override;
    static void Bind(FieldBinder& b, UITarget& u);

private:
    void ShowSlot(int order);
    Sequence Pulse(Handle<GameObject> icon, Vector3 scale);

    int noCount_ = 0;
    std::array<Vector3, 4> iconScale_{Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1)};
};

} // namespace cw
