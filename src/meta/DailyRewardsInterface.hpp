/*
 * Declares a popup that holds bound widgets and its own copy of the calendar's status and day
 * number, filled by Start and updated by a sign-in press.
 */
#pragma once

#include "meta/DailyStatus.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class Image;
class Popup;
class RewardItem;

// The calendar popup: the week's eight cells and the sign-in button.
class DailyRewardsInterface : public Component {
public:
    static constexpr double kCloseDelay = 1.0;

    // Turned grey once today's gift is taken.
    std::vector<Handle<Image>> signBtn;
    Handle<Button> signButton;
    Handle<Button> closeButton;
    // Indexed by cell number from 0; a shorter list is allowed.
    std::vector<Handle<RewardItem>> days;
    Handle<Popup> _popup;
    // Stays None until Start finds the calendar.
    DailyStatus signStatus = DailyStatus::None;
    int32_t dayNum = 0;

    void Awake() override;
    void Start() override;
    void SignInClick();

    static void Bind(FieldBinder& b, DailyRewardsInterface& d);

private:
    void Grey();
    Sequence CloseLater();
};

} // namespace cw
