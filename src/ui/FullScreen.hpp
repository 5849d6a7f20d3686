#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// Lays its rectangle over the fitted game area (backgrounds, dim layers); a side that must not
// extend stops at the safe area instead.
class FullScreen : public Component {
public:
    bool ExtendToTop = true;
    bool ExtendToBottom = true;
    bool ExtendToLeft = true;
    bool ExtendToRight = true;

    void OnEnable() override;
    void LateUpdate() override;
    // Places the rectangle now; false when there is no fit or no parent to place it in.
    bool Apply();
    static void Bind(FieldBinder& b, FullScreen& f);

private:
    Vector2 size_;
};

} // namespace cw
