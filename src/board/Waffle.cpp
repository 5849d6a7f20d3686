/*
 * Registers Waffle as a component; its data lives in the header.
 */
#include "board/Waffle.hpp"

#include "board/Node.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Waffle);

} // namespace cw
