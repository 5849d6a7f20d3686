/*
 * Carries the board's notices to the play scene's HUD, tutorial, booster panel and sounds, and
 * answers the board's questions about them. Awake finds the Board on the same object and registers
 * with it; from then on calls come in through the BoardScreen interface until OnDestroy withdraws
 * the registration. The HUD panels are references filled by Bind, while the tutorial, booster
 * panel, skip button and audio are looked up through their singletons at the time of the call. A
 * part that is absent turns its call into a no-op or a neutral answer, so the board needs no
 * checks of its own.
 */
#include "play/PlayBoardScreen.hpp"

#include "board/Board.hpp"
#include "board/PrefabPath.hpp"
#include "meta/AudioManager.hpp"
#include "meta/VIPManager.hpp"
#include "play/Booster.hpp"
#include "play/CookieScoreText.hpp"
#include "play/Help.hpp"
#include "play/SimpleFlyItem.hpp"
#include "play/SkipSettlementBtn.hpp"
#include "play/UITarget.hpp"
#include "play/UITop.hpp"
#include "play/UiSpace.hpp"
#include "ui/Popup.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(PlayBoardScreen);

namespace {

using Clip = void (AudioManager::*)();

// Gives the AudioManager method for a sound as a member pointer. The switch has no default, so a
// compiler that checks enum switches can point out a sound added without a clip; a value that
// matches no case falls through to null, which PlaySound treats as silence.
Clip ClipOf(BoardSound sound) {
    switch (sound) {
    case BoardSound::Swap:
        return &AudioManager::SwapAudio;
    case BoardSound::SwapBack:
        return &AudioManager::SwapBackAudio;
    case BoardSound::CookieCrush:
        return &AudioManager::CookieCrushAudio;
    case BoardSound::BombBreaker:
        return &AudioManager::BombBreakerAudio;
    case BoardSound::ColRowBreaker:
        return &AudioManager::ColRowBreakerAudio;
    case BoardSound::Rainbow:
        return &AudioManager::RainbowAudio;
    case BoardSound::BombExplode:
        return &AudioManager::BombExplodeAudio;
    case BoardSound::ColRowBreakerExplode:
        return &AudioManager::ColRowBreakerExplodeAudio;
    case BoardSound::RainbowExplode:
        return &AudioManager::RainbowExplodeAudio;
    case BoardSound::WaffleExplode:
        return &AudioManager::WaffleExplodeAudio;
    case BoardSound::CageExplode:
        return &AudioManager::CageExplodeAudio;
    case BoardSound::MarshmallowExplode:
        return &AudioManager::MarshmallowExplodeAudio;
    case BoardSound::ChocolateExplode:
        return &AudioManager::ChocolateExplodeAudio;
    case BoardSound::RockCandyExplode:
        return &AudioManager::RockCandyExplodeAudio;
    case BoardSound::ThunderGenerate:
        return &AudioManager::ThunderGenerateAudio;
    case BoardSound::Gingerbread:
        return &AudioManager::GingerbreadAudio;
    case BoardSound::GingerbreadExplode:
        return &AudioManager::GingerbreadExplodeAudio;
    case BoardSound::CollectibleExplode:
        return &AudioManager::CollectibleExplodeAudio;
    case BoardSound::ButtonClick:
        return &AudioManager::ButtonClickAudio;
    case BoardSound::PopupTarget:
        return &AudioManager::PopupTargetAudio;
    case BoardSound::PopupWin:
        return &AudioManager::PopupWinAudio;
    case BoardSound::PopupLose:
        return &AudioManager::PopupLoseAudio;
    case BoardSound::SingleBooster:
        return &AudioManager::SingleBoosterAudio;
    case BoardSound::RowBooster:
        return &AudioManager::RowBoosterAudio;
    case BoardSound::RainbowBooster:
        return &AudioManager::RainbowBoosterAudio;
    case BoardSound::OvenBooster:
        return &AudioManager::OvenBoosterAudio;
    case BoardSound::Amazing:
        return &AudioManager::amazingAudio;
    case BoardSound::Excellent:
        return &AudioManager::exellentAudio;
    case BoardSound::Great:
        return &AudioManager::greatAudio;
    case BoardSound::BonusTime:
        return &AudioManager::BounsTimeAudio;
    }
    return nullptr;
}

} // namespace

// Both names must match the keys in the scene data. Either reference may stay empty, which is why
// the HUD methods test it before use.
void PlayBoardScreen::Bind(FieldBinder& b, PlayBoardScreen& s) {
    b.Ref("UITarget", s.UITarget);
    b.Ref("UITop", s.UITop);
}

// The board is given a plain pointer to this screen, so OnDestroy has to take it back. board_ is a
// handle because the two components may be destroyed in either order.
void PlayBoardScreen::Awake() {
    board_ = Handle<Board>(GetComponent<Board>());
    if (Board* board = board_.Get())
        board->SetScreen(this);
    else
        Log::Error("[Board] the play screen has no board beside it");
}

// If the board went first the handle yields null and there is nothing to undo; otherwise the board
// would keep a pointer to a destroyed screen.
void PlayBoardScreen::OnDestroy() {
    if (Board* board = board_.Get()) board->SetScreen(nullptr);
}

void PlayBoardScreen::PlaySound(BoardSound sound) {
    AudioManager* audio = AudioManager::instance();
    if (const Clip clip = ClipOf(sound); audio && clip) (audio->*clip)();
}

void PlayBoardScreen::MoveUsed(bool bonus) {
    if (UITop) UITop->DecreaseMoves(bonus);
}

void PlayBoardScreen::MovesAdded(int moves) {
    if (UITop) UITop->SetAddMoves(moves);
}

// The bar and the number are fed the same value in one call, so they cannot drift apart.
void PlayBoardScreen::ScoreChanged(int score) {
    if (!UITop) return;
    UITop->UpdateProgressBar(score);
    UITop->UpdateScoreAmount(score);
}

// Purely visual, so with effects off it returns before any lookup or instantiation. The cached
// canvas is a handle: should the canvas be destroyed, the handle goes empty and the next scored
// piece looks it up again.
void PlayBoardScreen::PieceScored(int color, int points, Vector3 at) {
    if (!Presentation::EffectsShown()) return;
    // Made on the scene canvas, which is looked up once and not for every piece scored.
    if (!sceneCanvas_) sceneCanvas_ = PopupOpener::FindSceneCanvas();
    GameObject* canvas = sceneCanvas_ ? sceneCanvas_->gameObject() : nullptr;
    if (GameObject* popup = Templates::Instantiate(PrefabPath::CookieScore(color), canvas))
        if (auto* text = popup->GetComponent<CookieScoreText>()) text->SetScoreAndColor(points, at);
}

void PlayBoardScreen::TargetCounted(int order) {
    if (UITarget) UITarget->UpdateTargetAmount(order);
}

Vector3 PlayBoardScreen::WorldPositionOf(const GameObject* hudObject) const {
    return UiSpace::WorldPosition(hudObject);
}

Vector3 PlayBoardScreen::HudPositionOf(Vector3 world) const {
    return UiSpace::WorldToUi(world);
}

// Reads the target panel inside the popup, not the HUD's: the popup's second child must carry a
// UITarget of its own. The type is written cw::UITarget because the member of the same name hides
// it in this class. Fewer than two children, or no panel there, gives null.
Image* PlayBoardScreen::TargetPopupIcon(GameObject* popup, int order) const {
    if (!popup || popup->ChildCount() <= 1) return nullptr;
    const cw::UITarget* panel = popup->GetChild(1)->GetComponent<cw::UITarget>();
    return panel ? panel->Icon(order) : nullptr;
}

// Prefers the bound HUD and falls back to the UITop singleton when the reference is empty. Null
// means there is no moves label, and callers have to expect that.
GameObject* PlayBoardScreen::MovesText() const {
    const cw::UITop* top = UITop ? UITop.Get() : cw::UITop::Ins();
    return top && top->movesText ? top->movesText->gameObject() : nullptr;
}

// Needs both the prefab and a scene canvas; without either it logs and returns an empty handle,
// which FlyFiveMoves accepts. A null `at` leaves the item where its prefab puts it.
Handle<GameObject> PlayBoardScreen::MakeFlyItem(const nlohmann::ordered_json* prefab, const Vector3* at) {
    Canvas* canvas = PopupOpener::FindSceneCanvas();
    if (!prefab || !canvas) {
        Log::Error("[Board] no fly item or canvas for the five moves");
        return {};
    }
    GameObject* fly = Templates::Instantiate(*prefab, canvas->gameObject(), PrefabPath::FlyItem);
    // Positioned after it has been parented, so the canvas transform does not shift the requested
    // point.
    if (fly && at) fly->SetPosition(*at);
    return Handle<GameObject>(fly);
}

// Passes a single pair, so only the item's first image flies. If there is no moves label the
// target handle is empty, and Fly then shows the picture without moving it.
void PlayBoardScreen::FlyFiveMoves(const Handle<GameObject>& flyItem) {
    if (!flyItem) return;
    if (auto* fly = flyItem->GetComponent<SimpleFlyItem>())
        fly->Fly({{Board::kFiveMovesPicture, Handle<GameObject>(MovesText())}});
}

bool PlayBoardScreen::TutorialActive() const {
    const Help* help = Help::Ins();
    return help && help->help;
}

// Zero is also the answer when the scene has no tutorial, so use TutorialActive to tell the two
// apart.
int PlayBoardScreen::TutorialStep() const {
    const Help* help = Help::Ins();
    return help ? help->step : 0;
}

void PlayBoardScreen::ShowTutorial() {
    if (Help* help = Help::Ins()) help->Show();
}

void PlayBoardScreen::HideTutorial() {
    if (Help* help = Help::Ins()) help->Hide();
}

// Acts only while the current step is really visible; a swap back with no step on screen leaves
// the tutorial alone.
void PlayBoardScreen::TutorialSwapBack() {
    if (Help* help = Help::Ins(); help && help->current && help->current->ActiveInHierarchy())
        help->HideOnSwapBack();
}

// Tells whether a finger put down at this world point would land on the current tutorial step
// instead of the board. It is false when no tutorial runs, the step is hidden or there is no main
// camera, and those cases are settled before the canvases are updated.
bool PlayBoardScreen::TutorialCovers(Vector3 world) const {
    const Help* help = Help::Ins();
    const GameObject* step = help && help->help ? help->current.Get() : nullptr;
    const Camera* camera = Camera::Main();
    if (!step || !step->ActiveInHierarchy() || !camera) return false;
    // The screen as a finger's press finds it: the overlay's raycast targets, over the board.
    Canvas::ForceUpdateCanvases();
    bool overUi = false;
    // The raycast works in screen pixels, so the world point is projected through the main camera
    // and its depth dropped.
    const GameObject* hit =
        EventSystem::Raycast(help->gameObject()->GetWorld(), camera->WorldToScreenPoint(world).xy(), &overUi);
    // The hit is usually a picture somewhere inside the step, so its ancestors are searched. A hit
    // two levels below the step reaches it on the third pass and returns true; a hit on an
    // unrelated HUD button climbs past its root to null and returns false.
    for (; overUi && hit; hit = hit->Parent())
        if (hit == step) return true;
    return false;
}

void PlayBoardScreen::ShowBonusSkip(bool shown) {
    if (SkipSettlementBtn* skip = SkipSettlementBtn::Ins()) skip->SetButtonState(shown);
}

// The result says whether there was a booster panel to notify, not whether a booster was spent.
bool PlayBoardScreen::BoosterUsed() {
    Booster* panel = Booster::Ins();
    if (!panel) return false;
    panel->BoosterComplete();
    return true;
}

bool PlayBoardScreen::IsVip() const {
    return VIPManager::IsVip();
}

} // namespace cw
