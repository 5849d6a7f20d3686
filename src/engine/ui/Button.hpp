#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace cw {

class FieldBinder;

// A control that runs its onClick listeners when pressed and released over it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Clicks it from code (a remote control, a tutorial) when it is active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    static void Bind(FieldBinder& b, Button& button);
};

} // namespace cw
