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

// A popup that announces a video and plays it, for nothing.
class AdComing : public Component {
public:
    bool BeforePlay = false;
    Handle<Button> okButton;

    void Awake() override;
    void OnOkClick();

    static void Bind(FieldBinder& b, AdComing& a);
};

} // namespace cw
