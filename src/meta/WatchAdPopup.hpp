#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class FieldBinder;

// A popup that offers ten coins for a video.
class WatchAdPopup : public Component {
public:
    static constexpr int kCoins = 10;

    Handle<Button> goBtn;
    Handle<Button> closeButton;

    void Awake() override;
    void OnGoClick();

    static void Bind(FieldBinder& b, WatchAdPopup& p);
};

} // namespace cw
