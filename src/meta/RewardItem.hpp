#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace cw {

class FieldBinder;
class Image;
class Text;

// One reward cell: an item kind's icon and "+amount"; the calendar's cells also show when they were
// taken. Used by every popup that shows rewards.
class RewardItem : public Component {
public:
    static constexpr float kTickFrom = 1.5f;
    static constexpr float kTickTime = 0.5f;

    Handle<Image> icon;
    Handle<Text> amount;
    Handle<GameObject> tick;
    std::vector<Handle<Image>> tickImages;
    Handle<GameObject> tickHide;
    Handle<GameObject> succBg;
    // The day label, whose outline turns to succColor once taken.
    Handle<Text> dayOutline;
    Color succColor{12.0f / 255, 159.0f / 255, 46.0f / 255, 1};
    int32_t _type = -1;

    void SetData(int type, int amount);
    // Marked taken: success background, green outline, tick shown, the not-yet-taken overlay hidden;
    // with `anim` each tick image grows down from 1.5 times its size.
    void SetTick(bool anim);

    static void Bind(FieldBinder& b, RewardItem& r);
};

} // namespace cw
