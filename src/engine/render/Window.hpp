#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace cw {

struct WindowOptions {
    std::string title = "Crumbwise";
    // 0: a portrait window of about 540 x 960 points, smaller when the screen is.
    int width = 0;
    int height = 0;
    bool resizable = true;
};

// The desktop window (or the offscreen one): portrait, resizable, high-DPI aware.
class Window {
public:
    // nullptr and `error` set when SDL cannot make one. SDL video must be initialised.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Native() const { return window_; }
    // Size in window points (what mouse events are measured in).
    int Width() const;
    int Height() const;
    unsigned Id() const;

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

} // namespace cw
