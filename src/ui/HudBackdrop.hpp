#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"

namespace cw {

// The play HUD's dim backdrop (UITop's winBG), shown behind popups that bring no background of their
// own. The HUD registers it while it exists; a destroyed HUD leaves nothing registered.
class HudBackdrop {
public:
    static void Register(GameObject* winBG) { Slot() = Handle<GameObject>(winBG); }
    static GameObject* Get() { return Slot().Get(); }
    static void Show(bool visible) {
        if (GameObject* bg = Get()) bg->SetActive(visible);
    }
    // Directly behind `popup`: whatever the canvas draws before the popup (the pause button, the
    // booster tray) is dimmed with the rest of the scene, not drawn over the backdrop.
    static void PlaceBehind(GameObject* popup) {
        GameObject* bg = Get();
        if (!bg || !popup || !popup->Parent() || bg == popup) return;
        if (bg->Parent() != popup->Parent()) bg->SetParent(popup->Parent(), false);
        bg->SetAsLastSibling();
        bg->SetSiblingIndex(popup->GetSiblingIndex());
    }

private:
    static Handle<GameObject>& Slot() {
        static Handle<GameObject> slot;
        return slot;
    }
};

} // namespace cw
