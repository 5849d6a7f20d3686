/*
 * Returns the object's position, or a default Vector3 when given null.
 */
#include "board/BoardScreen.hpp"

#include "engine/scene/GameObject.hpp"

namespace cw {

Vector3 BoardScreen::WorldPositionOf(const GameObject* hudObject) const {
    return hudObject ? hudObject->Position() : Vector3();
}

} // namespace cw
