/*
 * Runs the popup that closes a lost attempt. Awake connects the buttons; Start counts the score
 * up, may ask for an interstitial and reports the loss. Both ways out go through the same scene
 * transition and differ only in the autoPopup number they leave in Configure, which has to be set
 * before the transition starts.
 */
#include "play/FinalLosePopup.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "client/CommonService.hpp"
#include "client/StatEvent.hpp"
#include "meta/AudioManager.hpp"
#include "meta/VIPManager.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/Configure.hpp"
#include "startup/SceneTransition.hpp"
#include "ui/Services.hpp"

#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(FinalLosePopup);

namespace {
int LevelNumber() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}

void ButtonSound() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}
} // namespace

void FinalLosePopup::Bind(FieldBinder& b, FinalLosePopup& p) {
    b.Ref("toMap", p.toMap);
    b.Ref("ScoreText", p.ScoreText);
    b.Ref("adBtn", p.adBtn);
    b.Ref("exitButton", p.exitButton);
    b.Ref("tryAgainButton", p.tryAgainButton);
}

void FinalLosePopup::Awake() {
    // The listeners hold a Handle and test it on each click, so a click that comes after the popup
    // is gone does nothing.
    Handle<FinalLosePopup> self(this);
    auto wire = [self](Button* button, void (FinalLosePopup::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(exitButton.Get(), &FinalLosePopup::ExitClick);
    wire(tryAgainButton.Get(), &FinalLosePopup::TryAgainClick);
    wire(adBtn ? adBtn->GetComponent<Button>() : nullptr, &FinalLosePopup::WatchADClick);
}

void FinalLosePopup::Start() {
    const Board* board = Board::Ins();
    StartSequence(UIWinPopup::CountUp(ScoreText, board ? board->score : 0, kScoreCountTime));
    // The draw decides whether the ad button moves to second place among its siblings or stays
    // where the template put it.
    if (adBtn && Random::Range(0, 2) == 0) adBtn->SetSiblingIndex(1);
    if (CommonService* common = Services::Common(); !VIPManager::IsVip() && common) common->ShowInter("lose");
    JObject param;
    // For level 12 the value is "12_失败"; without a LevelLoader the number is 0.
    param["等级"] = std::to_string(LevelNumber()) + "_失败";
    StatEvent::等级胜负.Trigger(param);
}

void FinalLosePopup::ExitClick() {
    ButtonSound();
    // Zero clears a level number left by an earlier try, so the map opens without a popup.
    if (Configure* configure = Configure::instance()) configure->autoPopup = 0;
    if (SceneTransition* transition = toMap.Get()) transition->PerformTransition();
}

void FinalLosePopup::TryAgainClick() {
    ButtonSound();
    // The map reopens this level's popup on arrival.
    if (Configure* configure = Configure::instance()) configure->autoPopup = LevelNumber();
    if (SceneTransition* transition = toMap.Get()) transition->PerformTransition();
}

void FinalLosePopup::WatchADClick() {
    UIWinPopup::WatchVideoForCoins(false, adBtn);
}

} // namespace cw
