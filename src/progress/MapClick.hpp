#pragma once

#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

// On the map's background: a touch stops the map's scroll to the current level.
class MapClick : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace cw
