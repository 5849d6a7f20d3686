#pragma once

#include <string>
#include <vector>

namespace cw::test {

// Reads QR codes out of a greyscale picture (one byte a pixel, rows from the top), as a phone's
// scanner would; every code found, in the order zbar reports them.
std::vector<std::string> DecodeQr(const std::vector<unsigned char>& grey, int width, int height);

} // namespace cw::test
