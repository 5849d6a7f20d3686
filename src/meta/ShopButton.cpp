/*
 * Deactivates its own object at start unless the build sells and a purchase module exists.
 */
#include "meta/ShopButton.hpp"

#include "meta/ShopProducts.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ShopButton);

void ShopButton::Start() {
    if (!ShopProducts::Supported()) gameObject()->SetActive(false);
}

} // namespace cw
