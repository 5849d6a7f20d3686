#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class FieldBinder;
class SceneTransition;
class Text;

// The last word on a lost attempt: the score, an interstitial for non-VIPs, and the way back to the
// map, either plainly or with this level's popup opened again; a video pays a few coins.
class FinalLosePopup : public Component {
public:
    static constexpr float kScoreCountTime = 1.0f;

    Handle<SceneTransition> toMap;
    Handle<Text> ScoreText;
    Handle<GameObject> adBtn;
    Handle<Button> exitButton, tryAgainButton;

    static void Bind(FieldBinder& b, FinalLosePopup& p);
    void Awake() override;
    void Start() override;

    void ExitClick();
    void TryAgainClick();
    void WatchADClick();
};

} // namespace cw
