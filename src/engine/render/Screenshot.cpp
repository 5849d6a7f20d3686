/*
 * Unpacks single pixels into colours and writes the frame to disk as a PNG.
 */
#include "engine/render/Screenshot.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace cw {

Color Screenshot::ColorAt(int x, int y) const {
    const uint32_t p = At(x, y);
    // For example 0xff804020 gives red 128/255, about 0.5, and alpha 1.
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f,
            ((p >> 24) & 0xff) / 255.0f};
}

bool Screenshot::SavePng(const std::string& path) const {
    if (pixels.empty()) {
        Log::Error("[Render] no frame to save as {}", path);
        return false;
    }
    // The surface borrows the pixels without copying them, so they must outlive it; rows are
    // packed at 4 bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("[Render] cannot save screenshot {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace cw
