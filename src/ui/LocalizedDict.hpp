#pragma once

#include "ui/LocalizedUtil.hpp"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace cw {

// Every localized string of the running game, by key, filled from the string tables at start. Each
// App has its own: a game starts with no tables until it loads them.
class LocalizedDict {
public:
    static LocalizedDict& Ins();

    std::map<std::string, std::string, std::less<>> Dict;

    // Adds the members of the string table at `path` (found through LResources) in file order; a key
    // already known is logged and takes the new value.
    void Load(std::string_view path);
    void UnLoad() { Dict.clear(); }
    // The key's text formatted with `args` and with line breaks restored; the key itself (logged) when
    // the key is unknown or its text empty.
    std::string Localized(std::string_view key, std::span<const LArg> args = {}) const;
};

} // namespace cw
