/*
 * Registers the cage layer with the component registry.
 */
#include "board/Cage.hpp"

#include "board/Node.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Cage);

} // namespace cw
