#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Until the presentation layer draws scenes, the game opens its window on the empty background.
class WindowHooks : public cw::FrameHooks {
public:
    WindowHooks(cw::App& app, SDL_Renderer* renderer, int maxFrames)
        : app_(app), renderer_(renderer), maxFrames_(maxFrames) {}

    void PollInput() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) app_.Quit();
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) app_.Quit();
        }
        if (maxFrames_ > 0 && ++frames_ >= maxFrames_) app_.Quit();
    }
    void Render() override {
        SDL_SetRenderDrawColor(renderer_, 0x4a, 0x1a, 0x3f, 0xff); // berry purple
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

private:
    cw::App& app_;
    SDL_Renderer* renderer_;
    int maxFrames_;
    int frames_ = 0;
};

void Usage() {
    std::printf("usage: crumbwise [--video DRIVER] [--frames N]\n"
                "  --video DRIVER  SDL video driver (x11, wayland, offscreen)\n"
                "  --frames N      quit after N frames\n");
}

} // namespace

int main(int argc, char** argv) {
    int maxFrames = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--video") && i + 1 < argc) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, argv[++i]);
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            maxFrames = std::atoi(argv[++i]);
        } else {
            Usage();
            return std::strcmp(argv[i], "--help") ? 2 : 0;
        }
    }
    try {
        cw::Log::OpenFile((cw::UserData::Folder() / "crumbwise.log").string());
    } catch (const std::exception& e) {
        cw::Log::Warning("[Crumbwise] playing without a log file: {}", e.what());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "crumbwise: no display (%s).\n"
                     "Run it in a desktop session, under a virtual display (xvfb-run -a scripts/play), or\n"
                     "without one: scripts/play --video offscreen --frames 60\n",
                     SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Crumbwise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "crumbwise: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    {
        cw::App app;
        WindowHooks hooks(app, renderer, maxFrames);
        app.AddHooks(&hooks);
        cw::Log::Info("[Crumbwise] started");
        app.RunRealtime(60);
        app.NotifyQuit();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
