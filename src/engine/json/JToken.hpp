#pragma once

#include "engine/json/JsonError.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace cw {

class JArray;
class JObject;

// None is "nothing here" (a missing member or element); Null is a JSON null that is present.
enum class JKind { None, Null, Bool, Number, String, Object, Array };

// bool, every integer type, float and double; char is left out as it is more likely meant as text.
template <class T>
concept JArithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, char>;

// One value in a JSON document as online code reads and writes it.
//
// Reference semantics: a token is a handle on a place (the root, or a path of member names and
// element indices) in a shared document. Copying a token, or taking AsObject()/AsArray() of it,
// gives another handle on the same place, so
//     JObject data = JObject::OptParse(text);
//     data["list"].AsArray().Add(x);
// changes data, and a token passed to a callback changes the caller's document. Clone() makes an
// independent copy. A handle keeps its document alive and finds its place again on every access,
// so it never dangles: a place that is gone reads as None.
//
// Assigning to what [] returns stores a copy of the value there; assigning to a token variable
// makes the variable refer to the new value instead (it does not write into the document it
// referred to). Set() stores into a variable's place.
//
// Writes create what is missing: writing a member into a None or Null place turns that place
// into an object first, so data["a"]["b"] = 1 works when "a" is absent. Writing a member into
// any other kind raises JsonTypeError. Writing at an index replaces an existing element only
// (std::out_of_range past the end); arrays grow with JArray::Add. Storing None stores Null.
//
// Const applies to the handle, not to the document (as with std::span): only rebinding needs a
// non-const token.
class JToken {
public:
    JToken();
    JToken(std::nullptr_t);
    JToken(const char* text);
    JToken(std::string text);
    JToken(std::string_view text);
    template <JArithmetic T> JToken(T value) : JToken(MakeValue(value)) {}
    // Wraps a copy of an nlohmann value as a new document.
    explicit JToken(nlohmann::ordered_json value);

    JToken(const JToken&) = default;
    JToken(JToken&&) noexcept = default;
    JToken& operator=(const JToken&) & = default;
    JToken& operator=(JToken&&) & noexcept = default;
    // data["key"] = value: stores a copy of value at that place.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): Set copies the value before writing.
    void operator=(const JToken& value) && { Set(value); }
    ~JToken() = default;

    // Raises JsonParseError when the text is not JSON.
    static JToken Parse(std::string_view text);
    static JToken OptParse(std::string_view text, JToken def = {});

    [[nodiscard]] JKind Kind() const;
    [[nodiscard]] bool IsValid() const;
    // A Number that was written without fraction or exponent.
    [[nodiscard]] bool IsInteger() const;

    // Strict: JsonTypeError unless the kind matches. Numbers convert between integer and floating
    // types (fractions truncated toward zero); a value the type cannot hold is a JsonTypeError too.
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] int AsInt() const;
    [[nodiscard]] std::int64_t AsLong() const;
    [[nodiscard]] float AsFloat() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] std::string AsString() const;
    [[nodiscard]] JArray AsArray() const;
    [[nodiscard]] JObject AsObject() const;

    // As the As accessors, absent instead of raising.
    [[nodiscard]] std::optional<bool> GetBool() const;
    [[nodiscard]] std::optional<int> GetInt() const;
    [[nodiscard]] std::optional<std::int64_t> GetLong() const;
    [[nodiscard]] std::optional<float> GetFloat() const;
    [[nodiscard]] std::optional<double> GetDouble() const;
    [[nodiscard]] std::optional<std::string> GetString() const;
    [[nodiscard]] std::optional<JArray> GetArray() const;
    [[nodiscard]] std::optional<JObject> GetObject() const;

    // Lenient: as the Get accessors, and a String also answers the number and bool accessors by
    // parsing its text (blanks around it ignored); def whenever that gives nothing, including a
    // number the asked type cannot hold.
    [[nodiscard]] bool OptBool(bool def) const;
    [[nodiscard]] int OptInt(int def) const;
    [[nodiscard]] std::int64_t OptLong(std::int64_t def) const;
    [[nodiscard]] float OptFloat(float def) const;
    [[nodiscard]] double OptDouble(double def) const;
    // Numbers and booleans give their text ("True"/"False").
    [[nodiscard]] std::string OptString(std::string def = {}) const;
    [[nodiscard]] JArray OptArray(JArray def) const;
    [[nodiscard]] JObject OptObject(JObject def) const;

    // Member by name / element by index; None when there is none (also on other kinds).
    JToken operator[](std::string_view name) const;
    JToken operator[](std::size_t index) const;
    // Members of an object, elements of an array, 0 otherwise.
    [[nodiscard]] std::size_t Count() const;

    void Set(const JToken& value) const;
    // Deep merge: objects member by member, arrays element by element (extra ones appended), any
    // other pair by replacing. Merging None changes nothing.
    void Merge(const JToken& other) const;
    [[nodiscard]] JToken Clone() const;

    // Compact JSON, UTF-8 as is (invalid bytes become U+FFFD); "" for None.
    [[nodiscard]] std::string ToString() const;
    // The value itself, or nullptr for None; valid until the document is next written.
    [[nodiscard]] const nlohmann::ordered_json* Json() const;

    // Deep equality; members compare regardless of order, 1 equals 1.0, None equals only None.
    friend bool operator==(const JToken& a, const JToken& b);

private:
    friend class JArray;
    friend class JObject;

    // The place's value for writing, created as Null if missing.
    [[nodiscard]] nlohmann::ordered_json& Place() const;
    // As Place(), as a container of that type: Null becomes an empty one, other kinds raise JsonTypeError.
    [[nodiscard]] nlohmann::ordered_json& Place(nlohmann::ordered_json::value_t container) const;
    // What storing this token stores: a copy of its value, Null for None.
    [[nodiscard]] nlohmann::ordered_json StoredValue() const;

    using Document = std::optional<nlohmann::ordered_json>;
    using Step = std::variant<std::string, std::size_t>;

    JToken(std::shared_ptr<Document> doc, std::vector<Step> path);
    [[nodiscard]] JToken Child(Step step) const;

    template <class T> static nlohmann::ordered_json MakeValue(T value) {
        // A float goes in by its shortest text, so 0.8f is written as 0.8 rather than 0.800000011920929.
        if constexpr (std::is_same_v<T, float>)
            return nlohmann::ordered_json(FloatAsDouble(value));
        else
            return nlohmann::ordered_json(value);
    }
    static double FloatAsDouble(float value);

    std::shared_ptr<Document> _doc;
    std::vector<Step> _path;
};

} // namespace cw
