#pragma once

#include "ui/UIBehaviour.hpp"

namespace cw {

// Replays the template tweens of its object whenever its window enters the dialog stack.
class TweenOnUIShow : public UIBehaviour {
public:
    void OnUIShow(const UIArgs& args) override;
};

} // namespace cw
