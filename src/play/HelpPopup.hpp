#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/IFocusable.hpp"
#include "engine/ui/PointerEvents.hpp"

#include "engine/core/Math.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cw {

class FieldBinder;
class GameObject;

// A tutorial step overlay: its size on small boards, the bobbing pointer, and the next and skip
// buttons. Every press on the overlay is kept from the board while it is held.
class HelpPopup : public Component {
public:
    static const std::map<int, float> ScaleOfHelp;
    static constexpr float kDefaultScale = 0.96f;
    static constexpr float kArrowLeg = 1.5f;
    static constexpr float kArrowTravel = 0.3f; // world units (canvas units on UI overlays: x100)

    Handle<GameObject> arrow;
    // Board cells (order numbers) the pointer shows: it sits on the first and swipes to the second.
    std::vector<int> pointAt;
    // Or a UI element by its scene path (a booster button): the pointer bobs below it.
    std::string pointAtPath;

    static void Bind(FieldBinder& b, HelpPopup& h);
    void Start() override;

    void NextButtonDown();
    void NextButtonUp();
    void SkipButtonDown();
    void SkipButtonUp();
    void MaskDown();
    void MaskUp();

private:
    // Where a board cell appears on this overlay, in its canvas units; nothing without a board.
    std::optional<Vector2> CellOnOverlay(int order) const;
    // Moves the speech bubble and its buttons down off a tall board, as far as the screen allows.
    void KeepBubbleOffBoard();
};

// A press target on a tutorial overlay; `role` is "next", "skip" or "mask". A remote's OK presses
// the next and skip buttons as a finger does.
class HelpPopupButton : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IFocusable {
public:
    std::string role = "mask";

    bool CanFocus() const override;
    Rect FocusRect() const override;
    void FocusSubmit(bool down) override;

    static void Bind(FieldBinder& b, HelpPopupButton& h);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    HelpPopup* Popup() const;
};

} // namespace cw
