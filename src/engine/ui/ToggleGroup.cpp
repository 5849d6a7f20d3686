/*
 * Keeps a set of toggles in which switching one on switches the others off. Toggles register and
 * unregister themselves as they are enabled and disabled; Toggle::Set asks AnyOtherOn before
 * switching off and calls NotifyToggleOn after switching on. The list holds handles, so a
 * destroyed toggle reads as null and is skipped until Register or Unregister sweeps it out.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Toggle.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Bind(FieldBinder& b, ToggleGroup& g) {
    b.Field("allowSwitchOff", g.allowSwitchOff);
}

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Handle<Toggle>& h) { return h == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Handle<Toggle>& h) { return h && h->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [t](const Handle<Toggle>& h) { return h && h.Get() != t && h->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (h && h->IsOn()) out.push_back(h.Get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // A copy, because listeners may enable or disable toggles and so change toggles_ during the
    // loop.
    auto toggles = toggles_;
    for (auto& h : toggles) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->IsOn()) continue;
        // Written directly, since going through Toggle::Set would apply its rule against switching
        // off.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifts the rule during the loop, or Toggle::Set would keep the last one on.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (auto& h : toggles)
        if (h) notify ? h->SetIsOn(false) : h->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

} // namespace cw
