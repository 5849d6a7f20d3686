#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class Button;
class FieldBinder;

// The developer cheat panel of the map: one button per cheat command, in the order of
// kCommands, and a close button. The unlocks take effect when the map is entered again.
class GMPanel : public Component {
public:
    std::vector<Handle<Button>> commandButtons;
    Handle<Button> closeButton;

    void Start() override;
    static void Run(int command);
    static int CommandCount();

    static void Bind(FieldBinder& b, GMPanel& p);
};

} // namespace cw
