/*
 * Resolves handles to values in a shared nlohmann document and converts those values to C++ types.
 * Reads walk a token's path through Json(), which changes nothing and gives nullptr when a step
 * fails; writes walk it through Place(), which creates missing members on the way. The As
 * accessors wrap the Get accessors and throw, while the Opt accessors fall back to a default and
 * may parse text. Pointers and references from either walk last only until the document is next
 * written, so values are copied before a write that could move them.
 */
#include "engine/json/JToken.hpp"

#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace cw {
namespace {

using nlohmann::ordered_json;

const char* KindName(JKind kind) {
    switch (kind) {
    case JKind::None:
        return "None";
    case JKind::Null:
        return "Null";
    case JKind::Bool:
        return "Bool";
    case JKind::Number:
        return "Number";
    case JKind::String:
        return "String";
    case JKind::Object:
        return "Object";
    case JKind::Array:
        return "Array";
    }
    return "?";
}

JKind KindOf(const ordered_json* value) {
    if (value == nullptr) return JKind::None;
    switch (value->type()) {
    case ordered_json::value_t::null:
        return JKind::Null;
    case ordered_json::value_t::boolean:
        return JKind::Bool;
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned:
    case ordered_json::value_t::number_float:
        return JKind::Number;
    case ordered_json::value_t::string:
        return JKind::String;
    case ordered_json::value_t::object:
        return JKind::Object;
    case ordered_json::value_t::array:
        return JKind::Array;
    case ordered_json::value_t::binary:
    case ordered_json::value_t::discarded:
        return JKind::None;
    }
    return JKind::None;
}

// Scans linearly, as an ordered_json object is a vector of pairs in insertion order; the cost
// grows with the member count.
const ordered_json* FindMember(const ordered_json& object, std::string_view name) {
    for (const auto& [key, value] : object.get_ref<const ordered_json::object_t&>())
        if (key == name) return &value;
    return nullptr;
}

// The number as T, or nothing when T cannot hold it. Fractions are truncated toward zero.
template <class T> std::optional<T> ConvertNumber(const ordered_json& number) {
    if constexpr (std::is_integral_v<T>) {
        // Unsigned goes first because is_number_integer() is true for unsigned values too, and
        // 2^63 or more read as int64 would wrap before the range check.
        if (number.is_number_unsigned()) {
            auto value = number.get<std::uint64_t>();
            if (!std::in_range<T>(value)) return std::nullopt;
            return static_cast<T>(value);
        }
        if (number.is_number_integer()) {
            auto value = number.get<std::int64_t>();
            if (!std::in_range<T>(value)) return std::nullopt;
            return static_cast<T>(value);
        }
        double whole = std::trunc(number.get<double>());
        // T holds [-2^digits, 2^digits); comparing in double avoids the rounding of max() there.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        // The negated form also refuses NaN, which fails both comparisons. For int the limit is
        // 2^31: 2147483647.9 truncates to 2147483647 and passes, 2147483648.0 does not.
        if (!(whole >= -limit && whole < limit)) return std::nullopt;
        return static_cast<T>(whole);
    } else {
        auto value = number.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // A finite value beyond float's range, such as 1e39, has no defined conversion and is
            // refused; infinities and NaN pass, since float can hold them.
            if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
                return std::nullopt;
        }
        return static_cast<T>(value);
    }
}

template <class T> std::optional<T> GetNumber(const ordered_json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return ConvertNumber<T>(*value);
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = text.find_first_not_of(blanks);
    // Empty or all blank: going on would hand npos to substr, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Whole text as an integer, else as a floating number; from_chars ignores the locale.
std::optional<ordered_json> NumberFromText(std::string_view text) {
    text = TrimBlanks(text);
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t integer = 0;
    // Requiring end == last refuses partial matches. "1.5" stops at the dot here and is read as
    // floating below, as is an integer too large for int64; "12abc" fails both attempts.
    if (auto [end, ec] = std::from_chars(first, last, integer); ec == std::errc() && end == last)
        return ordered_json(integer);
    double floating = 0;
    // from_chars also accepts "inf" and "nan", hence the finiteness check.
    if (auto [end, ec] = std::from_chars(first, last, floating);
        ec == std::errc() && end == last && std::isfinite(floating))
        return ordered_json(floating);
    return std::nullopt;
}

// Tries the value as a number, then a string's text as one. Both go through ConvertNumber, so for
// int the text "3.9" gives 3 and "3000000000" gives def.
template <class T> T OptNumber(const ordered_json* value, T def) {
    if (auto number = GetNumber<T>(value)) return *number;
    if (value == nullptr || !value->is_string()) return def;
    auto parsed = NumberFromText(value->get_ref<const std::string&>());
    if (!parsed) return def;
    return ConvertNumber<T>(*parsed).value_or(def);
}

// Takes just the two words, in any ASCII case; "1" or "yes" gives nothing.
std::optional<bool> BoolFromText(std::string_view text) {
    // ASCII folding on purpose: std::tolower follows the locale (a Turkish one lowers 'I' to a dotless i).
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
    };
    text = TrimBlanks(text);
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

// Floating values get the shortest text that reads back the same. The buffer has room to spare, so
// ec goes unchecked: a 64-bit integer needs at most 20 characters and a double 24.
template <class T> std::string NumberText(T value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), end};
}

// The kind serves the message alone, so an out-of-range number reports "JSON Number cannot be read
// as Int" although the kind itself fits.
template <class T> T Require(std::optional<T> value, JKind actual, const char* wanted) {
    if (!value) throw JsonTypeError(std::string("JSON ") + KindName(actual) + " cannot be read as " + wanted);
    return *std::move(value);
}

[[noreturn]] void ThrowWriteError(const ordered_json& value, ordered_json::value_t container) {
    throw JsonTypeError(std::string("cannot write ") +
                        (container == ordered_json::value_t::object ? "a member" : "an element") +
                        " into a JSON " + KindName(KindOf(&value)));
}

// Only Null is reshaped, which is also what a member just created by Place() holds. Any other kind
// throws rather than being overwritten, so a mistaken path loses no data.
ordered_json& MakeContainer(ordered_json& value, ordered_json::value_t container) {
    if (value.is_null()) value = ordered_json(container);
    if (value.type() != container) ThrowWriteError(value, container);
    return value;
}

// Recurses while both sides are containers of the same kind; otherwise source replaces target,
// even when source is null. Merging {"a":{"y":2}} into {"a":{"x":1}} gives {"a":{"x":1,"y":2}},
// and [9] into [1,2] gives [9,2].
void MergeInto(ordered_json& target, ordered_json&& source) {
    if (target.is_object() && source.is_object()) {
        for (auto& [key, value] : source.get_ref<ordered_json::object_t&>())
            MergeInto(target[key], std::move(value));
    } else if (target.is_array() && source.is_array()) {
        auto& elements = source.get_ref<ordered_json::array_t&>();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // i rises by one, so at most one slot is missing; the null added here is overwritten
            // by the call below.
            if (i == target.size()) target.push_back(nullptr);
            MergeInto(target[i], std::move(elements[i]));
        }
    } else {
        target = std::move(source);
    }
}

// The library compares ordered objects pair by pair in sequence, so members are matched by name
// here instead. Arrays recurse too, to give objects nested in them the same treatment.
bool DeepEqual(const ordered_json& a, const ordered_json& b) {
    if (a.is_object() && b.is_object()) {
        // With equal sizes and unique names, finding every member of a in b proves that b has no
        // extras.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.get_ref<const ordered_json::object_t&>()) {
            const ordered_json* other = FindMember(b, key);
            if (other == nullptr || !DeepEqual(value, *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array())
        return std::ranges::equal(a.get_ref<const ordered_json::array_t&>(),
                                  b.get_ref<const ordered_json::array_t&>(), DeepEqual);
    return a == b;
}

} // namespace

// The document starts as an empty optional, which reads as None; the nullptr constructor below
// stores a real JSON null.
JToken::JToken() : _doc(std::make_shared<Document>()) {}

JToken::JToken(std::nullptr_t) : JToken(ordered_json(nullptr)) {}

JToken::JToken(const char* text) : JToken(text == nullptr ? ordered_json(nullptr) : ordered_json(text)) {}

JToken::JToken(std::string text) : JToken(ordered_json(std::move(text))) {}

JToken::JToken(std::string_view text) : JToken(ordered_json(text)) {}

JToken::JToken(ordered_json value) : _doc(std::make_shared<Document>()) {
    // A discarded value leaves the document empty, so the token reads as None.
    if (!value.is_discarded()) _doc->emplace(std::move(value));
}

JToken::JToken(std::shared_ptr<Document> doc, std::vector<Step> path)
    : _doc(std::move(doc)), _path(std::move(path)) {}

// 0.1f goes through the text "0.1" to the double 0.1, where plain widening gives
// 0.10000000149011612. The widened value is the starting point and stays if the text cannot be
// read back.
double JToken::FloatAsDouble(float value) {
    std::string text = NumberText(value);
    double result = value;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

JToken JToken::Parse(std::string_view text) {
    try {
        return JToken(ordered_json::parse(text));
    } catch (const ordered_json::parse_error& e) {
        throw JsonParseError(e.what());
    }
}

JToken JToken::OptParse(std::string_view text, JToken def) {
    ordered_json value = ordered_json::parse(text, nullptr, false);
    // With exceptions turned off, malformed text comes back as discarded. The text "null" is well
    // formed, so it gives Null and not def.
    if (value.is_discarded()) return def;
    return JToken(std::move(value));
}

JKind JToken::Kind() const {
    return KindOf(Json());
}

bool JToken::IsValid() const {
    JKind kind = Kind();
    return kind != JKind::None && kind != JKind::Null;
}

// Goes by how the number is stored: 5 qualifies and 5.0 does not, though AsInt() reads both as 5.
bool JToken::IsInteger() const {
    const auto* value = Json();
    return value != nullptr && value->is_number_integer();
}

bool JToken::AsBool() const {
    // Kind() is evaluated even on success, so an As accessor resolves the path twice.
    return Require(GetBool(), Kind(), "Bool");
}
int JToken::AsInt() const {
    return Require(GetInt(), Kind(), "Int");
}
std::int64_t JToken::AsLong() const {
    return Require(GetLong(), Kind(), "Long");
}
float JToken::AsFloat() const {
    return Require(GetFloat(), Kind(), "Float");
}
double JToken::AsDouble() const {
    return Require(GetDouble(), Kind(), "Double");
}
std::string JToken::AsString() const {
    return Require(GetString(), Kind(), "String");
}
JArray JToken::AsArray() const {
    return Require(GetArray(), Kind(), "Array");
}
JObject JToken::AsObject() const {
    return Require(GetObject(), Kind(), "Object");
}

std::optional<bool> JToken::GetBool() const {
    const auto* value = Json();
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<int> JToken::GetInt() const {
    return GetNumber<int>(Json());
}
std::optional<std::int64_t> JToken::GetLong() const {
    return GetNumber<std::int64_t>(Json());
}
std::optional<float> JToken::GetFloat() const {
    return GetNumber<float>(Json());
}
std::optional<double> JToken::GetDouble() const {
    return GetNumber<double>(Json());
}

std::optional<std::string> JToken::GetString() const {
    const auto* value = Json();
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// The result shares this token's document and path, so writes through it land here. The kind is
// checked at this moment only; a later write may change it.
std::optional<JArray> JToken::GetArray() const {
    if (Kind() != JKind::Array) return std::nullopt;
    return JArray(*this);
}

std::optional<JObject> JToken::GetObject() const {
    if (Kind() != JKind::Object) return std::nullopt;
    return JObject(*this);
}

// Numbers are not taken as truth values: 1 gives def.
bool JToken::OptBool(bool def) const {
    if (auto value = GetBool()) return *value;
    if (auto text = GetString()) return BoolFromText(*text).value_or(def);
    return def;
}

int JToken::OptInt(int def) const {
    return OptNumber(Json(), def);
}
std::int64_t JToken::OptLong(std::int64_t def) const {
    return OptNumber(Json(), def);
}
float JToken::OptFloat(float def) const {
    return OptNumber(Json(), def);
}
double JToken::OptDouble(double def) const {
    return OptNumber(Json(), def);
}

std::string JToken::OptString(std::string def) const {
    const auto* value = Json();
    if (value == nullptr) return def;
    switch (value->type()) {
    case ordered_json::value_t::string:
        return value->get<std::string>();
    case ordered_json::value_t::boolean:
        return value->get<bool>() ? "True" : "False";
    case ordered_json::value_t::number_integer:
        return NumberText(value->get<std::int64_t>());
    case ordered_json::value_t::number_unsigned:
        return NumberText(value->get<std::uint64_t>());
    case ordered_json::value_t::number_float:
        // Differs from ToString() for whole values: 1.0 gives "1" here.
        return NumberText(value->get<double>());
    default:
        return def;
    }
}

JArray JToken::OptArray(JArray def) const {
    // The default is a handle as well: adding to a returned def changes def's document and does
    // not attach it to this one.
    return GetArray().value_or(std::move(def));
}
JObject JToken::OptObject(JObject def) const {
    return GetObject().value_or(std::move(def));
}

JToken JToken::operator[](std::string_view name) const {
    return Child(std::string(name));
}
JToken JToken::operator[](std::size_t index) const {
    return Child(index);
}

// Only lengthens a copy of the path. Nothing is looked up, so a step to a missing place is fine
// until the token is read or written.
JToken JToken::Child(Step step) const {
    std::vector<Step> path = _path;
    path.push_back(std::move(step));
    return {_doc, std::move(path)};
}

std::size_t JToken::Count() const {
    const auto* value = Json();
    // The library's size() is 1 for scalars such as strings and numbers, so those kinds are ruled
    // out first.
    if (value == nullptr || !(value->is_object() || value->is_array())) return 0;
    return value->size();
}

void JToken::Set(const JToken& value) const {
    // Copy first: value may be a place in this document that Place() is about to reshape.
    ordered_json copy = value.StoredValue();
    Place() = std::move(copy);
}

ordered_json JToken::StoredValue() const {
    const auto* value = Json();
    return value != nullptr ? *value : ordered_json(nullptr);
}

void JToken::Merge(const JToken& other) const {
    const auto* source = other.Json();
    // Leaving before Place() keeps a None source from creating the target.
    if (source == nullptr) return;
    // The source may lie inside the target or hold it, and the merge would then change what it is
    // reading.
    ordered_json copy = *source;
    MergeInto(Place(), std::move(copy));
}

JToken JToken::Clone() const {
    const auto* value = Json();
    return value != nullptr ? JToken(*value) : JToken();
}

std::string JToken::ToString() const {
    const auto* value = Json();
    if (value == nullptr) return {};
    // The default error handler throws on invalid UTF-8; replace lets the dump go through.
    return value->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A step fails when the value is of the wrong kind or lacks the child. In {"list":[10,20]} the
// path "list", 1 gives 20, while "list", 2 gives nullptr.
const ordered_json* JToken::Json() const {
    if (!_doc->has_value()) return nullptr;
    const ordered_json* value = &**_doc;
    for (const Step& step : _path) {
        if (const auto* name = std::get_if<std::string>(&step)) {
            if (!value->is_object()) return nullptr;
            value = FindMember(*value, *name);
            if (value == nullptr) return nullptr;
        } else {
            auto index = std::get<std::size_t>(step);
            if (!value->is_array() || index >= value->size()) return nullptr;
            value = &(*value)[index];
        }
    }
    return value;
}

// In {} the path "a", "b" adds a as Null, turns it into an object and leaves b as Null for the
// caller to fill. Index steps create nothing. When a later step throws, members added by earlier
// steps remain.
ordered_json& JToken::Place() const {
    if (!_doc->has_value()) _doc->emplace(nullptr);
    ordered_json* value = &**_doc;
    for (const Step& step : _path) {
        if (const auto* name = std::get_if<std::string>(&step)) {
            value = &MakeContainer(*value, ordered_json::value_t::object)[*name];
        } else {
            // No null padding: an index past the end is a slip, not a way to grow an array.
            auto index = std::get<std::size_t>(step);
            if (!value->is_array()) ThrowWriteError(*value, ordered_json::value_t::array);
            if (index >= value->size())
                throw std::out_of_range("JSON array index " + std::to_string(index) + " is past its end");
            value = &(*value)[index];
        }
    }
    return *value;
}

// For JArray::Add on a missing member the place goes from absent to Null to an empty array.
ordered_json& JToken::Place(ordered_json::value_t container) const {
    return MakeContainer(Place(), container);
}

bool operator==(const JToken& a, const JToken& b) {
    const auto* left = a.Json();
    const auto* right = b.Json();
    // True only when both places are missing; a missing one does not equal a JSON null.
    if (left == nullptr || right == nullptr) return left == right;
    return DeepEqual(*left, *right);
}

} // namespace cw
