/*
 * Registers the fence component and works out which side of a cell a swap crosses.
 */
#include "board/Fence.hpp"

#include "board/Node.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Fence);

bool Fence::CannotSwap(FENCE_TYPE side, SWAP_DIRECTION dir, bool Oppose) {
    FENCE_TYPE facing = FENCE_TYPE::NONE;
    switch (dir) {
    case SWAP_DIRECTION::TOP:
        facing = Oppose ? FENCE_TYPE::Bottom : FENCE_TYPE::Top;
        break;
    case SWAP_DIRECTION::RIGHT:
        facing = Oppose ? FENCE_TYPE::Left : FENCE_TYPE::Right;
        break;
    case SWAP_DIRECTION::BOTTOM:
        facing = Oppose ? FENCE_TYPE::Top : FENCE_TYPE::Bottom;
        break;
    case SWAP_DIRECTION::LEFT:
        facing = Oppose ? FENCE_TYPE::Right : FENCE_TYPE::Left;
        break;
    default:
        // Without this early return, a fence of type NONE would equal a facing of NONE and block a
        // swap that has no direction.
        return false;
    }
    return side == facing;
}

} // namespace cw
