#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Node;

// A layer of a cell: grass under the piece, which a Grass target asks to lay on cells.
class Grass : public Component {
public:
    Grass_TYPE type = Grass_TYPE::NONE;
    Handle<Node> node;
};

} // namespace cw
