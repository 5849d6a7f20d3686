#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace cw {

// One answer per press of the back key (Escape, Android's back button): the topmost open window
// (popup, menu page, overlay) answers before the screen under it, and nothing else answers in that
// frame. While enabled, this component is a candidate; the one enabled last is on top of its layer.
class BackKey : public Component {
public:
    enum class Layer { Screen = 0, Window = 1 };

    Layer layer = Layer::Window;
    std::function<void()> onBack;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Poll(); }
    // Only a key's release is taken.
    bool Idle(const TimeState&) const override { return true; }

    // Hands this frame's release of the back key to the topmost candidate, once a frame. True when
    // the release was taken in this frame (now or earlier in it).
    static bool Poll();
    static bool AnyCandidate();

private:
    // The candidates of one game (App), and the frame of its last taken press.
    struct Candidates {
        std::vector<Handle<BackKey>> list;
        uint64_t nextOrder = 0;
        uint64_t takenFrame = UINT64_MAX;
    };
    static Candidates& State();

    uint64_t order_ = 0;
};

} // namespace cw
