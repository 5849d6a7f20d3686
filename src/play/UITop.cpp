/*
 * Runs the play HUD's top bar. Start reads the level's number, moves and star thresholds; after
 * that, callers push in scores and move changes and the bar redraws itself. A score takes two
 * independent paths, one counting the text up from `start` and one easing the bar toward
 * `progress`, and both are set in one step when effects are not shown. UpdateProgressBar relies on
 * Start having filled star1 to star3: while they are all 0, a score of 0 already counts as three
 * stars.
 */
#include "play/UITop.hpp"

#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "board/TemplateSprite.hpp"
#include "play/UITarget.hpp"
#include "play/UiSpace.hpp"
#include "progress/Configure.hpp"
#include "ui/HudBackdrop.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Math.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(UITop);

void UITop::Bind(FieldBinder& b, UITop& u) {
    b.Ref("uiTarget", u.uiTarget);
    b.Ref("levelText", u.levelText);
    b.Ref("scoreText", u.scoreText);
    b.Ref("movesText", u.movesText);
    b.Ref("progressImg", u.progressImg);
    b.Ref("Slider", u.Slider);
    b.Ref("progressStar1", u.progressStar1);
    b.Ref("progressStar2", u.progressStar2);
    b.Ref("progressStar3", u.progressStar3);
    b.Ref("movesTip", u.movesTip);
    b.Ref("winBG", u.winBG);
    b.Field("progress1", u.progress1);
    b.Field("progress2", u.progress2);
    b.Field("progress3", u.progress3);
    b.Field("duration", u.duration);
}

void UITop::Awake() {
    Singleton<UITop>::Awake();
    HudBackdrop::Register(winBG.Get());
}

void UITop::OnDestroy() {
    // Cleared only while the registered backdrop is still this bar's own, so one registered later
    // by another owner stays in place.
    if (HudBackdrop::Get() == winBG.Get()) HudBackdrop::Register(nullptr);
    Singleton<UITop>::OnDestroy();
}

void UITop::Start() {
    _starSprite = TemplateSprite::Of(PrefabPath::StarGold);
    const LevelLoader* level = LevelLoader::instance();
    if (levelText) levelText->text = "Lv " + std::to_string(level ? level->level : 0);
    if (scoreText) scoreText->text = "0";
    moves = level ? level->moves : 0;
    ShowMoves();
    const Configure* configure = Configure::instance();
    // The level's own moves show first and the extra ones are added 3.4 seconds later: 20 moves
    // with plusMoves 5 read 20, then 25 if no move was made meanwhile.
    if (configure && configure->beginFiveMoves) StartSequence(BeginFiveMoves(configure->plusMoves));
    if (level) {
        star1 = level->score1Star;
        star2 = level->score2Star;
        star3 = level->score3Star;
    }
    if (progressImg) progressImg->fillAmount = 0;
    if (Slider) Slider->SetValueWithoutNotify(0);
}

Sequence UITop::BeginFiveMoves(int count) {
    co_await Wait(3.4);
    SetAddMoves(count);
}

void UITop::ShowMoves() {
    if (movesText) movesText->text = std::to_string(moves);
}

void UITop::MovesRing() {
    if (!movesText) return;
    EffectPool::Spawn(PrefabPath::MovesRing, UiSpace::WorldPosition(movesText->gameObject()));
}

void UITop::UpdateScoreAmount(int score) {
    // Without effects the count would end in its first step: it is shown at once, with no sequence
    // for every piece scored.
    if (!Presentation::EffectsShown()) {
        if (scoreText) scoreText->text = std::to_string(score);
        start = score;
        return;
    }
    StartSequence(ScoreAnimation(score));
}

// Steps the text from the last finished score to the new one. Starting with `elapsed` at
// `duration` skips the loop when effects are off. From 100 to 250 over 0.5 seconds, 0.125 seconds
// in gives 137.5, shown as 137.
Sequence UITop::ScoreAnimation(int score) {
    const int from = start;
    double elapsed = Presentation::EffectsShown() ? 0 : duration;
    while (elapsed < duration) {
        const float f = duration > 0 ? static_cast<float>(elapsed / duration) : 1;
        if (scoreText)
            scoreText->text = std::to_string(
                static_cast<int>(std::trunc(Lerp(static_cast<float>(from), static_cast<float>(score), f))));
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    // The loop ends before the fraction reaches 1, so the exact score is written here.
    if (scoreText) scoreText->text = std::to_string(score);
    start = score;
}

// Each star has its stretch of the bar, and a score is placed linearly within the stretch. With
// thresholds 1000 and 2000 and marks 0.33 and 0.66, 500 gives 0.165 and 1500 gives 0.495. The
// middle branches cannot divide by zero: being at or above one threshold and below the next means
// the two differ.
void UITop::UpdateProgressBar(int score) {
    const float s = static_cast<float>(score);
    if (score < star1) {
        progress = star1 > 0 ? s / static_cast<float>(star1) * progress1 : progress1;
    } else if (score < star2) {
        progress = progress1 + (s - static_cast<float>(star1)) / static_cast<float>(star2 - star1) *
                                   (progress2 - progress1);
        Gild(1);
    } else if (score < star3) {
        progress = progress2 + (s - static_cast<float>(star2)) / static_cast<float>(star3 - star2) *
                                   (progress3 - progress2);
        Gild(1);
        Gild(2);
    } else {
        progress = progress3;
        Gild(1);
        Gild(2);
        Gild(3);
    }
    // A newer score takes the bar from wherever the last animation had got it to.
    StopSequence(bar_);
    // Without effects the bar would reach its end in its first step: it is set at once.
    if (!Presentation::EffectsShown()) {
        ShowBar(BarValue(), progress, 1);
        return;
    }
    bar_ = StartSequence(BarAnimation(progress));
}

float UITop::BarValue() const {
    return Slider ? Slider->Value() : (progressImg ? progressImg->fillAmount : 0);
}

void UITop::ShowBar(float from, float to, float f) {
    const float value = Lerp(from, to, f);
    if (Slider) Slider->SetValueWithoutNotify(value);
    // The image copies what the slider reads back, so both agree if the slider adjusts the value.
    if (progressImg) progressImg->fillAmount = Slider ? Slider->Value() : value;
}

Sequence UITop::BarAnimation(float to) {
    const float from = BarValue();
    double elapsed = Presentation::EffectsShown() ? 0 : duration;
    for (;;) {
        // Capped at 1 so a long last frame cannot overshoot. The bar is drawn before the test
        // below, so the end value is shown.
        const float f = duration > 0 ? static_cast<float>(std::min(elapsed / duration, 1.0)) : 1;
        ShowBar(from, to, f);
        if (f >= 1) break;
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
}

void UITop::Gild(int which) {
    bool& flag = which == 1 ? greeting1 : which == 2 ? greeting2 : greeting3;
    if (flag) return;
    // Set before the sequence starts, so further scores during its delay do not gild the star
    // twice.
    flag = true;
    StartSequence(Star2Gold(which == 1 ? progressStar1 : which == 2 ? progressStar2 : progressStar3));
}

Sequence UITop::Star2Gold(Handle<Image> star) {
    co_await Wait(0.1);
    if (!star) co_return;
    if (!_starSprite.empty()) star->sprite = _starSprite;
    Tweens::Scale(star->gameObject(), Vector3(1.3f, 1.3f, 1), 0.1f);
    co_await Wait(0.1);
    if (star) Tweens::Scale(star->gameObject(), Vector3(1, 1, 1), 0.1f);
}

void UITop::DecreaseMoves(bool effect) {
    if (effect) MovesRing();
    if (moves <= 0) return;
    --moves;
    ShowMoves();
    // Tested for equality, so the warning comes on the step from 6 to 5 and not again at 4; after
    // extra moves it can come once more.
    if (moves == kMovesWarning && !effect) StartSequence(MovesWarning());
}

Sequence UITop::MovesWarning() {
    if (!movesTip) co_return;
    GameObject* tip = movesTip.Get();
    // Shown again after extra moves, its pieces start whole.
    for (int c = 0; c < tip->ChildCount(); ++c) {
        // A shrink still running from an earlier warning would go on changing the scale that is
        // reset here.
        Tweens::Kill(tip->GetChild(c));
        tip->GetChild(c)->SetLocalScale({1, 1, 1});
    }
    tip->SetActive(true);
    co_await Wait(1.2);
    if (!movesTip) co_return;
    for (int c = 0; c < std::min(movesTip->ChildCount(), 3); ++c)
        Tweens::Scale(movesTip->GetChild(c), Vector3(0, 0, 1), 0.2f).SetEase(Ease::InBack);
    // Longer than the 0.2 second shrink, so the tip is hidden after its pieces have vanished.
    co_await Wait(0.5);
    if (movesTip) movesTip->SetActive(false);
}

void UITop::SetAddMoves(int count) {
    MovesRing();
    moves += count;
    ShowMoves();
}

} // namespace cw
