#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

// The fields of a web request form, kept in the order they were added (a name may repeat).
class WWWForm {
public:
    using Field = std::pair<std::string, std::string>;

    void AddField(std::string_view name, std::string_view value);
    [[nodiscard]] const std::vector<Field>& Fields() const { return fields_; }

    // The body as application/x-www-form-urlencoded: "name=value" joined by "&", every byte except
    // letters, digits and "-._~" percent-encoded (curl's escaping; a space is "%20").
    [[nodiscard]] std::string Encode() const;
    // One text percent-encoded the same way, for a query value of an address.
    [[nodiscard]] static std::string Escape(std::string_view text);

private:
    std::vector<Field> fields_;
};

} // namespace cw
