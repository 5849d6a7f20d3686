/*
 * Creates an SDL window, choosing a portrait size when the options give none, and destroys it
 * together with its Window object. The constructor is private, and Open calls it only after SDL
 * returned a window, so the destructor and the size getters never meet a null one.
 */
#include "engine/render/Window.hpp"

#include "engine/render/Screen.hpp"

#include <SDL.h>

#include <algorithm>

namespace cw {
namespace {

constexpr int kDefaultHeight = 960;

// A 9:16 window of the default height, or 90% of the usable screen height when that is less.
void DefaultSize(int& width, int& height) {
    height = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, static_cast<int>(usable.h * 0.9));
    // The width follows from the final height, so a smaller window keeps its shape: a usable
    // height of 800 gives 720, and at 9:16 a width of 405.
    width = height * Screen::kReferenceWidth / Screen::kReferenceHeight;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    int width = options.width, height = options.height;
    // One missing side replaces both: 800 x 0 opens at the default size.
    if (width <= 0 || height <= 0) DefaultSize(width, height);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

unsigned Window::Id() const {
    return SDL_GetWindowID(window_);
}

} // namespace cw
