#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace cw {

// One scene change: the loading picture covers the screen on an overlay canvas of its own, the next
// scene loads half-way through, and the canvas goes once the other half has passed.
class Transition : public Component {
public:
    static constexpr std::string_view kLoadingImage = "Prefabs/MapScene/Loading Image";
    static constexpr std::string_view kCanvasName = "TransitionCanvas";
    // Above every scene canvas and popup.
    static constexpr int kSortingOrder = 1000;

    // The overlay canvas while a change runs.
    static inline Handle<GameObject> m_canvas;
    // Tells of the scene's downloadable package ("_Scenes/" + name) before the scene loads, for a
    // resource manager that fetches packages to listen to.
    static inline Signal<const std::string& /*package*/> onRequestScene;

    static void LoadLevel(std::string scene, float duration, Color color);

    void Awake() override;
    void OnDestroy() override;

private:
    Sequence Run(std::string scene, float duration);
    static Sequence WaitScaled(double seconds);
};

} // namespace cw
