/*
 * Picks the camera's orthographic size once, in Awake, from the screen's proportions.
 */
#include "board/BoardSizeFit.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(BoardSizeFit);

float BoardSizeFit::SizeFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return kSize;
    // Integer division: 1080x2159 gives 1, so 8; 1080x2160 gives 2, so 10.
    return screenHeight / screenWidth < 2 ? kSize : kTallSize;
}

void BoardSizeFit::Awake() {
    if (Camera* camera = GetComponent<Camera>())
        camera->orthographicSize = SizeFor(Screen::Width(), Screen::Height());
}

} // namespace cw
