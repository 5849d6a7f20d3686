#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// The scene's picture behind the game view: a window of another shape than the game's (a landscape
// monitor, a tablet) shows it, dimmed, where it would otherwise show bars. The game view and its
// safe area stay as they are. The one enabled last is shown.
class WindowBackdrop : public Component {
public:
    std::string sprite;
    Color tint{0.6f, 0.6f, 0.6f, 1};

    void OnEnable() override;
    void OnDisable() override;

    static WindowBackdrop* Current();
    // Where a picture of `pictureWidth` x `pictureHeight` covers the whole `windowWidth` x
    // `windowHeight` window, centred, keeping its shape.
    static Rect Cover(float pictureWidth, float pictureHeight, float windowWidth, float windowHeight);
    static void Bind(FieldBinder& b, WindowBackdrop& w);

private:
    static inline std::vector<Handle<WindowBackdrop>> shown_;
};

} // namespace cw
