#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;
class PopupOpener;

// The map's starter-pack button: gone for good once the pack was obtained; it opens the pack for
// money where the build sells, or for five videos where it does not.
class StarterpackBtn : public Component {
public:
    Handle<PopupOpener> starterpackPopup;
    Handle<PopupOpener> starterpackPopupIap;
    Handle<GameObject> btn;

    void Awake() override;
    void OnClick();
    // The pack was obtained or earned: the button goes.
    void Hide();

    static bool Obtained();
    static void Bind(FieldBinder& b, StarterpackBtn& s);
};

} // namespace cw
