#pragma once

#include "engine/render/Picture.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace cw {

// Pictures from downloaded bytes (PNG, JPEG, SVG, ...), decoded without a window.
class PictureDecoder {
public:
    static constexpr int kMaxSide = 4096;

    // An SVG is drawn `svgWidth` pixels wide (0: its own size). Nullptr, with the reason in `error`,
    // when the bytes are no picture or one larger than kMaxSide on a side.
    static std::shared_ptr<const Picture> Decode(std::string_view bytes, int svgWidth, std::string& error);
};

} // namespace cw
