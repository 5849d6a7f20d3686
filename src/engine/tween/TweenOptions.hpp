#pragma once

#include <functional>

namespace cw {

// How a looping tween starts its next loop: from the start again, backwards, or from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a path tween goes through its points: straight segments or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

using TweenCallback = std::function<void()>;

} // namespace cw
