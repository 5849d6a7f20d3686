/*
 * Stores downloaded bytes in files named by a hash of their address. There is no index: each call
 * works out the name again, and the file on disk is the only record that a copy exists. Save
 * leaves an existing copy untouched, so new bytes for the same address need a Remove first.
 */
#include "engine/resources/WebCache.hpp"

#include "engine/core/AtomicFile.hpp"
#include "engine/core/Log.hpp"

#include <cstdint>
#include <filesystem>

namespace cw {
namespace {

namespace fs = std::filesystem;

// 64-bit FNV-1a: the same address names the same cache file in every run and on every device.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned, bytes above 127 hash alike whether or not plain char is signed. A change
    // to the hash would rename every copy, and the existing ones would no longer be found.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string WebCache::CacheFile(std::string_view dir, std::string_view url) {
    // No separator is added: "web/" puts the file in that folder, "web" only starts its name.
    return std::string(dir) + std::to_string(Fnv1a(url));
}

bool WebCache::Has(std::string_view dir, std::string_view url) {
    std::error_code ec;
    return fs::is_regular_file(CacheFile(dir, url), ec);
}

std::string WebCache::Source(std::string_view dir, std::string_view url) {
    std::error_code ec;
    if (!Has(dir, url)) return std::string(url);
    return "file://" + fs::absolute(CacheFile(dir, url), ec).string();
}

bool WebCache::Save(std::string_view dir, std::string_view url, std::string_view bytes) {
    const fs::path cache = CacheFile(dir, url);
    std::error_code ec;
    if (fs::exists(cache, ec)) return true;
    if (cache.has_parent_path()) fs::create_directories(cache.parent_path(), ec);
    if (!AtomicFile::Write(cache, bytes)) {
        Log::Error("[ResManager] cannot keep {}", cache.string());
        return false;
    }
    return true;
}

bool WebCache::Remove(std::string_view dir, std::string_view url) {
    const fs::path cache = CacheFile(dir, url);
    std::error_code ec;
    // Removing a file that is not there sets no error, so it counts as success.
    fs::remove(cache, ec);
    if (ec) {
        Log::Error("[ResManager] cannot remove {}: {}", cache.string(), ec.message());
        return false;
    }
    return true;
}

} // namespace cw
