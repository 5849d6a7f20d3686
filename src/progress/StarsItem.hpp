/*
 * Declares the list row that StarsPopup creates for each star group and fills through Set.
 */
#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;
class Image;
class Slider;
class Text;
struct LevelStar;

// One ten-level group of the star rewards' list.
class StarsItem : public Component {
public:
    Handle<Image> icon;
    Handle<Text> levelText;
    Handle<GameObject> locked;
    Handle<Slider> slider;
    Handle<Text> progressText;
    // Shown when an unlocked group has at least 28 stars.
    Handle<GameObject> unlock;
    // Shown when an unlocked group has fewer than 28.
    Handle<GameObject> unlock28;

    void Set(const LevelStar& group);

    static void Bind(FieldBinder& b, StarsItem& s);
};

} // namespace cw
