#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <utility>
#include <vector>

namespace cw {

class FieldBinder;
class RectTransform;

// Lays the active children of a UI object out in one row, `spacing` apart and centred, so a panel
// with fewer targets than slots does not show gaps. A row that would be wider than `width` (when
// set) is drawn closer together and smaller to fit. A `frame` (the card behind the row) is made as
// wide as the row plus `framePadding`, and no narrower than `frameMinWidth`: one target does not sit
// in a card made for four.
class CenteredRow : public Component {
public:
    float spacing = 100;
    float width = 0;
    Handle<RectTransform> frame;
    float framePadding = 0;
    float frameMinWidth = 0;

    void LateUpdate() override;
    // Every child and the card already stand where the row puts them.
    bool Idle(const TimeState& next) const override;
    static void Bind(FieldBinder& b, CenteredRow& r);

private:
    // Where the row puts its shown children: each with its x, all at scale `fit`; the card's width.
    struct Layout {
        std::vector<std::pair<RectTransform*, float>> places;
        float fit = 1;
        float cardWidth = 0;
    };
    // Fills plan_, which keeps its room: Idle asks for the plan every frame.
    const Layout& Plan() const;
    mutable Layout plan_;
};

} // namespace cw
