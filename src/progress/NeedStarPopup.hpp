#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <string>

namespace cw {

class Button;
class FieldBinder;
class PopupOpener;
class Text;

// One row of the levels that still lack stars: the level, its stars, and a tap to play it again.
class NeedStarItem : public Component {
public:
    Handle<Text> levelText;
    std::array<Handle<GameObject>, 3> greyStars;
    std::array<Handle<GameObject>, 3> goldStars;
    Handle<PopupOpener> levelPopup;
    int _level = 0;

    void Start() override;
    void Set(int level, int stars);
    void OnClick();

    static void Bind(FieldBinder& b, NeedStarItem& i);
};

// The list of passed levels with fewer than three stars, opened from the star rewards.
class NeedStarPopup : public Component {
public:
    Handle<GameObject> content; // the list's rows go here
    std::string itemTemplate;
    Handle<GameObject> emptyTip;
    Handle<Button> closeButton;
    float rowHeight = 170;

    void Start() override;

    static void Bind(FieldBinder& b, NeedStarPopup& p);
};

} // namespace cw
