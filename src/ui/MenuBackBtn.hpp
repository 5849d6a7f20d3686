#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// Goes back one group on the menu module's stack, on a click of its button or the back key.
class MenuBackBtn : public Component {
public:
    bool destroy = false;
    bool dontRespondToEscapeKey = false;

    void Awake() override;
    void Start() override;
    void Back();

    static void Bind(FieldBinder& b, MenuBackBtn& m);
};

} // namespace cw
