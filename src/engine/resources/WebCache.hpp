#pragma once

#include <string>
#include <string_view>

namespace cw {

// Files downloaded from the web, kept on the device. A copy is named by its folder immediately
// followed by the decimal hash of its address: no address, whatever it holds, names a file
// outside that folder.
class WebCache {
public:
    static std::string CacheFile(std::string_view dir, std::string_view url);
    static bool Has(std::string_view dir, std::string_view url);
    // Where to read it from: "file://" and the copy's full path when there is a copy, else `url`.
    static std::string Source(std::string_view dir, std::string_view url);
    // Keeps `bytes` as the copy unless one exists (making the folder); false (logged) on failure.
    static bool Save(std::string_view dir, std::string_view url, std::string_view bytes);
    // False (logged) when the copy exists and cannot be removed.
    static bool Remove(std::string_view dir, std::string_view url);
};

} // namespace cw
