#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace cw::platform {

// Small text helpers of the reference server.
class ServerText {
public:
    // The string member `name` of `object`, "" when missing or of another kind.
    static std::string Str(const nlohmann::ordered_json& object, const char* name);
    // A redeem code as typed: blanks trimmed, letters upper-cased.
    static std::string NormalizedCode(std::string_view code);
    // Safe to put in HTML text and attribute values.
    static std::string Html(std::string_view text);
};

} // namespace cw::platform
