/*
 * Moves whole files between disk and memory, reading through POSIX calls and writing through a
 * stream. Every failure goes through Fail, which turns errno into a filesystem_error.
 */
#include "foundations/FileIO.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cw {
namespace {

// A stream can fail without setting errno; EIO then stands in, since code 0 would mean success.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int err) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(err != 0 ? err : EIO, std::generic_category()));
}

} // namespace

std::string FileIO::ReadAll(const std::filesystem::path& path) {
    // One open and one fstat: key files are read afresh on every use, so this runs often.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open file for reading", path, errno);
    // Closes the descriptor on every way out, including a throw from Fail or from a failed
    // allocation.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail("cannot read file", path, errno);
    // A folder opens fine and then reads as empty, or fails with EISDIR.
    if (S_ISDIR(info.st_mode)) Fail("cannot read a folder as a file", path, EISDIR);
    std::string data;
    // The size is only a hint to save reallocations. The loop reads until the end, so a pipe or a
    // growing file works too.
    if (S_ISREG(info.st_mode) && info.st_size > 0) data.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) continue;
            Fail("cannot read file", path, errno);
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string FileIO::ReadText(const std::filesystem::path& path) {
    std::string text = ReadAll(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

void FileIO::WriteAll(const std::filesystem::path& path, std::string_view data) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot open file for writing", path, errno);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes buffered data, so a full disk may show only now; the stream must be tested
    // after this.
    out.close();
    if (!out) Fail("cannot write file", path, errno);
}

} // namespace cw
