#pragma once

#include "engine/render/Picture.hpp"

#include <memory>
#include <string_view>

namespace cw {

// QR codes to scan off the screen with a phone: black modules on white with the standard quiet
// zone of four modules around them.
class QRCode {
public:
    static constexpr int kQuietZone = 4;

    // `moduleSize` pixels to a module; nullptr (logged) when the text does not fit in a QR code.
    static std::shared_ptr<const Picture> Encode(std::string_view text, int moduleSize = 8);
};

} // namespace cw
