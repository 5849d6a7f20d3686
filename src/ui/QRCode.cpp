/*
 * Encodes text with libqrencode and paints the resulting module grid into an RGBA picture, each
 * module a square of pixels.
 */
#include "ui/QRCode.hpp"

#include "engine/core/Log.hpp"

#include <qrencode.h>

#include <string>

namespace cw {

std::shared_ptr<const Picture> QRCode::Encode(std::string_view text, int moduleSize) {
    const std::string data(text);
    // Byte mode keeps every character of an address as it is (no upper-casing).
    QRcode* code = QRcode_encodeData(static_cast<int>(data.size()),
                                     reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M);
    if (!code) {
        Log::Error("[QRCode] cannot encode {} bytes", data.size());
        return nullptr;
    }
    // Zero or negative sizes count as one pixel.
    moduleSize = std::max(moduleSize, 1);
    auto picture = std::make_shared<Picture>();
    const int modules = code->width + 2 * kQuietZone;
    // The quiet zone is added on both sides: 21 modules at 8 pixels give (21 + 8) * 8 = 232 pixels
    // a side.
    picture->width = picture->height = modules * moduleSize;
    // Filled with opaque white, so only dark modules need painting and their alpha stays 255.
    picture->rgba.assign(static_cast<size_t>(picture->width) * picture->height * 4, 255);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module's byte says dark or light; the others hold flags of
            // the library.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int py = 0; py < moduleSize; ++py) {
                const size_t row = static_cast<size_t>((y + kQuietZone) * moduleSize + py) * picture->width;
                for (int px = 0; px < moduleSize; ++px) {
                    const size_t i = (row + (x + kQuietZone) * moduleSize + px) * 4;
                    picture->rgba[i] = picture->rgba[i + 1] = picture->rgba[i + 2] = 0;
                }
            }
        }
    QRcode_free(code);
    return picture;
}

} // namespace cw
