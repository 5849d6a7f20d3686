#pragma once

#include "engine/scene/Component.hpp"

#include <functional>

namespace cw {

// The back key (Escape, Android's back button) leaves the game through the host, unless something
// on screen answers it itself: an open dialog closes first, and only the next press quits.
class BackKeyQuit : public Component {
public:
    // True while something on screen takes the back key (a dialog is open); none: nothing does.
    std::function<bool()> screenTakesBack;

    void LateUpdate() override;

private:
    bool screenTookBack_ = false; // as the screen was at the end of the last frame
};

} // namespace cw
