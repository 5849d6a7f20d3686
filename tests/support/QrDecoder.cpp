/*
 * Scans an 8-bit grey image with ZBar and returns the text of each QR code found, or an empty list
 * if there is none or the scan fails.
 */
#include "support/QrDecoder.hpp"

#include <zbar.h>

namespace cw::test {

using namespace zbar;

std::vector<std::string> DecodeQr(const std::vector<unsigned char>& grey, int width, int height) {
    std::vector<std::string> found;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Disabling all symbologies must come first; afterwards it would switch QR off again.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // The null cleanup handler leaves the pixels with the caller.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
            found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

} // namespace cw::test
