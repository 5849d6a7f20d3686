#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Camera;
class Canvas;
class FieldBinder;
class Text;

// The points of a destroyed piece, shown over the board on the play scene's canvas for a moment.
class CookieScoreText : public Component {
public:
    Handle<Text> scoreText;
    Handle<GameObject> textObj; // hidden in the template until the points are set
    float DestoryTime = 1;

    // Moves onto the canvas over world point `pos`, shows `score` and goes after DestoryTime seconds.
    void SetScoreAndColor(int score, Vector3 pos);

    void Awake() override;
    static void Bind(FieldBinder& b, CookieScoreText& c);

private:
    Handle<Canvas> canvas_;
    Handle<Camera> camera_;
};

} // namespace cw
