/*
 * Copies fields of a JSON object into typed C++ values. Each Field overload looks its name up
 * through Get, checks the JSON type and only then assigns. An absent field is passed over
 * silently, while one of the wrong type is logged; both leave the caller's default in place.
 */
#include "engine/templates/FieldBinder.hpp"

#include "engine/core/Log.hpp"

#include <cstdio>
#include <cstring>

namespace cw {
namespace {

// Writes `out` only on success. Each pair of digits is scaled from 0-255 to 0-1: "#ff8000" gives
// about (1, 0.5, 0) with alpha 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned r = 0, g = 0, b = 0, a = 255;
    const int read = text.size() == 7 ? std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b)
                                      : std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a);
    // sscanf stops at the first pair it cannot read, so "#12zz56" yields one value instead of
    // three and is refused.
    if (read != (text.size() == 7 ? 3 : 4)) return false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

} // namespace

// The result points into `fields_` and is null when the name is absent or the data is not an
// object.
const nlohmann::ordered_json* FieldBinder::Get(const char* name) const {
    if (!fields_.is_object()) return nullptr;
    // Every field a type has is asked for, most of them absent: lengths first, then the text.
    const size_t length = std::strlen(name);
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == length && std::memcmp(key.data(), name, length) == 0) return &*it;
    }
    return nullptr;
}

// The description is built at the first error and kept, so binding without errors never pays for
// it. Until then, whatever `context_` refers to must stay valid.
const std::string& FieldBinder::Where() const {
    if (describe_) {
        where_ = describe_(context_);
        describe_ = nullptr;
    }
    return where_;
}

void FieldBinder::TypeError(const char* name, const char* expected) const {
    Log::Error("[Template] {}: field \"{}\" should be {}; default kept", Where(), name, expected);
}

void FieldBinder::MissingRef(const char* name, const std::string& path, const char* what) const {
    Log::Error("[Template] {}: field \"{}\" refers to \"{}\": {}", Where(), name, path, what);
}

void FieldBinder::Field(const char* name, bool& value) {
    // The cast to void gives both branches of the conditional the same type, as TypeError returns
    // nothing.
    if (auto* v = Get(name)) v->is_boolean() ? void(value = v->get<bool>()) : TypeError(name, "true or false");
}

void FieldBinder::Field(const char* name, int& value) {
    // A number written as 3.0 is a float in JSON and is refused here; the float and double
    // overloads accept both 3 and 3.0.
    if (auto* v = Get(name)) v->is_number_integer() ? void(value = v->get<int>()) : TypeError(name, "a whole number");
}

void FieldBinder::Field(const char* name, int64_t& value) {
    if (auto* v = Get(name))
        v->is_number_integer() ? void(value = v->get<int64_t>()) : TypeError(name, "a whole number");
}

void FieldBinder::Field(const char* name, float& value) {
    if (auto* v = Get(name)) v->is_number() ? void(value = v->get<float>()) : TypeError(name, "a number");
}

void FieldBinder::Field(const char* name, double& value) {
    if (auto* v = Get(name)) v->is_number() ? void(value = v->get<double>()) : TypeError(name, "a number");
}

void FieldBinder::Field(const char* name, std::string& value) {
    if (auto* v = Get(name)) v->is_string() ? void(value = v->get<std::string>()) : TypeError(name, "a text");
}

void FieldBinder::Field(const char* name, Vector2& value) {
    auto* v = Get(name);
    if (!v) return;
    // The array test comes first because indexing any other JSON type by position throws.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        return TypeError(name, "[x, y]");
    value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void FieldBinder::Field(const char* name, Vector3& value) {
    auto* v = Get(name);
    if (!v) return;
    const bool ok = v->is_array() && (v->size() == 2 || v->size() == 3) &&
                    std::all_of(v->begin(), v->end(), [](const auto& n) { return n.is_number(); });
    if (!ok) return TypeError(name, "[x, y] or [x, y, z]");
    // Two numbers leave z at 0: [4, 5] becomes (4, 5, 0).
    value = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
}

// Takes either hex text or an array. Array numbers are used as they stand, without division by
// 255, so full red is [1, 0, 0]; a missing fourth number means alpha 1.
void FieldBinder::Field(const char* name, Color& value) {
    auto* v = Get(name);
    if (!v) return;
    if (v->is_string()) {
        if (!ParseHexColor(v->get<std::string>(), value)) TypeError(name, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    const bool ok = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                    std::all_of(v->begin(), v->end(), [](const auto& n) { return n.is_number(); });
    if (!ok) return TypeError(name, "[r, g, b] or [r, g, b, a]");
    value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
             v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

} // namespace cw
