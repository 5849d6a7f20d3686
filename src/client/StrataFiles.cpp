/*
 * Reads, writes and numbers the JSON files that hold the reporting's state. A file that cannot be
 * read comes back as the caller's default, and a failed write as false, so the caller can keep its
 * data and retry.
 */
#include "client/StrataFiles.hpp"

#include "engine/core/AtomicFile.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace cw {

namespace fs = std::filesystem;

void StrataFiles::EnsureFolders() const {
    std::error_code ec;
    fs::create_directories(root_ / "event", ec);
    if (ec) Log::Warning("[StrataCenter] cannot create {}: {}", (root_ / "event").string(), ec.message());
}

std::vector<std::int64_t> StrataFiles::EventNumbers() const {
    std::vector<std::int64_t> numbers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root_ / "event", ec)) {
        const std::string name = entry.path().filename().string();
        std::int64_t number = 0;
        // The name must parse as a number to its very end: "1700" counts, "pending" and "1700.tmp"
        // do not.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && entry.is_regular_file(ec))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::int64_t StrataFiles::FreeEventNumber(std::int64_t now) const {
    std::error_code ec;
    // With an error code, exists() answers false on failure, so the loop ends instead of throwing.
    while (fs::exists(Event(now), ec))
        ++now;
    return now;
}

StrataFiles::Json StrataFiles::Read(const fs::path& file, Json def) {
    const auto text = AtomicFile::Read(file);
    if (!text) return def;
    Json value = Json::parse(*text, nullptr, false);
    return value.is_discarded() ? def : value;
}

bool StrataFiles::Write(const fs::path& file, const Json& value) {
    // Invalid UTF-8 is replaced, since dump() would otherwise throw on it.
    if (AtomicFile::Write(file, value.dump(-1, ' ', false, Json::error_handler_t::replace))) return true;
    Log::Warning("[StrataCenter] cannot write {}", file.string());
    return false;
}

void StrataFiles::Remove(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace cw
