/*
 * Registers the freeze layer with the component registry.
 */
#include "board/Freeze.hpp"

#include "board/Node.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Freeze);

} // namespace cw
