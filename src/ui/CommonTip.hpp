#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <string>
#include <string_view>

namespace cw {

class CanvasGroup;
class FieldBinder;
class Text;

// The toast: a short text that fades in, stays and fades out over the scene.
class CommonTip : public SceneSingleton<CommonTip> {
public:
    static constexpr std::string_view kPrefab = "Prefabs/CommonTip";
    static constexpr double kFadeIn = 0.2;
    static constexpr double kHold = 1.2;
    static constexpr double kFadeOut = 0.6;

    Handle<cw::CanvasGroup> CanvasGroup;
    Handle<Text> Content;
    SequenceHandle se;

    // Shows `text` for two seconds; a tip shown meanwhile starts over with the new text.
    static void Show(std::string_view text);

    static void Bind(FieldBinder& b, CommonTip& t);

private:
    void Play(std::string_view text);
    Sequence Sequence_();
};

} // namespace cw
