#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class BackKey;
class Button;
class Canvas;
class FieldBinder;

// A popup of the map or play scene: it may bring a dim background, plays its "Open"/"Close"
// animation and goes half a second after it is closed. While open it answers the back key: it
// presses `backButton` (the button that leaves it the way the player would), or else closes;
// `ignoreBack` popups (short announcements the flow waits for) take the key and do nothing.
class Popup : public Component {
public:
    static constexpr double kFadeIn = 0.4;
    static constexpr double kFadeOut = 0.2;
    static constexpr double kCloseDelay = 0.5;

    Color backgroundColor{10.0f / 255, 10.0f / 255, 10.0f / 255, 0.6f};
    Handle<GameObject> m_background;
    bool _addBg = false;
    Handle<Button> backButton;
    bool ignoreBack = false;

    // Adds the background when asked.
    void Open(bool isAddBg);
    void Close();
    bool Closing() const { return closing_; }
    void Awake() override;
    // What the back key does while this popup is the topmost window.
    void OnBack();

    static void Bind(FieldBinder& b, Popup& p);

private:
    void AddBackground();
    bool closing_ = false;
};

// Opens a popup template under the scene's "Canvas".
class PopupOpener : public Component {
public:
    std::string popupPrefab;
    Handle<GameObject> insPopup;
    Handle<Canvas> m_canvas;

    void Awake() override;
    // With `addWinBg` and no background of its own, the play HUD's backdrop shows behind it.
    // nullptr (logged) when there is no canvas or no such template.
    GameObject* OpenPopup(bool isAddBg, bool addWinBg);

    static Canvas* FindSceneCanvas();
    static void Bind(FieldBinder& b, PopupOpener& o);
};

} // namespace cw
