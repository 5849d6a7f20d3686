#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class FieldBinder;

// A popup that announces a video and plays it, for nothing.
class AdComing : public Component {
public:
    bool BeforePlay = false;
    Handle<Button> okButton;
    Handle<Button> closeButton;

    void Awake() override;
    void OnOkClick();

    static void Bind(FieldBinder& b, AdComing& a);
};

} // namespace cw
