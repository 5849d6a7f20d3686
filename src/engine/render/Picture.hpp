#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cw {

// A picture made at run time (a QR code, a downloaded image): RGBA pixels, row by row from the top.
// Each picture has its own id, so a texture cache never mixes two of them up.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t id = NextId();

    uint32_t At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return (uint32_t(rgba[i]) << 24) | (uint32_t(rgba[i + 1]) << 16) | (uint32_t(rgba[i + 2]) << 8) |
               rgba[i + 3];
    }

private:
    static uint64_t NextId() {
        static uint64_t last = 0;
        return ++last;
    }
};

} // namespace cw
