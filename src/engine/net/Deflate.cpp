/*
 * Packs and unpacks raw deflate data with zlib. Both directions share one window setting, so each
 * reads the other's output; Compress throws on failure, while Decompress returns nothing.
 */
#include "engine/net/Deflate.hpp"

#include <zlib.h>

#include <stdexcept>

namespace cw {
namespace {

constexpr int kRawWindowBits = -15; // negative: no zlib wrapper

} // namespace

std::string Deflate::Compress(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives an upper limit for the output, which lets a single call with Z_FINISH
    // reach the stream's end.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

std::optional<std::string> Deflate::Decompress(std::string_view data, std::size_t maxBytes) {
    z_stream z{};
    if (inflateInit2(&z, kRawWindowBits) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so out exceeds maxBytes by at most 16384 bytes before the loop
        // stops.
        if (out.size() > maxBytes) rc = Z_MEM_ERROR;
        // Input used up before the stream's end: a cut-off body.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) rc = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    // Bytes left over after the stream's end count as failure too, so data must hold exactly one
    // stream.
    if (rc != Z_STREAM_END || z.avail_in != 0) return std::nullopt;
    return out;
}

} // namespace cw
