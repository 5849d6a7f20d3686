#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

// The states of an Animator and their keyframed clips; the data format is described on Animator.
class AnimatorController {
public:
    enum class Property { Scale, Position, Rotation, Alpha };
    using Ease = float (*)(float);

    struct Key {
        float time = 0;
        float value[2] = {0, 0};
        Ease ease = nullptr; // shapes the segment that ends at this key
    };
    struct Track {
        Property property;
        std::vector<Key> keys;
        // Value at `time` seconds into the clip, held before the first key and after the last.
        void Sample(float time, float out[2]) const;
    };
    struct State {
        std::string name;
        float length = 0;
        float speed = 1;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<std::pair<std::string, int>> triggers; // trigger name → state index
        int next = -1;                                     // entered when the clip ends
        std::string event;                                 // handed on when the clip ends
    };

    // Parses a controller; logs what is wrong with `where` and returns nullptr when it has no usable state.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::ordered_json& data,
                                                           std::string_view where);
    // A controller resource ("Animations/Popup"), cached.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void ClearCache();

    const std::vector<State>& States() const { return states_; }
    int DefaultState() const { return default_; }
    int Find(std::string_view name) const;
    const std::vector<std::pair<std::string, int>>& AnyStateTriggers() const { return any_; }

    // Penner's easing by name ("Linear", "InQuad", "OutBack", ...); nullptr when unknown.
    static Ease EaseByName(std::string_view name);

private:
    std::vector<State> states_;
    std::vector<std::pair<std::string, int>> any_;
    int default_ = 0;
};

} // namespace cw
