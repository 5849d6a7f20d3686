/*
 * Makes sure a masking object has a RectTransform, adding one on Awake when missing.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

CW_REGISTER_COMPONENT(RectMask2D);

void RectMask2D::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

} // namespace cw
