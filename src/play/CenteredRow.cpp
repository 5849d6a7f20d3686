/*
 * Centres the active children in a row, shrinks them when they need more than the width, and sizes
 * an optional frame around them. Idle and LateUpdate both work from Plan: the first reports
 * whether anything differs, the second writes it.
 */
#include "play/CenteredRow.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

namespace cw {

CW_REGISTER_COMPONENT(CenteredRow);

void CenteredRow::Bind(FieldBinder& b, CenteredRow& r) {
    b.Field("spacing", r.spacing);
    b.Field("width", r.width);
    b.Ref("frame", r.frame);
    b.Field("framePadding", r.framePadding);
    b.Field("frameMinWidth", r.frameMinWidth);
}

// Refills the shared plan_ on each call, so a returned reference shows the newest plan.
const CenteredRow::Layout& CenteredRow::Plan() const {
    Layout& row = plan_;
    row.places.clear();
    for (int c = 0; c < gameObject()->ChildCount(); ++c) {
        GameObject* child = gameObject()->GetChild(c);
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) row.places.emplace_back(rect, 0.f);
    }
    const float n = static_cast<float>(row.places.size());
    // With width 500, spacing 100 and six children, fit is 500/600, the step about 83.3 and the
    // places run from -208.3 to 208.3. A width of 0 turns shrinking off.
    row.fit = width > 0 && n * spacing > width ? width / (n * spacing) : 1;
    const float step = spacing * row.fit;
    const float first = -0.5f * step * (n > 0 ? n - 1 : 0);
    for (size_t k = 0; k < row.places.size(); ++k)
        row.places[k].second = first + step * static_cast<float>(k);
    row.cardWidth = std::max(frameMinWidth, step * n + framePadding);
    return row;
}

bool CenteredRow::Idle(const TimeState&) const {
    const Layout& row = Plan();
    // Has to test the same values LateUpdate writes, or a needed change would be reported as idle.
    for (const auto& [rect, x] : row.places)
        if (rect->AnchoredPosition().x != x ||
            rect->gameObject()->LocalScale() != Vector3(row.fit, row.fit, 1))
            return false;
    const RectTransform* card = frame.Get();
    return !card || card->sizeDelta.x == row.cardWidth;
}

void CenteredRow::LateUpdate() {
    const Layout& row = Plan();
    for (const auto& [rect, x] : row.places) {
        const Vector2 at = rect->AnchoredPosition();
        if (at.x != x) rect->SetAnchoredPosition({x, at.y});
        rect->gameObject()->SetLocalScale({row.fit, row.fit, 1});
    }
    if (RectTransform* card = frame.Get())
        if (card->sizeDelta.x != row.cardWidth) card->sizeDelta.x = row.cardWidth;
}

} // namespace cw
