/*
 * Rewinds each tweener on the object before playing it forward, so a window shown again starts its
 * tweens afresh.
 */
#include "ui/TweenOnUIShow.hpp"

#include "ui/UITweener.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(TweenOnUIShow);

void TweenOnUIShow::OnUIShow(const UIArgs&) {
    for (UITweener* tweener : gameObject()->GetComponents<UITweener>()) {
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
}

} // namespace cw
