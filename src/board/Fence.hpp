#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Node;

// A fence standing on one side of its cell; no swap crosses it.
class Fence : public Component {
public:
    FENCE_TYPE type = FENCE_TYPE::NONE;
    Handle<Node> node;

    // Whether this fence blocks a swap in direction `dir`: with `Oppose` false a fence on the side of
    // its own cell that faces `dir`, with `Oppose` true one on the opposite side (the test of the cell
    // a piece moves into).
    bool CannotSwap(SWAP_DIRECTION dir, bool Oppose) const { return CannotSwap(type, dir, Oppose); }
    static bool CannotSwap(FENCE_TYPE side, SWAP_DIRECTION dir, bool Oppose);
};

} // namespace cw
