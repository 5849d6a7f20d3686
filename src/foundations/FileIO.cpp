#include "foundations/FileIO.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cw {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int err) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(err != 0 ? err : EIO, std::generic_category()));
}

} // namespace

std::string FileIO::ReadAll(const std::filesystem::path& path) {
    // A folder opens fine as a stream and then reads as empty.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) Fail("cannot read a folder as a file", path, EISDIR);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open file for reading", path, errno);
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail("cannot read file", path, errno);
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
    out.close();
    if (!out) Fail("cannot write file", path, errno);
}

} // namespace cw
