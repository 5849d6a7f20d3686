#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// Fades and gates a UI subtree: alpha multiplies down the tree, interactable=false disables the
// selectables under it, blocksRaycasts=false lets the pointer through to what lies beneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Bind(FieldBinder& b, CanvasGroup& g);
};

} // namespace cw
