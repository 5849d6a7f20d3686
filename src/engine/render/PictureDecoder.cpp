/*
 * Turns the bytes of an image file or SVG drawing into a Picture of tightly packed RGBA rows.
 * SDL_image decodes, SDL converts to one pixel format, and the rows are copied out so that no SDL
 * object outlives the call. Failures checked here return null with a reason in error; success
 * leaves error untouched.
 */
#include "engine/render/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

namespace cw {

std::shared_ptr<const Picture> PictureDecoder::Decode(std::string_view bytes, int svgWidth,
                                                      std::string& error) {
    // SDL takes the length as an int, so larger input must be turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "no picture";
        return nullptr;
    }
    // The stream reads the caller's bytes in place; both branches below close it before returning.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (IMG_isSVG(rw)) {
        // Sized by width only: the height follows the drawing's own proportions.
        loaded = IMG_LoadSizedSVG_RW(rw, svgWidth, 0);
        SDL_RWclose(rw);
    } else {
        // The 1 makes SDL_image close the stream itself, even on failure, whereas the SVG loader
        // leaves that to us.
        loaded = IMG_Load_RW(rw, 1);
    }
    if (!loaded) {
        error = IMG_GetError();
        if (error.empty()) error = "not a picture";
        return nullptr;
    }
    // On little-endian machines this format lies in memory as R, G, B, A, the order Picture::At
    // reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxSide || rgba->h > kMaxSide) {
        // The message is built before the surface is freed, since it reads its size.
        error = "picture of " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + " refused";
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = rgba->w;
    picture->height = rgba->h;
    picture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row (pitch) may be padded beyond its width times 4
    // bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture->rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace cw
