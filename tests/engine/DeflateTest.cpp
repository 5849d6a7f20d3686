/*
 * Checks the raw deflate codec against zlib in both directions, so a mistake shared by Compress
 * and Decompress cannot cancel itself out. The second test covers input that Decompress must
 * answer with an empty optional instead of partial text.
 */
#include "engine/net/Deflate.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace cw {
namespace {

// zlib's own raw inflate of our output, and our inflate of zlib's raw output.
std::string ZlibInflateRaw(const std::string& data) {
    z_stream z{};
    // Negative window bits select raw deflate: a 32 KB window with no header and no checksum.
    inflateInit2(&z, -15);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    // A marker instead of an empty string, because empty text is one of the valid inputs.
    return rc == Z_STREAM_END ? out : "<failed>";
}

std::string ZlibDeflateRaw(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so the single Z_FINISH call below can complete the
    // stream.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(DeflateTest, RoundTripsWithZlibInBothDirections) {
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += R"({"type":"open","sid":"0123456789abcdef","time":)" + std::to_string(i) + "},";
    // The long text is about 264 KB: well past the 32 KB window, yet under the 1 MB output
    // buffers.
    for (const std::string& text : {std::string(), std::string(R"({"P":{"code":"饼干"}})"), big}) {
        EXPECT_EQ(ZlibInflateRaw(Deflate::Compress(text)), text);
        EXPECT_EQ(Deflate::Decompress(ZlibDeflateRaw(text), 1 << 20), text);
    }
}

TEST(DeflateTest, RefusesZlibWrappedCutOffAndOversizedData) {
    const std::string text(100000, 'a');
    const std::string raw = Deflate::Compress(text);
    EXPECT_FALSE(Deflate::Decompress(raw.substr(0, raw.size() / 2), 1 << 20));
    // The limit is inclusive: 99,999 refuses this text, 100,000 accepts it.
    EXPECT_FALSE(Deflate::Decompress(raw, text.size() - 1));
    EXPECT_EQ(Deflate::Decompress(raw, text.size()), text);
    // compress() writes the zlib format, with header and checksum around the deflate data. It
    // takes size as the capacity and returns the real length in it, hence the resize.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string wrapped(size, '\0');
    compress(reinterpret_cast<Bytef*>(wrapped.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    wrapped.resize(size);
    EXPECT_FALSE(Deflate::Decompress(wrapped, 1 << 20));
    EXPECT_FALSE(Deflate::Decompress("garbage!", 1 << 20));
}

} // namespace
} // namespace cw
