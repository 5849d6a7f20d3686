#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Node;

// A layer of a cell: a cage over the piece: a caged piece does not move but still matches.
class Cage : public Component {
public:
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Handle<Node> node;
};

} // namespace cw
