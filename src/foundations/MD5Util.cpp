/*
 * Computes MD5 digests of memory or files as hex text and compares such texts without regard to
 * case. The overloads and the file form all finish in Hex.
 */
#include "foundations/MD5Util.hpp"

#include <nettle/base16.h>
#include <nettle/md5.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace cw {
namespace {

// Writes the 16 digest bytes as 32 lower-case digits. md5_digest also resets the context, so this
// works once per message.
std::string Hex(md5_ctx& ctx) {
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&ctx, digest.size(), digest.data());
    std::string hex(BASE16_ENCODE_LENGTH(digest.size()), '\0');
    base16_encode_update(hex.data(), digest.size(), digest.data());
    return hex;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string MD5Util::GetMD5(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    return Hex(ctx);
}

std::string MD5Util::GetMD5(std::string_view text) {
    // The span of bytes selects the other overload; the text is hashed as stored, without
    // conversion.
    return GetMD5(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string MD5Util::GetMD5ForFile(const std::filesystem::path& filePath) {
    auto fail = [&](int err) {
        throw std::filesystem::filesystem_error(
            "cannot read file for its digest", filePath,
            std::error_code(err != 0 ? err : EIO, std::generic_category()));
    };
    std::error_code ec;
    // With ec given, a missing path does not throw here; it counts as no folder, and the open
    // below reports it.
    if (std::filesystem::is_directory(filePath, ec)) fail(EISDIR);
    errno = 0;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) fail(errno);
    // Patch files can be large: digest them in pieces.
    md5_ctx ctx;
    md5_init(&ctx);
    std::array<char, std::size_t{64} * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and ends the loop, but its bytes still count: 100 KiB
        // arrives as 64 and then 36.
        md5_update(&ctx, static_cast<std::size_t>(in.gcount()),
                   reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
    // Reaching the end sets only eof and fail; bad means a real read error.
    if (in.bad()) fail(errno);
    return Hex(ctx);
}

bool MD5Util::EqualIgnoreCase(std::string_view thiz, std::optional<std::string_view> other) {
    // An absent value matches nothing, not even an empty text, while two empty texts are equal.
    if (!other || other->size() != thiz.size()) return false;
    for (std::size_t i = 0; i < thiz.size(); ++i)
        if (LowerAscii(thiz[i]) != LowerAscii((*other)[i])) return false;
    return true;
}

} // namespace cw
