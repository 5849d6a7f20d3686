#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace cw {

class Button;
class FieldBinder;
class Image;
class PopupOpener;
class Text;

enum class MAP_LEVEL_STATUS { LOCKED = 0, CURRENT = 1, OPENED = 2 };

// One level button of the map. Its level is its place among the level container's children.
class UILevel : public Component {
public:
    int32_t level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Handle<Image> background;
    Handle<Text> numberText;
    std::array<Handle<Image>, 3> stars;
    std::string openedSprite;
    std::string currentSprite;
    std::string lockedSprite;
    std::string goldStarSprite;
    std::string greyStarSprite;
    Handle<Button> button;
    Handle<PopupOpener> levelPopup;
    // The popup the last ShowLevelPopup opened.
    static inline Handle<GameObject> nowLevelPopup;

    void Start() override;
    void OnClick();

    // Makes `level` the level loader's level, loads it and opens the level popup with `opener`.
    static GameObject* ShowLevelPopup(int level, PopupOpener* opener);

    static void Bind(FieldBinder& b, UILevel& u);

private:
    void ShowStars(int count);
    Sequence TutorialAfterPopup();
};

} // namespace cw
