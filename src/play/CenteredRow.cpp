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

void CenteredRow::LateUpdate() {
    std::vector<RectTransform*> shown;
    for (int c = 0; c < gameObject()->ChildCount(); ++c) {
        GameObject* child = gameObject()->GetChild(c);
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) shown.push_back(rect);
    }
    const float n = static_cast<float>(shown.size());
    const float fit = width > 0 && n * spacing > width ? width / (n * spacing) : 1;
    const float step = spacing * fit;
    const float first = -0.5f * step * (n > 0 ? n - 1 : 0);
    for (size_t k = 0; k < shown.size(); ++k) {
        const Vector2 at = shown[k]->AnchoredPosition();
        const float x = first + step * static_cast<float>(k);
        if (at.x != x) shown[k]->SetAnchoredPosition({x, at.y});
        shown[k]->gameObject()->SetLocalScale({fit, fit, 1});
    }
    if (RectTransform* card = frame.Get()) {
        const float wide = std::max(frameMinWidth, step * n + framePadding);
        if (card->sizeDelta.x != wide) card->sizeDelta.x = wide;
    }
}

} // namespace cw
