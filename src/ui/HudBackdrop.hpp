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

private:
    static Handle<GameObject>& Slot() {
        static Handle<GameObject> slot;
        return slot;
    }
};

} // namespace cw
