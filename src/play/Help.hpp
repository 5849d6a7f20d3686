#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Singleton.hpp"

#include <string>

namespace cw {

class FieldBinder;

// The scripted tutorial of a level: which step overlay is showing, and when the tutorial ends (after
// which the board gives hints as usual). One per scene; the map's copy shows the pre-level steps.
class Help : public SceneSingleton<Help> {
public:
    int step = 0; // the step overlay shown last in this attempt, 0 before the first
    Handle<GameObject> current;
    bool help = false;
    bool onMap = false;

    static void Bind(FieldBinder& b, Help& h);
    void Awake() override;
    void Start() override;

    // The next step of the level's tutorial, at the opening and after every move.
    void Show();
    // On every swap start and booster action.
    void Hide();
    // A swap that was taken back.
    void HideOnSwapBack();
    // Ends the tutorial; the board starts giving hints.
    void SelfDisactive();
    // The pre-level booster step of levels 10, 20 and 23, placed in the level popup.
    void ShowOnMap(GameObject* levelPopup);

    // The object name of a step's overlay (its template path is PrefabPath::HelpStep).
    static std::string StepName(int level, int step);
    static std::string BeginStepName(int level, int step);
    static bool IsTutorialLevel(int level);

    // Makes the overlay of `overlayStep` under `parent` and remembers it as the current step.
    GameObject* CreateStep(int level, int overlayStep, GameObject* parent);

private:
    // A replay of a passed level or a stored tutorial: nothing to show.
    bool AlreadyDone() const;
    // A pre-level booster tapped while its step shows in the level popup: the step goes.
    void DismissBeginStep();

    ScopedConnection mapTutorial_;
    ScopedConnection beginTutorialDismissed_;
};

} // namespace cw
