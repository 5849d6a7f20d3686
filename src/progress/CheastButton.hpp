#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class FieldBinder;
class PopupOpener;
class Text;

// A chest button that keeps its own cool-down: taken, it hides for CheastCD seconds (kept in the
// store across restarts) and comes back by itself. Tapping it opens the air-drop chest popup.
class CheastButton : public Component {
public:
    static constexpr std::string_view CHEASTcLICK = "CHEASTcLICK";

    int64_t remainTime = 0;
    // What hides and shows; the component's own object by default, so its countdown keeps running.
    Handle<GameObject> button;
    Handle<Text> timeText;
    Handle<PopupOpener> cheastPopup;

    void Start() override;
    void OnClick();
    bool Shown() const;

    static void Bind(FieldBinder& b, CheastButton& c);

private:
    void Show(bool shown);
    Sequence Countdown();
    SequenceHandle countdown_;
};

} // namespace cw
