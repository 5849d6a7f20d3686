/*
 * Turns a text or number from template data into an enum value, using the name table the caller
 * passes.
 */
#pragma once

#include "engine/core/Log.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <initializer_list>
#include <string>
#include <utility>

namespace cw {

// Binds an enum field written in data by name ("Filled", "MiddleCenter") or by number.
template <typename E>
void BindEnum(FieldBinder& b, const char* name, E& value,
              std::initializer_list<std::pair<const char*, E>> names) {
    // An absent field leaves `value` at the default its owner gave it.
    if (!b.Has(name)) return;
    const auto& v = b.Raw()[name];
    if (v.is_string()) {
        const std::string text = v.template get<std::string>();
        for (const auto& [n, e] : names)
            if (text == n) {
                // The match is exact and case-sensitive: "filled" does not find "Filled".
                value = e;
                return;
            }
        std::string known;
        for (const auto& [n, e] : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        Log::Error("[Template] field \"{}\" is \"{}\", not one of {}; default kept", name, text, known);
        return;
    }
    // Whatever is not a string, numbers included, is left to the binder's own Field.
    b.Field(name, value);
}

} // namespace cw
