#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <string>

namespace cw {

class FieldBinder;
class Image;
class Slider;
class Text;
class UITarget;

// The top bar of the play HUD: level, moves left, score and the star bar. It shows what the board
// tells it and keeps its own count of moves, so its animations may lag behind the board.
class UITop : public SceneSingleton<UITop> {
public:
    // Displayed moves at which a swap raises the few-moves warning.
    static constexpr int kMovesWarning = 5;

    Handle<UITarget> uiTarget;
    Handle<Text> levelText;
    Handle<Text> scoreText;
    Handle<Text> movesText;
    Handle<Image> progressImg;
    Handle<cw::Slider> Slider;
    Handle<Image> progressStar1;
    Handle<Image> progressStar2;
    Handle<Image> progressStar3;
    Handle<GameObject> movesTip;
    Handle<GameObject> winBG;
    float progress = 0;
    float progress1 = 0.33f;
    float progress2 = 0.66f;
    float progress3 = 1;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool greeting1 = false;
    bool greeting2 = false;
    bool greeting3 = false;
    float duration = 0.5f;
    int start = 0;
    int moves = 0;

    // Counts the score text up to `score` over `duration`.
    void UpdateScoreAmount(int score);
    // Moves the bar toward `score` and gilds the stars it reached.
    void UpdateProgressBar(int score);
    // One move less on the display; `effect` (the bonus sequence) rings and never warns.
    void DecreaseMoves(bool effect);
    // Adds `count` moves to the display with the ring effect.
    void SetAddMoves(int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Bind(FieldBinder& b, UITop& u);

private:
    Sequence ScoreAnimation(int score);
    Sequence BarAnimation(float to);
    // Where the bar stands now; the bar set `f` of the way from `from` to `to`.
    float BarValue() const;
    void ShowBar(float from, float to, float f);
    Sequence Star2Gold(Handle<Image> star);
    Sequence MovesWarning();
    Sequence BeginFiveMoves(int count);
    void ShowMoves();
    void MovesRing();
    void Gild(int which);

    std::string _starSprite;
    SequenceHandle bar_;
};

} // namespace cw
