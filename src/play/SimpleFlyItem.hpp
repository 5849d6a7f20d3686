#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <utility>
#include <vector>

namespace cw {

class FieldBinder;
class Image;

// Flies reward pictures across the canvas to where they are credited (the moves text, a booster's
// count). Made from "Prefabs/PlayScene/FlyItem" under the canvas for each use.
class SimpleFlyItem : public Component {
public:
    static constexpr float kFlyTime = 0.8f;

    std::vector<Handle<Image>> images;
    // The reward pictures, indexed by reward kind number.
    std::vector<std::string> rewardSprites;

    // For the k-th pair (reward picture index, target), flies images[k] with that picture to the target.
    void Fly(const std::vector<std::pair<int, Handle<GameObject>>>& args);

    static void Bind(FieldBinder& b, SimpleFlyItem& s);
};

} // namespace cw
