#pragma once

#include "client/ClientEvent.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

class Button;
class FieldBinder;
class Image;
class Text;

// A marker on the map that tells about what a coming level brings; it stands beside its level's
// button and shows while the map is near it, until the level is passed.
class MapTip : public Component {
public:
    int32_t level = 0;
    Handle<Image> icon;
    Vector2 offset{-190, 40}; // from its level's button

    void Start() override;
    void OnDestroy() override;
    void OnClick();

    static void Bind(FieldBinder& b, MapTip& t);

private:
    void OnMapChange(float y);
    ClientEventListener listener_;
};

// The popup a map tip opens: the tip's picture, and the title and description of its level.
class MapTipPopup : public Component {
public:
    static constexpr std::string_view kTitleKey = "MapTipPopup_Title";
    static constexpr std::string_view kDescriptionKey = "MapTipPopup_Des";

    Handle<Text> title;
    Handle<Image> icon;
    Handle<Text> description;
    Handle<Button> closeButton;
    static inline int _level = 0;
    static inline std::string _sprite;

    void Start() override;
    // Remembers what to show and opens the map's tip popup.
    static void Show(int level, std::string sprite);

    static void Bind(FieldBinder& b, MapTipPopup& p);
};

} // namespace cw
