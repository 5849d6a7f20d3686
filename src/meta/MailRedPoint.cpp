/*
 * Shows the dot while MailInfoData holds at least one mail. It looks only at its start and when
 * Check is called, so code that changes the list has to call Check.
 */
#include "meta/MailRedPoint.hpp"

#include "meta/MailInfoData.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(MailRedPoint);

void MailRedPoint::Bind(FieldBinder& b, MailRedPoint& p) { b.Ref("dot", p.dot); }

void MailRedPoint::Start() { Check(); }

void MailRedPoint::Check() { SetRedPointState(MailInfoData::GetMailListCount() > 0); }

void MailRedPoint::SetRedPointState(bool shown) {
    if (dot) dot->SetActive(shown);
}

} // namespace cw
