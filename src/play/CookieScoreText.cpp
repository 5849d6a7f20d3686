/*
 * Shows a score number over a point of the board for a short while. Awake settles the object on a
 * canvas and finds the main camera; SetScoreAndColor then uses both to turn a world point into a
 * canvas position, fills in the number and schedules the object's destruction.
 */
#include "play/CookieScoreText.hpp"

#include "ui/Popup.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(CookieScoreText);

void CookieScoreText::Bind(FieldBinder& b, CookieScoreText& c) {
    b.Ref("scoreText", c.scoreText);
    b.Ref("textObj", c.textObj);
    b.Field("DestoryTime", c.DestoryTime);
}

void CookieScoreText::Awake() {
    // Made on the scene canvas already, it need not search the scene for it.
    const GameObject* parent = gameObject()->Parent();
    Canvas* onCanvas = parent && parent->name == "Canvas" ? parent->GetComponent<Canvas>() : nullptr;
    canvas_ = onCanvas ? onCanvas : PopupOpener::FindSceneCanvas();
    camera_ = Camera::Main();
    if (canvas_) gameObject()->SetParent(canvas_->gameObject(), false);
    // The pose is reset after the change of parent, so that it is relative to the canvas.
    gameObject()->SetLocalPosition({});
    gameObject()->SetLocalScale({1, 1, 1});
}

void CookieScoreText::SetScoreAndColor(int score, Vector3 pos) {
    // Without a camera or a canvas the text keeps the position it has, yet the number still shows
    // and the object still goes away.
    if (camera_ && canvas_) {
        const Vector3 screen = camera_->WorldToScreenPoint(pos);
        const Vector2 local = canvas_->rectTransform()->ScreenPointToLocal({screen.x, screen.y});
        if (auto* rect = GetComponent<RectTransform>())
            rect->SetAnchoredPosition(local);
        else
            gameObject()->SetLocalPosition(local);
    }
    if (scoreText) scoreText->text = std::to_string(score);
    if (textObj) textObj->SetActive(true);
    gameObject()->GetWorld().Destroy(gameObject(), DestoryTime);
}

} // namespace cw
