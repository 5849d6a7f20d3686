#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace cw {

// The pixels of one rendered frame, 0xAARRGGBB, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Color ColorAt(int x, int y) const;
    // Writes a PNG through SDL_image; false (and a logged error) when it cannot.
    bool SavePng(const std::string& path) const;
};

} // namespace cw
