#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace cw {

class FieldBinder;
class Image;
class Text;

// A line of the loading screen: shown with its text, hidden when there is none.
class LoadingItem : public Component {
public:
    Handle<Text> text;

    void SetText(std::optional<std::string_view> value);

    static void Bind(FieldBinder& b, LoadingItem& i);
};

// A picture tip of the loading screen, one of "loading_tips_1" .. "loading_tips_{TipsCount}" of the
// "Loading" atlas, chosen at random when it is made.
class LoadingTipsRandom : public Component {
public:
    static constexpr std::string_view kAtlas = "Loading";

    int TipsCount = 1;
    Handle<Image> image;

    void Awake() override;

    static void Bind(FieldBinder& b, LoadingTipsRandom& t);
};

} // namespace cw
