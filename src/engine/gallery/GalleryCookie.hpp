#pragma once

#include "engine/scene/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace cw {

class FieldBinder;

// A world cookie that spins once when tapped: shows world pointer routing through its collider.
class GalleryCookie : public Component, public IPointerClickHandler {
public:
    float spinSeconds = 0.4f;

    int Spins() const { return spins_; }
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    static void Bind(FieldBinder& b, GalleryCookie& c);

private:
    int spins_ = 0;
    float left_ = 0;
};

} // namespace cw
