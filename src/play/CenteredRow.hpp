#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// Lays the active children of a UI object out in one row, `spacing` apart and centred, so a panel
// with fewer targets than slots does not show gaps. A row that would be wider than `width` (when
// set) is drawn closer together and smaller to fit.
class CenteredRow : public Component {
public:
    float spacing = 100;
    float width = 0;

    void LateUpdate() override;
    static void Bind(FieldBinder& b, CenteredRow& r);
};

} // namespace cw
