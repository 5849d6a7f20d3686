#include "engine/tween/TweenManager.hpp"

namespace cw {

void TweenManager::Update() {}

} // namespace cw
