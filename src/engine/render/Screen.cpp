/*
 * Holds the game view's size and pixel density in one state for the whole process.
 */
#include "engine/render/Screen.hpp"

#include <algorithm>

namespace cw {
namespace {

struct State {
    int width = Screen::kReferenceWidth;
    int height = Screen::kReferenceHeight;
    float density = 1;
};

State& S() {
    static State state;
    return state;
}

} // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
float Screen::PixelDensity() {
    return S().density;
}

void Screen::Set(int width, int height, float pixelDensity) {
    // Width and height are held at 1 or more, so neither can be a zero divisor; a density of 0 or
    // less becomes 1.
    S() = {std::max(width, 1), std::max(height, 1), pixelDensity > 0 ? pixelDensity : 1};
}

void Screen::Reset() {
    S() = {};
}

} // namespace cw
