/*
 * Exposes the group's four settings to the field binder; they take effect in CanvasPass, which
 * reads them while walking the tree.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Bind(FieldBinder& b, CanvasGroup& g) {
    b.Field("alpha", g.alpha);
    b.Field("interactable", g.interactable);
    b.Field("blocksRaycasts", g.blocksRaycasts);
    b.Field("ignoreParentGroups", g.ignoreParentGroups);
}

} // namespace cw
