/*
 * Pins down how JSON tokens are parsed, read, written, merged, compared and printed, mostly by
 * tables of input text and expected result. A token acts as a handle to a place in a shared
 * document: reading a missing place gives None, while writing can create it. Accessors come in
 * three strengths: As raises on a wrong kind, Get gives an absent optional, and Opt converts where
 * it can and otherwise returns the default. Many tests compare the whole document's text after the
 * action, which also shows that nothing else changed.
 */
#include "engine/json/Json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cw {
// Readable failure messages.
void PrintTo(const JToken& token, std::ostream* os) {
    *os << (token.Kind() == JKind::None ? "<None>" : token.ToString());
}
} // namespace cw

using namespace cw;

namespace {

// A parsed document; nullptr stands for a None token.
JToken Doc(const char* text) {
    // Parse raises on malformed text, so the rows that use this must hold well-formed JSON or
    // nullptr.
    return text != nullptr ? JToken::Parse(text) : JToken();
}

TEST(Json, KindsOfParsedValues) {
    struct Row {
        const char* text;
        JKind kind;
        bool valid;
        bool integer;
    };
    // None means that there is no value, Null that a null is stored; neither counts as valid.
    // Whether a number is an integer follows from how it is written, so 1.0 and 1e2 are not
    // integers although their values are whole.
    const std::vector<Row> rows = {
        {nullptr, JKind::None, false, false},  {"null", JKind::Null, false, false},
        {"false", JKind::Bool, true, false},   {"0", JKind::Number, true, true},
        {"-7", JKind::Number, true, true},     {"18446744073709551615", JKind::Number, true, true},
        {"1.0", JKind::Number, true, false},   {"1e2", JKind::Number, true, false},
        {R"("")", JKind::String, true, false}, {"{}", JKind::Object, true, false},
        {"[]", JKind::Array, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "None");
        JToken token = Doc(row.text);
        EXPECT_EQ(token.Kind(), row.kind);
        EXPECT_EQ(token.IsValid(), row.valid);
        EXPECT_EQ(token.IsInteger(), row.integer);
        // The underlying JSON pointer is null for None but not for a stored null, which is a value
        // in the document.
        EXPECT_EQ(token.Json() == nullptr, row.kind == JKind::None);
    }
}

TEST(Json, MissingPlacesReadAsNone) {
    struct Row {
        const char* what;
        std::function<JToken(const JToken&)> read;
    };
    const JToken doc = JToken::Parse(R"({"n":5,"s":"text","a":[1,{"x":null}],"o":{"k":1}})");
    // A step that does not fit gives None instead of raising, and so do further steps from there,
    // which lets a long path be read without checks in between. Text keys do not index arrays: "0"
    // finds nothing in one.
    const std::vector<Row> rows = {
        {"missing member", [](const JToken& d) { return d["nope"]; }},
        {"member of a missing member", [](const JToken& d) { return d["nope"]["deeper"]; }},
        {"member of a number", [](const JToken& d) { return d["n"]["k"]; }},
        {"member of a string", [](const JToken& d) { return d["s"]["k"]; }},
        {"member of an array", [](const JToken& d) { return d["a"]["0"]; }},
        {"index of an object", [](const JToken& d) { return d["o"][0]; }},
        {"index past the end", [](const JToken& d) { return d["a"][2]; }},
        {"index of a string", [](const JToken& d) { return d["s"][0]; }},
        {"member of a null", [](const JToken& d) { return d["a"][1]["x"]["y"]; }},
        {"member of None", [](const JToken&) { return JToken()["k"]; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        JToken token = row.read(doc);
        EXPECT_EQ(token.Kind(), JKind::None);
        EXPECT_EQ(token.Count(), 0u);
        EXPECT_EQ(token.ToString(), "");
        EXPECT_EQ(token.OptInt(7), 7);
        EXPECT_EQ(token.OptString("def"), "def");
    }
    // The stored null is told apart from a missing place, and stepping into it, as the row with
    // "y" does, gives None.
    EXPECT_EQ(doc["a"][1]["x"].Kind(), JKind::Null) << "a present null is not None";
    EXPECT_EQ(doc.ToString(), R"({"n":5,"s":"text","a":[1,{"x":null}],"o":{"k":1}})")
        << "reads create nothing";
}

TEST(Json, StrictAccessorsRaiseOnOtherKinds) {
    struct Row {
        const char* text;
        const char* accessor;
        std::function<void(const JToken&)> call;
    };
    // Besides wrong kinds, numbers that do not fit the asked type raise. 3000000000 is over the
    // int maximum of 2147483647, 9223372036854775808 is one more than the largest 64-bit signed
    // value, and 1e300 is beyond float. Text that looks like a number is refused as well.
    const std::vector<Row> rows = {
        {nullptr, "AsBool", [](const JToken& t) { static_cast<void>(t.AsBool()); }},
        {"null", "AsObject", [](const JToken& t) { static_cast<void>(t.AsObject()); }},
        {"1", "AsBool", [](const JToken& t) { static_cast<void>(t.AsBool()); }},
        {"true", "AsInt", [](const JToken& t) { static_cast<void>(t.AsInt()); }},
        {R"("5")", "AsInt", [](const JToken& t) { static_cast<void>(t.AsInt()); }},
        {R"("5")", "AsDouble", [](const JToken& t) { static_cast<void>(t.AsDouble()); }},
        {"5", "AsString", [](const JToken& t) { static_cast<void>(t.AsString()); }},
        {"[]", "AsObject", [](const JToken& t) { static_cast<void>(t.AsObject()); }},
        {"{}", "AsArray", [](const JToken& t) { static_cast<void>(t.AsArray()); }},
        {"{}", "AsString", [](const JToken& t) { static_cast<void>(t.AsString()); }},
        {"1e20", "AsInt", [](const JToken& t) { static_cast<void>(t.AsInt()); }},
        {"3000000000", "AsInt", [](const JToken& t) { static_cast<void>(t.AsInt()); }},
        {"1e300", "AsFloat", [](const JToken& t) { static_cast<void>(t.AsFloat()); }},
        {"9223372036854775808", "AsLong", [](const JToken& t) { static_cast<void>(t.AsLong()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text != nullptr ? row.text : "None") + " " + row.accessor);
        // The throw has to come from the accessor, since the rows' texts parse without error.
        EXPECT_THROW(row.call(Doc(row.text)), JsonTypeError);
    }
}

TEST(Json, StrictAccessorsReadTheirKind) {
    JToken doc = JToken::Parse(R"({"b":true,"i":-3,"f":2.9,"l":3000000000,"s":"hi","a":[1],"o":{"k":2}})");
    EXPECT_TRUE(doc["b"].AsBool());
    EXPECT_EQ(doc["i"].AsInt(), -3);
    // An integer may be read as a double; the strictness is about kind and range, not about how
    // the number was written.
    EXPECT_EQ(doc["i"].AsDouble(), -3.0);
    EXPECT_EQ(doc["f"].AsInt(), 2) << "fractions truncate toward zero";
    EXPECT_FLOAT_EQ(doc["f"].AsFloat(), 2.9f);
    EXPECT_EQ(doc["l"].AsLong(), 3000000000);
    EXPECT_EQ(doc["s"].AsString(), "hi");
    EXPECT_EQ(doc["a"].AsArray().Count(), 1u);
    EXPECT_EQ(doc["o"].AsObject()["k"].AsInt(), 2);
}

TEST(Json, GetAccessorsAreAbsentWhenTheKindDiffers) {
    JToken doc = JToken::Parse(R"({"b":true,"n":-2.5,"s":"12","bs":"true","a":[],"o":{}})");
    EXPECT_EQ(doc["b"].GetBool(), true);
    EXPECT_EQ(doc["n"].GetInt(), -2);
    EXPECT_EQ(doc["n"].GetDouble(), -2.5);
    EXPECT_EQ(doc["s"].GetString(), "12");
    // Get does not parse text, unlike Opt.
    EXPECT_EQ(doc["s"].GetInt(), std::nullopt);
    EXPECT_EQ(doc["s"].GetLong(), std::nullopt);
    EXPECT_EQ(doc["s"].GetFloat(), std::nullopt);
    EXPECT_EQ(doc["bs"].GetBool(), std::nullopt);
    // Numbers are not turned into text either, so the match of kinds is asked in both directions.
    EXPECT_EQ(doc["n"].GetString(), std::nullopt);
    EXPECT_EQ(doc["b"].GetInt(), std::nullopt);
    EXPECT_EQ(doc["missing"].GetBool(), std::nullopt);
    EXPECT_FALSE(doc["a"].GetObject().has_value());
    EXPECT_FALSE(doc["o"].GetArray().has_value());
    ASSERT_TRUE(doc["a"].GetArray().has_value());
    // The optional holds a handle, not a copy, so adding through it changes the document, as the
    // final comparison shows.
    doc["a"].GetArray()->Add(1);
    doc["o"].GetObject().value()["k"] = 2;
    EXPECT_EQ(doc.ToString(), R"({"b":true,"n":-2.5,"s":"12","bs":"true","a":[1],"o":{"k":2}})");
}

TEST(Json, OptNumbersConvertNumbersAndParseText) {
    // The default of -99 is the result of no convertible row, so it can only mean that the
    // conversion was refused.
    constexpr int di = -99;
    constexpr std::int64_t dl = -99;
    constexpr float df = -99.0f;
    constexpr double dd = -99.0;
    struct Row {
        const char* text;
        int i;
        std::int64_t l;
        float f;
        double d;
    };
    // Text is trimmed of blanks and must then be a number from end to end, so " 17 " gives 17 but
    // "12abc" gives the default. Fractions are cut toward zero before the range is checked:
    // 2147483647.9 becomes 2147483647 and fits an int, while 2147483648 does not. The types are
    // judged separately, so 18446744073709551615 is too large for the 64-bit signed read yet still
    // gives a float and a double, and 1e300 gives a double alone.
    const std::vector<Row> rows = {
        {"42", 42, 42, 42.0f, 42.0},
        {"2.75", 2, 2, 2.75f, 2.75},
        {"-2.75", -2, -2, -2.75f, -2.75},
        {R"("17")", 17, 17, 17.0f, 17.0},
        {R"(" 17 ")", 17, 17, 17.0f, 17.0},
        {R"("\t-3.5\r\n")", -3, -3, -3.5f, -3.5},
        {R"("1e3")", 1000, 1000, 1000.0f, 1000.0},
        {R"("-0.5")", 0, 0, -0.5f, -0.5},
        {R"("12abc")", di, dl, df, dd},
        {R"("1 2")", di, dl, df, dd},
        {R"("1,5")", di, dl, df, dd},
        {R"("0x10")", di, dl, df, dd},
        {R"("")", di, dl, df, dd},
        {R"("  ")", di, dl, df, dd},
        {R"("inf")", di, dl, df, dd},
        {R"("nan")", di, dl, df, dd},
        {"true", di, dl, df, dd},
        {"null", di, dl, df, dd},
        {"[1]", di, dl, df, dd},
        {R"({"a":1})", di, dl, df, dd},
        {nullptr, di, dl, df, dd},
        // Out of range for the asked type: the default, never a clamped or wrapped value.
        {"3000000000", di, 3000000000, 3e9f, 3e9},
        {R"("3000000000")", di, 3000000000, 3e9f, 3e9},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648, -2147483648.0f, -2147483648.0},
        {"2147483648", di, 2147483648, 2147483648.0f, 2147483648.0},
        {"2147483647.9", std::numeric_limits<int>::max(), 2147483647, 2147483647.9f, 2147483647.9},
        {"-2147483648.9", std::numeric_limits<int>::min(), -2147483648, -2147483648.9f, -2147483648.9},
        {"1e20", di, dl, 1e20f, 1e20},
        {"9223372036854775807", di, std::numeric_limits<std::int64_t>::max(), 9.223372e18f,
         9.223372036854775807e18},
        {"18446744073709551615", di, dl, 1.8446744e19f, 1.8446744073709551615e19},
        {R"("99999999999999999999")", di, dl, 1e20f, 1e20},
        {"1e300", di, dl, df, 1e300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "None");
        JToken token = Doc(row.text);
        EXPECT_EQ(token.OptInt(di), row.i);
        EXPECT_EQ(token.OptLong(dl), row.l);
        // The float and double checks allow a few units in the last place, as the expected
        // literals are themselves rounded.
        EXPECT_FLOAT_EQ(token.OptFloat(df), row.f);
        EXPECT_DOUBLE_EQ(token.OptDouble(dd), row.d);
    }
}

TEST(Json, OptBoolParsesTextIgnoringCaseAndBlanks) {
    struct Row {
        const char* text;
        std::optional<bool> value; // absent: the default
    };
    const std::vector<Row> rows = {
        {"true", true},
        {"false", false},
        {R"("true")", true},
        {R"("FALSE")", false},
        {R"(" True ")", true},
        {R"("\tfalse\n")", false},
        {R"("yes")", {}},
        {R"("1")", {}},
        {R"("")", {}},
        {R"("truex")", {}},
        {R"("t rue")", {}},
        {"1", {}},
        {"0", {}},
        {"null", {}},
        {"{}", {}},
        {nullptr, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "None");
        JToken token = Doc(row.text);
        // Both defaults are tried. A parsed value must come out the same under either, while a
        // refused one must follow the default, which a single call could not tell apart.
        EXPECT_EQ(token.OptBool(false), row.value.value_or(false));
        EXPECT_EQ(token.OptBool(true), row.value.value_or(true));
    }
}

TEST(Json, OptStringGivesTheTextOfScalars) {
    struct Row {
        const char* text;
        const char* expected; // nullptr: the default
    };
    // This is display text, not JSON: booleans are capitalised and a whole double loses its ".0",
    // so 1.0 reads "1". Text that is present but empty stays empty and does not give way to the
    // default, whereas null and containers do.
    const std::vector<Row> rows = {
        {R"("abc")", "abc"},
        {R"("")", ""},
        {"true", "True"},
        {"false", "False"},
        {"5", "5"},
        {"-12", "-12"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.0", "1"},
        {"2.5", "2.5"},
        {"0.1", "0.1"},
        {"-0.3", "-0.3"},
        {"1e20", "1e+20"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"null", nullptr},
        {"[]", nullptr},
        {"{}", nullptr},
        {nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "None");
        JToken token = Doc(row.text);
        EXPECT_EQ(token.OptString("def"), row.expected != nullptr ? row.expected : "def");
        // Without an argument the default is the empty string.
        EXPECT_EQ(token.OptString(), row.expected != nullptr ? row.expected : "");
    }
}

TEST(Json, OptContainersShareThePlaceOrGiveTheDefault) {
    JToken doc = JToken::Parse(R"({"a":[1],"o":{"k":1},"n":3})");
    JArray defArray = JArray::OptParse("[9]");
    JObject defObject = JObject::OptParse(R"({"d":9})");

    // An object asked for as an array, or the reverse, yields the default just as a missing member
    // does.
    EXPECT_EQ(doc["o"].OptArray(defArray), defArray);
    EXPECT_EQ(doc["n"].OptArray(defArray), defArray);
    EXPECT_EQ(doc["missing"].OptObject(defObject), defObject);
    EXPECT_EQ(doc["a"].OptObject(defObject), defObject);

    // When the kind matches, the result is a handle into the document, so these two writes land in
    // doc.
    doc["a"].OptArray(defArray).Add(2);
    doc["o"].OptObject(defObject)["k"] = 2;
    EXPECT_EQ(doc.ToString(), R"({"a":[1,2],"o":{"k":2},"n":3})");
    // The defaults come out unchanged, because the writes above went to places that held the asked
    // kind.
    EXPECT_EQ(defArray.ToString(), "[9]");
    EXPECT_EQ(defObject.ToString(), R"({"d":9})");
}

TEST(Json, WritesAddReplaceAndCreateWhatIsMissing) {
    struct Row {
        const char* start;
        const char* what;
        std::function<void(JToken&)> write;
        const char* expected;
    };
    // Writing through a missing member or a null makes an object there, so {} with d["a"]["b"] = 1
    // becomes {"a":{"b":1}}. Replacing a member keeps its position, and a new one goes to the end.
    // When a document or a part of it is assigned into itself, the value is taken as it stood
    // before the write, which avoids a cycle and lets a child replace its own parent.
    const std::vector<Row> rows = {
        {"{}", "nested member", [](JToken& d) { d["a"]["b"] = 1; }, R"({"a":{"b":1}})"},
        {R"({"a":null})", "member of a null", [](JToken& d) { d["a"]["b"] = 1; }, R"({"a":{"b":1}})"},
        {R"({"a":1,"b":2})", "replace keeps position", [](JToken& d) { d["a"] = "x"; }, R"({"a":"x","b":2})"},
        {"{}", "insertion order", [](JToken& d) { d["z"] = 1, d["a"] = 2, d["m"] = 3; },
         R"({"z":1,"a":2,"m":3})"},
        {"[1,2]", "element", [](JToken& d) { d[1] = 5; }, "[1,5]"},
        {R"({"a":[{"b":1}]})", "member of an element", [](JToken& d) { d["a"][0]["c"] = true; },
         R"({"a":[{"b":1,"c":true}]})"},
        {"{}", "None stores null", [](JToken& d) { d["a"] = JToken(); }, R"({"a":null})"},
        {"{}", "held None handle",
         [](JToken& d) {
             // The token reads as None but remembers the path it was asked for, so the later write
             // creates both x and y.
             JToken held = d["x"];
             held["y"] = 2;
         },
         R"({"x":{"y":2}})"},
        {"{}", "Set on a handle", [](JToken& d) { d["x"].Set(JObject::OptParse(R"({"y":[]})")); },
         R"({"x":{"y":[]}})"},
        {R"({"a":1})", "document into itself", [](JToken& d) { d["copy"] = d; }, R"({"a":1,"copy":{"a":1}})"},
        {R"({"a":{"b":{"c":1}}})", "child over parent", [](JToken& d) { d["a"] = d["a"]["b"]; },
         R"({"a":{"c":1}})"},
        {"5", "root replaced", [](JToken& d) { d.Set("s"); }, R"("s")"},
        {"[]", "Add through a chain",
         [](JToken& d) {
             d.AsArray().Add(1);
             d.AsArray().Add(JToken());
             // Adds the array as it is at this moment, [1,null], as a new last element of itself.
             d.AsArray().Add(d);
         },
         "[1,null,[1,null]]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Parsed afresh for each row, because the writes change the document.
        JToken doc = JToken::Parse(row.start);
        row.write(doc);
        EXPECT_EQ(doc.ToString(), row.expected);
    }

    JToken none;
    // This token belongs to no document until the write gives it one.
    none["a"]["b"] = 1;
    EXPECT_EQ(none.ToString(), R"({"a":{"b":1}})") << "a standalone None becomes an object when written into";
}

TEST(Json, ImpossibleWritesRaiseAndChangeNothing) {
    struct Row {
        const char* start;
        const char* what;
        std::function<void(JToken&)> write;
        bool typeError; // else out_of_range
    };
    // Creation has limits. A number or text in the path is not overwritten, a null does not turn
    // into an array when indexed, and arrays do not grow by assignment: index 1 of a one-element
    // array is out of range, and Add is the way to append.
    const std::vector<Row> rows = {
        {R"({"a":5})", "member of a number", [](JToken& d) { d["a"]["b"] = 1; }, true},
        {R"({"a":"s"})", "deep member of a string", [](JToken& d) { d["a"]["b"]["c"] = 1; }, true},
        {R"({"a":{}})", "index into an object", [](JToken& d) { d["a"][0] = 1; }, true},
        {R"({"a":null})", "index into a null", [](JToken& d) { d["a"][0] = 1; }, true},
        {"[1]", "index past the end", [](JToken& d) { d[1] = 2; }, false},
        {"[]", "index of an empty array", [](JToken& d) { d[0]["x"] = 2; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        JToken doc = JToken::Parse(row.start);
        if (row.typeError)
            EXPECT_THROW(row.write(doc), JsonTypeError);
        else
            EXPECT_THROW(row.write(doc), std::out_of_range);
        // The start texts are already in the compact form that ToString writes, so an untouched
        // document gives back the same characters.
        EXPECT_EQ(doc.ToString(), row.start);
    }

    JToken doc = JToken::Parse(R"({"list":[]})");
    // The handle refers to the member "list", not to the array that was there, so after the member
    // is replaced it finds a boolean and refuses the Add.
    JArray list = doc["list"].AsArray();
    doc["list"] = true;
    EXPECT_THROW(list.Add(1), JsonTypeError) << "the place no longer holds an array";
    EXPECT_EQ(doc.ToString(), R"({"list":true})");
}

TEST(Json, TokensAreHandlesOnASharedDocument) {
    JObject data = JObject::OptParse(R"({"count":2,"list":[1]})");
    data["list"].AsArray().Add(2);
    EXPECT_EQ(data.ToString(), R"({"count":2,"list":[1,2]})");

    JObject alias = data; // NOLINT(performance-unnecessary-copy-initialization): sharing is the point
    alias["added"] = true;
    EXPECT_TRUE(data["added"].OptBool(false)) << "a copy refers to the same document";

    JToken copy = data.Clone();
    copy["count"] = 3;
    EXPECT_EQ(data["count"].OptInt(0), 2) << "a clone is independent";

    JToken count = data["count"];
    // Assignment to a named token points the variable at a new value, whereas assignment straight
    // to data["count"] would write into the document. Code that holds a token and wants to write
    // must call Set.
    count = 5;
    EXPECT_EQ(data["count"].OptInt(0), 2) << "assigning to a variable rebinds it";
    EXPECT_EQ(count.OptInt(0), 5);
    count = data["count"];
    count.Set(6);
    EXPECT_EQ(data["count"].OptInt(0), 6) << "Set writes through a variable";

    // A handle finds its place again after the document has grown and reshaped around it.
    JToken first = data["list"][0];
    for (int i = 0; i < 100; ++i)
        data[std::to_string(i)] = i;
    data["list"].AsArray().Add(3);
    EXPECT_EQ(first.OptInt(0), 1);
    // Rebinds the variable again, so the list keeps its 1.
    first = 10;
    EXPECT_EQ(data["list"].ToString(), "[1,2,3]");

    // A handle keeps its document alive.
    JToken kept = [] { return JObject::OptParse(R"({"a":{"b":7}})")["a"]["b"]; }();
    EXPECT_EQ(kept.OptInt(0), 7);

    data.Remove("list");
    EXPECT_EQ(data["list"][0].Kind(), JKind::None) << "a removed place reads as None";
}

TEST(Json, ParseRaisesAndOptParseFallsBack) {
    // The parser is strict: trailing commas, single quotes, bare names, leading zeros, cut-off
    // words and text after the first value are refused, as is blank input.
    const std::vector<const char*> malformed = {
        "",    "   ", "{",        R"({"a":})", "[1,]", R"({"a":1,})", "{} x",
        "nul", "'a'", R"("open)", R"({a:1})",  "01",   "[1] [2]",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JToken::Parse(text), JsonParseError);
        EXPECT_EQ(JToken::OptParse(text, JToken(7)), JToken(7));
        // Without a fallback a failed token parse gives None, while the object and array versions
        // below give an empty container that can be used at once.
        EXPECT_EQ(JToken::OptParse(text).Kind(), JKind::None);
        EXPECT_EQ(JObject::OptParse(text).ToString(), "{}");
        EXPECT_EQ(JArray::OptParse(text).ToString(), "[]");
    }

    struct Row {
        const char* text;
        const char* asObject;
        const char* asArray;
    };
    // Well-formed text of the wrong root kind also gives an empty container. The last row is a
    // string that contains braces, and its content is not parsed a second time.
    const std::vector<Row> wellFormed = {
        {R"( {"a":[1]} )", R"({"a":[1]})", "[]"},
        {"\n[1,{}]\t", "{}", "[1,{}]"},
        {"5", "{}", "[]"},
        {"null", "{}", "[]"},
        {R"("{}")", "{}", "[]"},
    };
    for (const Row& row : wellFormed) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(JObject::OptParse(row.text).ToString(), row.asObject);
        EXPECT_EQ(JArray::OptParse(row.text).ToString(), row.asArray);
        // The fallback of 7 is for failed parses, not for unwanted kinds: even a null root is
        // returned as parsed.
        EXPECT_EQ(JToken::OptParse(row.text, JToken(7)), JToken::Parse(row.text));
    }
}

TEST(Json, MergeIsDeep) {
    struct Row {
        const char* target;
        const char* other; // nullptr: None
        const char* expected;
    };
    // Objects merge by member name and arrays by index; where the kinds differ or the values are
    // scalars, the incoming value replaces the old. Merging [9,{"b":2}] into [1,{"a":1},3]
    // replaces element 0, merges element 1 into {"a":1,"b":2} and leaves element 2. A null is a
    // value and overwrites, while None changes nothing. Empty containers add nothing to one of
    // their own kind.
    const std::vector<Row> rows = {
        {R"({"a":1,"b":{"c":1,"d":2}})", R"({"b":{"d":3,"e":4},"f":5})",
         R"({"a":1,"b":{"c":1,"d":3,"e":4},"f":5})"},
        {R"([1,{"a":1},3])", R"([9,{"b":2}])", R"([9,{"a":1,"b":2},3])"},
        {"[1]", "[2,[3],4]", "[2,[3],4]"},
        {R"({"a":[1,[2,3]]})", R"({"a":[null,[5]]})", R"({"a":[null,[5,3]]})"},
        {R"({"a":[1,2]})", R"({"a":{"x":1}})", R"({"a":{"x":1}})"},
        {R"({"a":{"x":1}})", R"({"a":[1]})", R"({"a":[1]})"},
        {R"({"a":{"x":1}})", R"({"a":null})", R"({"a":null})"},
        {R"({"a":"s"})", R"({"a":2.5})", R"({"a":2.5})"},
        {R"({"a":1})", "[1]", "[1]"},
        {R"({"a":1})", "5", "5"},
        {R"({"a":1})", "{}", R"({"a":1})"},
        {"[1,2]", "[]", "[1,2]"},
        {R"({"a":1})", nullptr, R"({"a":1})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target) + " <- " + (row.other != nullptr ? row.other : "None"));
        JToken target = JToken::Parse(row.target);
        JToken other = Doc(row.other);
        // Taken before the merge, so that a change to the source can be seen afterwards.
        const std::string otherBefore = other.ToString();
        target.Merge(other);
        EXPECT_EQ(target.ToString(), row.expected);
        EXPECT_EQ(other.ToString(), otherBefore) << "the merged-in document is left alone";
    }

    JToken doc = JToken::Parse(R"({"b":{"b":1}})");
    // The source {"b":1} lives inside the member it is about to replace, so the merge must not
    // lose it halfway. The inner 1 takes the place of the object that held it.
    doc.Merge(doc["b"]);
    EXPECT_EQ(doc.ToString(), R"({"b":1})") << "merging a part of the document into itself";
    doc["new"].Merge(JToken::Parse(R"({"x":1})"));
    EXPECT_EQ(doc.ToString(), R"({"b":1,"new":{"x":1}})") << "merging into a missing member creates it";
}

TEST(Json, ImplicitConversionsStoreTheirKind) {
    struct Row {
        const char* what;
        JToken token;
        const char* text;
        JKind kind;
        bool integer;
    };
    const std::string str = "str";
    const std::string_view view = "view";
    const char* nullText = nullptr;
    // A C string must become text and not a boolean, to which C++ would also convert a pointer,
    // and a null one is stored as JSON null. A float prints in its own short form, 0.8, without
    // the extra digits it would show as a double. A whole double keeps ".0", so that parsing its
    // text does not turn it into an integer.
    const std::vector<Row> rows = {
        {"bool", true, "true", JKind::Bool, false},
        {"int", -5, "-5", JKind::Number, true},
        {"long", 5L, "5", JKind::Number, true},
        {"int64", std::int64_t{-9000000000}, "-9000000000", JKind::Number, true},
        {"unsigned", 7u, "7", JKind::Number, true},
        {"size_t", std::size_t{8}, "8", JKind::Number, true},
        {"uint64 max", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615", JKind::Number,
         true},
        {"double", 2.5, "2.5", JKind::Number, false},
        {"whole double", 2.0, "2.0", JKind::Number, false},
        {"float", 0.8f, "0.8", JKind::Number, false},
        {"const char*", "a\"b", R"("a\"b")", JKind::String, false},
        {"std::string", str, R"("str")", JKind::String, false},
        {"std::string_view", view, R"("view")", JKind::String, false},
        {"nullptr", nullptr, "null", JKind::Null, false},
        {"null const char*", nullText, "null", JKind::Null, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.token.ToString(), row.text);
        EXPECT_EQ(row.token.Kind(), row.kind);
        EXPECT_EQ(row.token.IsInteger(), row.integer);
        EXPECT_EQ(JToken::Parse(row.text), row.token) << "survives a round trip";
    }
    // Exact comparison, since storing a number must not cost it any precision.
    EXPECT_EQ(JToken(0.8f).AsFloat(), 0.8f);
    EXPECT_EQ(JToken(0.1).AsDouble(), 0.1);
}

TEST(Json, ToStringIsCompactAndKeepsUtf8) {
    struct Row {
        std::string text;
        std::string expected;
    };
    // Blanks between tokens vanish, while member order and non-ASCII characters stay. Unicode
    // escapes come out as plain UTF-8, and the surrogate pair joins into one four-byte character,
    // but control characters remain escaped. 1E3 was read as a double and so prints as 1000.0, and
    // the sign of -0.0 is kept.
    const std::vector<Row> rows = {
        {"{ \"b\" : 1 ,\n \"a\" : [ 1 , 2.5 , true , null ] }", R"({"b":1,"a":[1,2.5,true,null]})"},
        {R"("汉字 é")", R"("汉字 é")"},
        {R"("\u6c49\u00e9")", R"("汉é")"},
        {R"("\ud83c\udf6a")", "\"\xF0\x9F\x8D\xAA\""},
        {R"("tab\there\nquote\"slash\\")", R"("tab\there\nquote\"slash\\")"},
        {R"("\u0001")", R"("\u0001")"},
        {R"({"z":{},"y":[]})", R"({"z":{},"y":[]})"},
        {"-0.0", "-0.0"},
        {"1E3", "1000.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(JToken::Parse(row.text).ToString(), row.expected);
    }
    // The byte 0xFF cannot occur in UTF-8. It is written as the three bytes EF BF BD, the
    // replacement character U+FFFD, and the text around it stays.
    EXPECT_EQ(JToken(std::string("bad \xFF byte")).ToString(), "\"bad \xEF\xBF\xBD byte\"")
        << "invalid UTF-8 is replaced, not thrown";
}

TEST(Json, IterationVisitsMembersAndElementsInOrder) {
    JObject object = JObject::OptParse(R"({"z":1,"a":{"n":2},"m":null})");
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // The pair is taken by value, but its second part is a handle, which is what allows the next
    // loop to write through it.
    for (auto [key, value] : object) {
        keys.push_back(key);
        values.push_back(value.ToString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(values, (std::vector<std::string>{"1", R"({"n":2})", "null"}));
    // z is passed over because it holds a number, into which a member cannot be written. The null
    // under m becomes an object, as it does for other writes.
    for (auto [key, value] : object)
        if (key != "z") value["seen"] = key;
    EXPECT_EQ(object.ToString(), R"({"z":1,"a":{"n":2,"seen":"a"},"m":{"seen":"m"}})")
        << "member tokens write into the object";

    JArray array = JArray::OptParse(R"([3,"x",[1]])");
    std::vector<std::string> elements;
    for (JToken element : array)
        elements.push_back(element.ToString());
    EXPECT_EQ(elements, (std::vector<std::string>{"3", R"("x")", "[1]"}));
    // Set is needed here, as plain assignment would only rebind the loop variable. 3 becomes 6,
    // and the text and the inner array have no number to give, so both fall back to 0 and become
    // 0.
    for (JToken element : array)
        element.Set(element.OptInt(0) * 2);
    EXPECT_EQ(array.ToString(), "[6,0,0]");

    // The default of 1 makes an unexpected visit show up in the sum, even one to a None token.
    int visited = 0;
    for (JToken element : JArray())
        visited += element.OptInt(1);
    for (auto member : JObject())
        visited += member.second.OptInt(1);
    EXPECT_EQ(visited, 0);
}

TEST(Json, ObjectMembersCanBeFoundAndRemoved) {
    struct Row {
        const char* name;
        bool contained;
        const char* afterRemove;
    };
    // Names match exactly and by case, and the search stays at the top level: removing "a" leaves
    // the a inside c alone.
    const std::vector<Row> rows = {
        {"a", true, R"({"b":null,"c":{"a":1}})"},
        {"b", true, R"({"a":1,"c":{"a":1}})"},
        {"c", true, R"({"a":1,"b":null})"},
        {"d", false, R"({"a":1,"b":null,"c":{"a":1}})"},
        {"A", false, R"({"a":1,"b":null,"c":{"a":1}})"},
        {"", false, R"({"a":1,"b":null,"c":{"a":1}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, since a removal would otherwise carry over to the next one.
        JObject object = JObject::OptParse(R"({"a":1,"b":null,"c":{"a":1}})");
        EXPECT_EQ(object.ContainsKey(row.name), row.contained);
        // The return value tells whether something was removed; an absent name is no error and
        // leaves the object as it was.
        EXPECT_EQ(object.Remove(row.name), row.contained);
        EXPECT_EQ(object.ToString(), row.afterRemove);
        EXPECT_EQ(object.Count(), row.contained ? 2u : 3u);
        EXPECT_FALSE(object.ContainsKey(row.name));
    }
}

TEST(Json, EqualityIsDeepAndIgnoresMemberOrder) {
    struct Row {
        const char* a; // nullptr: None
        const char* b;
        bool equal;
    };
    // Member order does not count but element order does. Numbers compare by value, so 1 equals
    // 1.0, yet a number equals neither its text nor a boolean. A stored null differs from None,
    // though two None tokens are equal.
    const std::vector<Row> rows = {
        {R"({"a":1,"b":[1,{"c":2,"d":3}]})", R"({"b":[1,{"d":3,"c":2}],"a":1})", true},
        {R"({"a":1,"b":2})", R"({"a":1,"c":2})", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":1,"b":2})", R"({"a":1})", false},
        {R"({"a":{"b":1}})", R"({"a":{"b":2}})", false},
        {"[1,2]", "[2,1]", false},
        {"[1,2]", "[1,2,3]", false},
        {"1", "1.0", true},
        {"1", R"("1")", false},
        {"true", "1", false},
        {R"("a")", R"("a")", true},
        {"null", "null", true},
        {"null", nullptr, false},
        {nullptr, nullptr, true},
        {"{}", "[]", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a != nullptr ? row.a : "None") + " vs " +
                     (row.b != nullptr ? row.b : "None"));
        EXPECT_EQ(Doc(row.a) == Doc(row.b), row.equal);
        // Compared the other way round as well, because a check that walks one side alone would
        // miss members or elements that only the other side has.
        EXPECT_EQ(Doc(row.b) == Doc(row.a), row.equal);
    }
}

} // namespace
