#include "meta/AgeTip.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(AgeTip);

void AgeTip::Bind(FieldBinder& b, AgeTip& a) {
    b.Ref("BG", a.BG);
    b.Ref("Tip", a.Tip);
}

void AgeTip::ChangeBGAndTipActivity(bool shown) {
    if (BG) BG->SetActive(shown);
    if (Tip) Tip->SetActive(shown);
}

} // namespace cw
