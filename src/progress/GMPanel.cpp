/*
 * Links a row of buttons to the cheat commands by position. Start gives each button its index, and
 * a click runs the command at that index and then reloads the map scene.
 */
#include "progress/GMPanel.hpp"

#include "progress/GM.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Button.hpp"

#include <iterator>

namespace cw {

CW_REGISTER_COMPONENT(GMPanel);

namespace {
using Command = void (*)();
// The order is the contract with commandButtons: inserting a command in the middle shifts the
// buttons after it.
constexpr Command kCommands[] = {
    &GM::ClearAllPlayerPrefs, &GM::UnLock9Level,     &GM::UnLock29Level, &GM::UnLock100Level,
    &GM::UnLockAllLevel,      &GM::UnLockAdd10Level, &GM::ChangeItem,    &GM::ChangeStar,
};
} // namespace

void GMPanel::Bind(FieldBinder& b, GMPanel& p) {
    b.Ref("commandButtons", p.commandButtons);
    b.Ref("closeButton", p.closeButton);
}

int GMPanel::CommandCount() {
    return static_cast<int>(std::size(kCommands));
}

void GMPanel::Run(int command) {
    // A button beyond the eight commands runs nothing, though its click still reloads the map.
    if (command < 0 || command >= CommandCount()) return;
    kCommands[command]();
}

void GMPanel::Start() {
    for (size_t k = 0; k < commandButtons.size(); ++k)
        if (Button* b = commandButtons[k].Get())
            b->onClick.AddListener([k] {
                Run(static_cast<int>(k));
                // The map reads the record when it starts: show the change at once.
                SceneManager::LoadScene("Map");
            });
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<GMPanel>(this)] {
            if (!self) return;
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

} // namespace cw
