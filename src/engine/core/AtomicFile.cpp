/*
 * Writes go to a sibling temporary file, which takes the target's name only after every byte and
 * the close have succeeded. Reads load a whole regular file into a string and report failure as an
 * empty optional.
 */
#include "engine/core/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cw {

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temp = path;
    temp += kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    const char* data = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // An interrupted call wrote nothing, so EINTR retries with the same data and left;
            // another error ends the loop.
            ok = errno == EINTR;
            continue;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // close stands first in the expression so the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace cw
