/*
 * Drives the scripted tutorial of a level from a table of overlay steps. In the play scene Start
 * switches the object off for levels without a script; otherwise calls to Show bring up the next
 * step and Hide takes it away on the levels it lists, with `step` recording how far the script has
 * come. On the map nothing is shown until the mapTutorialShown signal hands over a level popup to
 * put a step in. Endings go through SelfDisactive, which calls the board's Hint and hides the
 * object.
 */
#include "play/Help.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace cw {

CW_REGISTER_COMPONENT(Help);

namespace {

// The steps Show brings up, in order; and after which one the tutorial counts as completed (0: never
// by Show).
struct Script {
    std::vector<int> shows;
    int completesAt;
};

const std::map<int, Script>& Scripts() {
    static const std::map<int, Script> scripts = [] {
        std::map<int, Script> s = {
            // Level 1's second step comes from the first one's "next" button.
            {1, {{1, 3}, 3}},    {2, {{1, 2, 3}, 3}}, {3, {{1, 2, 5}, 0}},
            {4, {{1, 2, 3}, 3}}, {5, {{1, 2}, 2}},    {13, {{1}, 1}},
        };
        for (int level : {7, 20, 41, 61, 101, 141, 191, 301, 341, 371, 12, 14, 15, 18, 25})
            s[level] = {{1}, 1};
        return s;
    }();
    return scripts;
}

bool In(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

int CurrentLevel() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}

} // namespace

void Help::Bind(FieldBinder& b, Help& h) {
    b.Field("onMap", h.onMap);
}

void Help::Awake() {
    SceneSingleton<Help>::Awake();
    mapTutorial_ = FeatureHooks::mapTutorialShown.Connect([this](GameObject* levelPopup) {
        help = true;
        ShowOnMap(levelPopup);
    });
    beginTutorialDismissed_ =
        FeatureHooks::beginTutorialDismissed.Connect([this](int) { DismissBeginStep(); });
}

void Help::DismissBeginStep() {
    GameObject* step = current.Get();
    // A step that is already hidden counts as dismissed, so a second signal does not end the
    // tutorial again.
    if (!step || !step->ActiveSelf()) return;
    step->SetActive(false);
    SelfDisactive();
}

void Help::Start() {
    if (onMap) return;
    if (IsTutorialLevel(CurrentLevel()))
        help = true;
    else
        SelfDisactive();
}

bool Help::IsTutorialLevel(int level) {
    return Scripts().contains(level);
}

std::string Help::StepName(int level, int step) {
    return "Level " + std::to_string(level) + " Step " + std::to_string(step);
}

std::string Help::BeginStepName(int level, int step) {
    return "Level " + std::to_string(level) + " Begin Step " + std::to_string(step);
}

bool Help::AlreadyDone() const {
    const GameData* data = GameData::Ins();
    if (!data) return false;
    // With level 8 opened, level 5 is a replay and counts as done; on level 8 itself the stored
    // flag decides.
    return CurrentLevel() < data->GetOpendedLevel() || data->GetHelpShow();
}

GameObject* Help::CreateStep(int level, int overlayStep, GameObject* parent) {
    GameObject* overlay = Templates::Instantiate(PrefabPath::HelpStep(level, overlayStep), parent);
    if (!overlay) {
        Log::Error("[Help] no tutorial overlay {}", PrefabPath::HelpStep(level, overlayStep));
        return nullptr;
    }
    overlay->name = StepName(level, overlayStep);
    overlay->SetLocalScale({1, 1, 1});
    current = overlay;
    return overlay;
}

void Help::Show() {
    if (AlreadyDone()) {
        SelfDisactive();
        return;
    }
    const int level = CurrentLevel();
    auto script = Scripts().find(level);
    if (script == Scripts().end()) return;
    // `step` names the overlay shown, so the swap gate of that step applies: counting overlays instead
    // would put level 1 at "step 2" after its third overlay, and its gate would then refuse every
    // swap but one.
    const std::vector<int>& shows = script->second.shows;
    // Level 3 shows 1, 2 and 5: after step 2 the first larger number is 5, and after 5 nothing is
    // left. On level 1 the next button may have set step 2 in between, and the search still lands
    // on 3.
    auto next = std::find_if(shows.begin(), shows.end(), [this](int s) { return s > step; });
    if (next == shows.end()) return;
    const int overlayStep = *next;
    CreateStep(level, overlayStep, gameObject());
    step = overlayStep;
    // The tutorial is stored when its last overlay appears, not when that overlay is closed. Level
    // 3 completes at 0, which no overlay number equals, so it is not stored here.
    if (overlayStep == script->second.completesAt) {
        if (GameData* data = GameData::Ins()) data->SaveHelpShow();
    }
}

void Help::Hide() {
    const int level = CurrentLevel();
    if (In(level, {1, 2, 3, 4, 5, 7, 12, 13, 14, 15, 18, 25, 61, 101, 141, 191})) {
        if (GameObject* shown = current.Get()) shown->SetActive(false);
    }
    // Levels 20 and 41 are not in the list above, but the overlay Show made is a child of this
    // object and goes when SelfDisactive switches it off.
    const bool singleStep = In(level, {7, 20, 41, 61, 101, 141, 191});
    // Show leaves these levels at step 1, so they end only once something else has set 2, as the
    // next button does on level 13.
    const bool secondStepDone = In(level, {12, 13, 14, 15, 18, 25}) && step == 2;
    if (singleStep || secondStepDone) {
        step = 0;
        SelfDisactive();
    }
}

void Help::HideOnSwapBack() {
    if (CurrentLevel() == 2 && step == 3) SelfDisactive();
}

void Help::SelfDisactive() {
    if (Board* board = Board::Ins()) board->Hint();
    help = false;
    gameObject()->SetActive(false);
}

void Help::ShowOnMap(GameObject* levelPopup) {
    if (AlreadyDone()) return;
    const int level = CurrentLevel();
    // Levels 10 and 23 have no entry in Scripts(), so in the play scene Start ends Help at once;
    // their tutorial is stored below instead.
    if (!In(level, {10, 20, 23}) || !levelPopup) return;
    GameObject* overlay = Templates::Instantiate(PrefabPath::HelpBeginStep(level, 1), levelPopup);
    if (!overlay) {
        Log::Error("[Help] no tutorial overlay {}", PrefabPath::HelpBeginStep(level, 1));
        return;
    }
    overlay->name = BeginStepName(level, 1);
    overlay->SetLocalScale({1, 1, 1});
    overlay->SetLocalPosition({0, 0, 0});
    current = overlay;
    // Level 20's map step stays until its play-scene tutorial is done.
    if (level != 20) {
        if (GameData* data = GameData::Ins()) data->SaveHelpShow();
    }
}

} // namespace cw
