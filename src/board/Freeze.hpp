#pragma once

#include "board/BoardTypes.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Node;

// A layer of a cell: ice over the piece: a frozen piece neither moves nor matches.
class Freeze : public Component {
public:
    FREEZE_TYPE type = FREEZE_TYPE::NONE;
    Handle<Node> node;
};

} // namespace cw
