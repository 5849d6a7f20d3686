#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Node;

// A layer of a cell: a waffle under the piece; its type is the hits it takes before it goes.
class Waffle : public Component {
public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Handle<Node> node;
};

} // namespace cw
