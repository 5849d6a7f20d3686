#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <string>

namespace cw {

class FieldBinder;
class Text;

// A clock: the local time as HH:mm, renewed every second while shown.
class TimeLabel : public Component {
public:
    Handle<Text> timeLabel;

    void Awake() override;
    void OnEnable() override;

    // HH:mm of the instant in the player's time zone.
    static std::string LocalClock(int64_t unixSeconds);

    static void Bind(FieldBinder& b, TimeLabel& t);

private:
    Sequence Tick();
};

} // namespace cw
