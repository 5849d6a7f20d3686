/*
 * Drives the game in place of a player, one action at a time. Update first sends queued input
 * events, one per frame; with none left and the pause over, it calls Act, which looks for
 * something to press in a fixed order: result popups, tutorial, board, map, start button. A board
 * move becomes a drag that QueueDrag splits into events for the following frames. Stop sets a flag
 * that ends further actions.
 */
#include "play/AutoPlay.hpp"

#include "board/Board.hpp"
#include "board/BoardBot.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "play/FinalLosePopup.hpp"
#include "play/Help.hpp"
#include "play/HelpPopup.hpp"
#include "play/UILosePopup.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevel.hpp"
#include "progress/UILevelPopup.hpp"
#include "startup/SceneTransition.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"

namespace cw {
namespace {

// Tests one T per root, the one GetComponentInChildren returns, and gives back the first that is
// active in the hierarchy, or null.
template <typename T> T* Showing(const World& world) {
    for (const auto& root : world.Roots())
        if (T* t = root->GetComponentInChildren<T>(); t && t->gameObject()->ActiveInHierarchy()) return t;
    return nullptr;
}

bool Pressable(const Handle<Button>& button) {
    const Button* b = button.Get();
    return b && b->IsActiveAndEnabled() && b->IsInteractable();
}

} // namespace

// The object has to outlive scene changes, since it plays on from the map into a level and back.
void AutoPlay::Awake() {
    gameObject()->GetWorld().DontDestroyOnLoad(gameObject());
}

void AutoPlay::Update() {
    // Comes before the stop and loading checks, so a drag that has begun still gets its pointer-up
    // and no new action starts in the middle of it.
    if (!pending_.empty()) {
        if (InputSystem* input = InputSystem::Current()) input->Queue(pending_.front());
        pending_.pop_front();
        return;
    }
    if (stopped || SceneTransition::isLoading() || Time::realtimeSinceStartup() < nextAction_) return;
    // The pause starts only after a real action; when Act returns false it is asked again on the
    // next frame.
    if (Act()) nextAction_ = Time::realtimeSinceStartup() + kPause;
}

bool AutoPlay::Act() {
    const World& world = gameObject()->GetWorld();
    // Result popups come before the board and the map. One that is showing but not yet pressable
    // returns false instead of falling through, so nothing behind it is played meanwhile.
    if (UIWinPopup* win = Showing<UIWinPopup>(world)) {
        if (!Pressable(win->continueBtn)) return false;
        win->continueBtn->Press();
        return true;
    }
    if (FinalLosePopup* lost = Showing<FinalLosePopup>(world)) {
        if (!Pressable(lost->tryAgainButton)) return false;
        lost->tryAgainButton->Press();
        return true;
    }
    if (UILosePopup* lose = Showing<UILosePopup>(world)) {
        if (!Pressable(lose->exitButton)) return false;
        lose->exitButton->Press();
        return true;
    }
    if (Help* help = Help::Ins(); help && help->current && help->current->ActiveInHierarchy()) {
        // A step that waits for its next button; other steps wait for the swap they ask for.
        if (GameObject* next = help->current->Find("Next"); next && next->ActiveInHierarchy()) {
            HelpPopup* popup = help->current->GetComponent<HelpPopup>();
            popup->NextButtonDown();
            popup->NextButtonUp();
            return true;
        }
    }
    if (Board* board = Board::Ins()) {
        // Waits while pieces still move, and also when the moves are used up or the level is
        // completed, until a result popup shows and is handled above.
        if (!board->Settled() || board->moveLeft <= 0 || board->IsLevelCompleted()) return false;
        const std::optional<BoardBot::Move> move = BoardBot::Choose(*board, BoardBot::Kind::Greedy);
        const Camera* camera = Camera::Main();
        if (!move || !camera) return false;
        const Vector3 from = board->CellPosition(move->from->i, move->from->j);
        const Vector3 to = board->CellPosition(move->to->i, move->to->j);
        // The drag ends halfway between the two cells, both taken through the camera to screen
        // points.
        QueueDrag(camera->WorldToScreenPoint(from).xy(),
                  camera->WorldToScreenPoint(from + (to - from) * 0.5f).xy());
        return true;
    }
    if (MapScene::Ins()) return ActOnMap();
    if (GameObject* start = world.Find("Canvas/Start Button"); start && start->ActiveInHierarchy()) {
        if (Button* button = start->GetComponent<Button>(); button && button->IsInteractable()) {
            button->Press();
            return true;
        }
    }
    return false;
}

bool AutoPlay::ActOnMap() {
    const ActionPointManager* lives = ActionPointManager::Ins();
    if (UILevelPopup* popup = UILevelPopup::Current(); popup && popup->gameObject()->ActiveInHierarchy()) {
        if (!Pressable(popup->playButton)) return false;
        // The popup is of the loader's level, which the map may have opened by itself after a win.
        if (const LevelLoader* loader = LevelLoader::instance();
            loader && lastLevel > 0 && loader->level > lastLevel) {
            Stop("the last level asked for is passed");
            return false;
        }
        // Checked before pressing Play, so the run ends here instead of asking for a level it
        // can't pay for.
        if (lives && !lives->IsInfiniteAP() && lives->CurrentAP() < UILevelPopup::kPlayCost) {
            Stop("out of lives");
            return false;
        }
        popup->OnPlayClick();
        return true;
    }
    const GameData* data = GameData::Ins();
    if (!data) return false;
    const int level = data->GetOpendedLevel();
    // With lastLevel 20, level 20 is still played; once 21 is the opened level the run stops.
    if (lastLevel > 0 && level > lastLevel) {
        Stop("the last level asked for is passed");
        return false;
    }
    GameObject* button = MapScene::Ins()->LevelButton(level);
    UILevel* uiLevel = button ? button->GetComponent<UILevel>() : nullptr;
    // The last level stays the opened one after its win.
    if (!uiLevel || (data->GetLevelScore(level) > 0 && !MapScene::Ins()->LevelButton(level + 1))) {
        Stop("every level on the map is passed");
        return false;
    }
    uiLevel->OnClick();
    return true;
}

void AutoPlay::QueueDrag(Vector2 from, Vector2 to) {
    pending_.push_back(InputEvent::Make(InputEventType::PointerMove, from));
    pending_.push_back(InputEvent::Make(InputEventType::PointerDown, from));
    // With kDragFrames at 6 the moves land at 1/6, 2/6 and so on up to the full distance, so a
    // drag takes 9 events and 9 frames: move, down, six moves, up. Without the cast, k /
    // kDragFrames would be integer division and stay 0 until the last step.
    for (int k = 1; k <= kDragFrames; ++k)
        pending_.push_back(InputEvent::Make(InputEventType::PointerMove,
                                            from + (to - from) * (static_cast<float>(k) / kDragFrames)));
    pending_.push_back(InputEvent::Make(InputEventType::PointerUp, to));
}

void AutoPlay::Stop(const char* why) {
    stopped = true;
    Log::Info("[AutoPlay] stopped: {}; opened level {}", why,
              GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 0);
}

} // namespace cw
