/*
 * Turns the JSON text of a level into the fields of `level_` and gathers problems in `errors` and
 * `warnings` on the way. `Read` runs the steps in a fixed order (board size, tileset, layers,
 * properties, then a search for ready-made lines), since later steps use the width, the tile names
 * and the cell lists set by earlier ones. A step returns false to stop; `Fail` decides that from
 * `checkAll_`. When reading goes on after an error, `sizeKnown_`, the list sizes and the error
 * count tell later code which results it can use.
 */
#include "board/LevelFileReader.hpp"

#include "board/ItemKind.hpp"
#include "board/LevelVocabulary.hpp"
#include "board/PrefabPath.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace cw {
namespace {

// Flip and rotation flags in the top bits of a global tile id.
constexpr uint32_t kFlipBits = 0xF0000000u;

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads a whole decimal number with blanks around it, so " +7 " gives 7. Empty text, trailing
// characters as in "12x" and values too large for int give nothing.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    // `from_chars` takes a minus but no plus, so the plus is removed by hand. Without the second
    // test "+-5" would then pass as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Cuts at each comma and keeps empty parts: "1,,2," gives four, and empty text gives one empty
// part. The parts are views into `s`, so its text must outlive them.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t comma = s.find(',');
        parts.push_back(s.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        s.remove_prefix(comma + 1);
    }
}

std::string Key(std::string_view name) {
    return fmt::format("key \"{}\"", name);
}
std::string Layer(std::string_view name) {
    return fmt::format("layer \"{}\"", name);
}
std::string Property(std::string_view name) {
    return fmt::format("property \"{}\"", name);
}

// The part of a parser's message after its "[json.exception...] " tag.
std::string ParseProblem(const std::exception& e) {
    std::string_view what = e.what();
    if (const size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
    return std::string(what);
}

// How deep the text's lists and objects nest, counted without building them; stops counting past
// `limit`. The parser and the error texts would otherwise recurse as deep as the text asks.
int NestingDepth(std::string_view text, int limit) {
    // Brackets inside strings are not structure, so the scan follows quotes and skips the
    // character after a backslash; otherwise an escaped quote would seem to end the string.
    // "[[1],{}]" gives 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // Unmatched closing brackets can take this below zero; judging them is left to the
            // parser.
            --depth;
        }
    }
    return deepest;
}

// A value for an error text: scalars as written (long text cut short), lists and objects by kind only.
std::string Describe(const nlohmann::json& v) {
    if (v.is_array()) return fmt::format("a list of {}", v.size());
    if (v.is_object()) return "an object";
    // The cut counts bytes and may split a multi-byte character. The `replace` handler writes a
    // substitute there, where the default one would throw while an error is being reported.
    if (v.is_string() && v.get_ref<const std::string&>().size() > 40)
        return nlohmann::json(v.get_ref<const std::string&>().substr(0, 40))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               "...";
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A level is played many times in one process (the simulator, tests): the same text is parsed once.
// Keyed by the whole text, so an edited file is parsed afresh. Throws as the parser does.
std::shared_ptr<const nlohmann::json> Parse(std::string_view text) {
    constexpr size_t kKept = 16;
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> parsed;
    {
        // The lock is held for the lookup and released before parsing, so a long parse does not
        // hold up other threads. The shared pointer is copied out while the lock is held.
        std::lock_guard lock(mutex);
        if (auto it = parsed.find(std::string(text)); it != parsed.end()) return it->second;
    }
    // Throws before anything is stored, so text that does not parse never enters the cache.
    auto json = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    std::lock_guard lock(mutex);
    // A full cache is emptied as a whole. Callers that still use an old document keep it alive
    // through their shared pointer.
    if (parsed.size() >= kKept) parsed.clear();
    // If another thread parsed the same text meanwhile, `emplace` keeps the entry that is already
    // there; this caller returns its own equal copy.
    parsed.emplace(std::string(text), json);
    return json;
}

// These names are repeated in `ReadLayer` and in the size lookup of `CheckLayerSizes`. Both treat
// a name they do not test for as the fence layer, so a new layer needs a branch in each.
constexpr std::array<const char*, 4> kRequiredLayers = {"tile_layer", "waffle_layer", "item_layer",
                                                        "cage_layer"};
constexpr std::array<const char*, 3> kOptionalLayers = {"grass_layer", "freeze_layer", "fence_layer"};

bool IsLayerName(std::string_view name) {
    for (const char* n : kRequiredLayers)
        if (name == n) return true;
    for (const char* n : kOptionalLayers)
        if (name == n) return true;
    return false;
}

} // namespace

// Row and column count from 0: with 9 columns, cell 17 is row 1, column 8. They stay -1 when the
// problem has no cell or the width is not above 0, which also avoids dividing by zero.
LevelError LevelFileReader::Make(std::string where, std::string message, int cell) const {
    LevelError e{file_, std::move(where), cell, -1, -1, std::move(message)};
    if (cell >= 0 && level_.column > 0) {
        e.row = cell / level_.column;
        e.column = cell % level_.column;
    }
    return e;
}

// Records the error and returns true when reading should stop. With `checkAll_` set it returns
// false, so the caller carries on and finds further problems. Steps, whose own true means go on,
// therefore end with `return !Fail(...)`.
bool LevelFileReader::Fail(std::string where, std::string message, int cell) {
    errors.push_back(Make(std::move(where), std::move(message), cell));
    return !checkAll_;
}

// Returns nothing, since a warning does not stop the reading in either mode.
void LevelFileReader::Warn(std::string where, std::string message, int cell) {
    warnings.push_back(Make(std::move(where), std::move(message), cell));
}

void LevelFileReader::Read(std::string_view text) {
    // Size and nesting are checked ahead of the parser, so text over either limit costs no
    // parsing.
    if (text.size() > kMaxTextBytes) {
        Fail("", fmt::format("is {} bytes; a level file is at most {}", text.size(), kMaxTextBytes));
        return;
    }
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        Fail("", fmt::format("nests lists and objects deeper than {} levels", kMaxDepth));
        return;
    }
    // Holds the document for the rest of the call: `properties_` keeps pointers to values inside
    // it, and the cache may drop its own reference at any time.
    std::shared_ptr<const Json> parsed;
    try {
        parsed = Parse(text);
    } catch (const Json::exception& e) {
        Fail("", "is not JSON text: " + ParseProblem(e));
        return;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        Fail("", "is not a JSON object");
        return;
    }
    // The chain ends at the first step that returns false, which happens only when `Fail` asked to
    // stop. With `checkAll_` set the steps all run, so each must cope with what an earlier one
    // could not read.
    if (!ReadSize(root) || !ReadTileset(root) || !ReadLayers(root) || !CheckLayerSizes() ||
        !ReadProperties(root))
        return;
    CheckFixedLines();
}

bool LevelFileReader::ReadSize(const Json& root) {
    // Counts the sides that were read properly. Both are needed before the number of cells means
    // anything.
    int known = 0;
    for (auto [key, out] : {std::pair{"width", &level_.column}, std::pair{"height", &level_.row}}) {
        auto it = root.find(key);
        std::string problem;
        if (it == root.end()) {
            problem = "is missing";
        } else if (!it->is_number_integer()) {
            problem = "must be a whole number of cells, not " + Describe(*it);
        } else if (const int64_t v = it->get<int64_t>(); v < 1 || v > kMaxSide) {
            problem = fmt::format("is {}; a board is 1 to {} cells across", v, kMaxSide);
        } else {
            *out = static_cast<int>(v);
            ++known;
            continue;
        }
        if (Fail(Key(key), problem)) return false;
    }
    // With one side bad, later checks against the board's size are skipped rather than reporting
    // errors that follow from this one.
    sizeKnown_ = known == 2;
    return true;
}

bool LevelFileReader::ReadTileset(const Json& root) {
    auto it = root.find("tilesets");
    if (it == root.end()) return !Fail(Key("tilesets"), "is missing");
    // Only the first entry is used; further tilesets in the list are not looked at.
    if (!it->is_array() || it->empty() || !(*it)[0].is_object())
        return !Fail(Key("tilesets"), "must be a list whose first entry is a tileset object");
    const Json& first = (*it)[0];
    // A missing "firstgid" is accepted and leaves `firstGid_` as it was.
    if (auto gid = first.find("firstgid"); gid != first.end()) {
        if (!gid->is_number_integer() || gid->get<int64_t>() < 1 || gid->get<int64_t>() > INT32_MAX)
            return !Fail(Key("tilesets"), "\"firstgid\" must be a whole number from 1");
        level_.firstGid_ = static_cast<int>(gid->get<int64_t>());
    }
    // Without "source" the tiles stand in the level itself. With it, the entry only names another
    // file, and the tiles come from there.
    auto source = first.find("source");
    if (source == first.end()) return ReadTiles(first, "tileset");
    if (!source->is_string()) return !Fail(Key("tilesets"), "\"source\" must be a file name");
    const std::string name = source->get<std::string>();
    const std::string where = fmt::format("tileset \"{}\"", name);
    // An unset `beside_` is treated like a file that cannot be found, so it ends in the same
    // error.
    std::optional<std::string> text = beside_ ? beside_(name) : std::nullopt;
    if (!text) return !Fail(where, "cannot be read beside the level");
    std::shared_ptr<const Json> parsed;
    try {
        parsed = Parse(*text);
    } catch (const Json::exception& e) {
        // Looked at only after parsing has failed: the file ending picks the more helpful message
        // and does not decide whether a tileset is accepted.
        const bool xml = name.size() > 4 && name.substr(name.size() - 4) == ".tsx";
        return !Fail(where, xml ? "is an XML tileset; save it as a JSON tileset (.tsj)"
                                : "is not JSON text: " + ParseProblem(e));
    }
    if (!parsed->is_object()) return !Fail(where, "is not a JSON object");
    return ReadTiles(*parsed, where);
}

bool LevelFileReader::ReadTiles(const Json& tileset, const std::string& where) {
    auto tiles = tileset.find("tiles");
    if (tiles == tileset.end()) return !Fail(where, "has no \"tiles\": it must be a collection of images");
    // Files the name made from a tile's image under the tile's id as text. Tiles without an image
    // path are passed over, and for a repeated id `emplace` keeps the first name.
    auto add = [&](std::string id, const Json& tile) {
        auto image = tile.is_object() ? tile.find("image") : tile.end();
        if (tile.is_object() && image != tile.end() && image->is_string())
            level_.names.emplace(std::move(id), LevelVocabulary::TileNameOfImage(image->get<std::string>()));
    };
    // Tiles come either as an object keyed by id or as a list whose entries carry an "id". The
    // list's number is turned into text, so both forms fill `names` with the same keys.
    if (tiles->is_object()) {
        for (auto& [id, tile] : tiles->items())
            add(id, tile);
    } else if (tiles->is_array()) {
        for (const Json& tile : *tiles) {
            auto id = tile.is_object() ? tile.find("id") : tile.end();
            if (id != tile.end() && id->is_number_integer()) add(std::to_string(id->get<int64_t>()), tile);
        }
    } else {
        return !Fail(where, "\"tiles\" must be a list or an object");
    }
    // Entries were skipped silently above, so a tileset that yields no name at all is caught here,
    // before it makes each tile id on the layers unknown.
    if (level_.names.empty()) return !Fail(where, "has no tile images");
    return true;
}

bool LevelFileReader::ReadLayers(const Json& root) {
    auto it = root.find("layers");
    if (it == root.end()) return !Fail(Key("layers"), "is missing");
    if (!it->is_array()) return !Fail(Key("layers"), "must be a list");
    // Entries with another name, or with none, are skipped without a message, so a level may hold
    // extra layers. Only this top list is searched, not layers nested inside an entry.
    for (const Json& layer : *it) {
        auto name = layer.is_object() ? layer.find("name") : layer.end();
        if (name == layer.end() || !name->is_string() || !IsLayerName(name->get<std::string>())) continue;
        if (!ReadLayer(layer, name->get<std::string>())) return false;
    }
    return true;
}

bool LevelFileReader::ReadLayer(const Json& layer, const std::string& name) {
    const std::string where = Layer(name);
    // Counted before the data is checked, so a layer with bad data is not reported as missing
    // later. A second layer of the same name appends to the same list, and the count lets
    // `CheckLayerSizes` explain the wrong length.
    ++layersSeen_[name];
    auto data = layer.find("data");
    if (data == layer.end()) {
        return !Fail(where, layer.contains("chunks") ? "is stored in chunks; make the map a fixed size"
                                                     : "has no \"data\" list");
    }
    if (data->is_string()) return !Fail(where, "has encoded data; save tile layers in the CSV format");
    if (!data->is_array()) return !Fail(where, "\"data\" must be a list of tile ids");
    // A list longer than the board can hold is reported once, not read cell by cell.
    const size_t cells = static_cast<size_t>(level_.row) * static_cast<size_t>(level_.column);
    // While the size is unknown, the largest possible board is the limit.
    const size_t most = sizeKnown_ ? cells : static_cast<size_t>(kMaxSide) * kMaxSide;
    if (data->size() > most) {
        // Keeps `CheckLayerSizes` from reporting the same layer again, since its list stays
        // unfilled.
        sizeReported_[name] = true;
        return !Fail(where, sizeKnown_ ? fmt::format("has {} values; a {} x {} board needs {}", data->size(),
                                                     level_.column, level_.row, cells)
                                       : fmt::format("has {} values; a board has at most {} cells",
                                                     data->size(), most));
    }

    // Shared by the seven layers: `vocabulary` turns a tile name into the layer's own enum, or
    // gives nothing when the name has no meaning there. Each value read adds one entry to `out`,
    // even a bad one when reading goes on, so an index into the list remains the cell number.
    auto read = [&]<typename E>(std::vector<E>& out, std::optional<E> (*vocabulary)(std::string_view)) {
        for (const Json& v : *data) {
            const int cell = static_cast<int>(out.size());
            E value = E::NONE;
            // An id must fit in 32 unsigned bits. The flip bits are then masked off, so 2147483653
            // (0x80000005) means tile 5, turned or mirrored. An id of 0 is an empty cell and keeps
            // NONE.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > UINT32_MAX) {
                if (Fail(where, "value " + Describe(v) + " is not a tile id", cell)) return false;
            } else if (const uint32_t gid = static_cast<uint32_t>(v.get<int64_t>()) & ~kFlipBits; gid != 0) {
                // An id the tileset lacks is an error, while a known tile that does not belong on
                // this layer is only a warning; both leave NONE in the cell.
                if (auto tile = level_.TileName(gid)) {
                    if (auto known = vocabulary(*tile)) {
                        value = *known;
                    } else {
                        Warn(where,
                             fmt::format("tile \"{}\" means nothing on this layer and is read as empty",
                                         *tile),
                             cell);
                    }
                } else if (Fail(where, fmt::format("tile id {} is not in the tileset", v.dump()), cell)) {
                    return false;
                }
            }
            // Must run for failed values too; skipping one would shift the cells after it.
            out.push_back(value);
        }
        return true;
    };
    if (name == "tile_layer") return read(level_.tileLayerData, &LevelVocabulary::Tile);
    if (name == "waffle_layer") return read(level_.waffleLayerData, &LevelVocabulary::Waffle);
    if (name == "item_layer") return read(level_.itemLayerData, &LevelVocabulary::Item);
    if (name == "cage_layer") return read(level_.cageLayerData, &LevelVocabulary::Cage);
    if (name == "grass_layer") return read(level_.grassLayerData, &LevelVocabulary::Grass);
    if (name == "freeze_layer") return read(level_.freezeLayerData, &LevelVocabulary::Freeze);
    // `ReadLayers` passes on only names accepted by `IsLayerName`, so the one left is
    // "fence_layer".
    return read(level_.fenceLayerData, &LevelVocabulary::Fence);
}

// Runs after the layers have been read, because a missing layer or a repeated one shows only then.
bool LevelFileReader::CheckLayerSizes() {
    if (!sizeKnown_) return true;
    const size_t cells = static_cast<size_t>(level_.row) * static_cast<size_t>(level_.column);
    auto size = [&](std::string_view name) -> size_t {
        if (name == "tile_layer") return level_.tileLayerData.size();
        if (name == "waffle_layer") return level_.waffleLayerData.size();
        if (name == "item_layer") return level_.itemLayerData.size();
        if (name == "cage_layer") return level_.cageLayerData.size();
        if (name == "grass_layer") return level_.grassLayerData.size();
        if (name == "freeze_layer") return level_.freezeLayerData.size();
        return level_.fenceLayerData.size();
    };
    auto check = [&](const char* name, bool required) {
        auto seen = layersSeen_.find(name);
        const size_t n = size(name);
        // `layersSeen_` tells a missing layer from one that is present but empty; only a required
        // layer has to be there.
        if (seen == layersSeen_.end()) return required ? !Fail(Layer(name), "is missing") : true;
        if (sizeReported_.count(name)) return true;
        // An optional layer with an empty list counts as not used.
        if (!required && n == 0) return true;
        // Two layers of 81 values on a 9 x 9 board give 162. Naming the repetition says more than
        // the wrong length would.
        if (seen->second > 1 && n != cells)
            return !Fail(Layer(name),
                         fmt::format("appears {} times; a level has one layer of each name", seen->second));
        if (n != cells)
            return !Fail(Layer(name), fmt::format("has {} values; a {} x {} board needs {}", n, level_.column,
                                                  level_.row, cells));
        return true;
    };
    for (const char* name : kRequiredLayers)
        if (!check(name, true)) return false;
    for (const char* name : kOptionalLayers)
        if (!check(name, false)) return false;
    const bool playable =
        std::any_of(level_.tileLayerData.begin(), level_.tileLayerData.end(),
                    [](TILE_TYPE t) { return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE; });
    // Asked only of a layer with the right length; a missing or short one has been reported, and
    // this message would merely repeat its effect.
    if (level_.tileLayerData.size() == cells && !playable)
        return !Fail(Layer("tile_layer"), "has no light or dark tile: nothing could be played");
    return true;
}

// Brings a property to text whether the file holds a string or a number. `out` stays empty when
// the property is absent or of another type, so callers must test it even after a true result.
bool LevelFileReader::Text(const char* name, Need need, std::optional<std::string>& out) {
    out.reset();
    auto it = properties_.find(name);
    if (it == properties_.end()) return need == Need::Required ? !Fail(Property(name), "is missing") : true;
    const Json& v = *it->second;
    if (v.is_string()) {
        out = v.get<std::string>();
    } else if (v.is_number_integer()) {
        out = v.dump();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // A float with a whole value is written without its fraction, so 20.0 becomes "20" and
        // `ParseInt` accepts it. 2.5 stays "2.5" and is refused there. The bound keeps the cast
        // within the integer's range.
        out = std::abs(d) < 1e9 && d == std::floor(d) ? std::to_string(static_cast<int64_t>(d)) : v.dump();
    } else {
        return !Fail(Property(name), fmt::format("must be text or a number, not {}", v.type_name()));
    }
    return true;
}

// Writes `out` only after a full success. An absent or blank optional property, or a bad one when
// reading goes on, leaves the value the field already had.
bool LevelFileReader::Number(const char* name, Need need, int& out) {
    std::optional<std::string> text;
    if (!Text(name, need, text)) return false;
    if (!text) return true;
    if (Trim(*text).empty()) return need == Need::Required ? !Fail(Property(name), "is empty") : true;
    auto v = ParseInt(*text);
    if (!v) return !Fail(Property(name), fmt::format("\"{}\" is not a whole number", *text));
    out = *v;
    return true;
}

bool LevelFileReader::List(const char* name, std::string_view text, std::vector<int>& out, bool skipEmpty) {
    const auto parts = Split(text);
    for (size_t k = 0; k < parts.size(); ++k) {
        // Blank entries may be skipped for markers, whose position means nothing. In a flag list
        // the position is the colour, so there a blank entry is an error.
        if (skipEmpty && Trim(parts[k]).empty()) continue;
        auto v = ParseInt(parts[k]);
        if (!v) {
            // When reading goes on, a bad entry is left out and later values move forward. Callers
            // compare the error count before trusting positions in `out`.
            if (Fail(Property(name), fmt::format("entry {} (\"{}\") is not a whole number", k + 1, parts[k])))
                return false;
            continue;
        }
        out.push_back(*v);
    }
    return true;
}

bool LevelFileReader::Flags(const char* name, std::string_view text, std::vector<int>& out) {
    const size_t before = errors.size();
    if (!List(name, text, out, false)) return false;
    // The count is judged only if each entry was a number; otherwise a dropped entry would bring a
    // second message about the same mistake.
    if (errors.size() == before && out.size() != ItemKind::kColors)
        return !Fail(Property(name), fmt::format("has {} flags; it needs one for each of the {} colours",
                                                 out.size(), ItemKind::kColors));
    return true;
}

bool LevelFileReader::ReadProperties(const Json& root) {
    auto it = root.find("properties");
    if (it == root.end()) return !Fail(Key("properties"), "is missing");
    // Properties come as an object of names and values or as a list of entries with "name" and
    // "value". Both end up as pointers into the document, and a repeated name in the list keeps
    // its first value.
    if (it->is_object()) {
        for (auto& [name, value] : it->items())
            properties_.emplace(name, &value);
    } else if (it->is_array()) {
        for (size_t k = 0; k < it->size(); ++k) {
            const Json& p = (*it)[k];
            auto name = p.is_object() ? p.find("name") : p.end();
            auto value = p.is_object() ? p.find("value") : p.end();
            if (name == p.end() || !name->is_string() || value == p.end()) {
                if (Fail(Key("properties"), fmt::format("entry {} needs a \"name\" and a \"value\"", k + 1)))
                    return false;
                continue;
            }
            properties_.emplace(name->get<std::string>(), &*value);
        }
    } else {
        return !Fail(Key("properties"), "must be an object or a list");
    }
    // Starts only once `properties_` is filled, since each reader looks its values up by name
    // there. The width and height must also be read by now, as they limit the markers.
    return ReadColors() && ReadGingerbread() && ReadTargets() && ReadMarkers();
}

// Walks a flag list and its weights together: weights must cover every flag and be whole numbers
// from 0, even where the flag is off.
template <typename Add>
bool LevelFileReader::Weighted(const std::vector<int>& flags, std::string_view weights,
                               const char* weightName, Add add) {
    const auto parts = Split(weights);
    // Too few weights is an error; those beyond the last flag are ignored.
    if (parts.size() < flags.size())
        return !Fail(Property(weightName),
                     fmt::format("has {} weights for {} flags", parts.size(), flags.size()));
    for (size_t i = 0; i < flags.size(); ++i) {
        auto w = ParseInt(parts[i]);
        if (!w || *w < 0 || *w > kMaxWeight) {
            if (Fail(Property(weightName), fmt::format("entry {} (\"{}\") is not a whole number from 0 to {}",
                                                       i + 1, parts[i], kMaxWeight)))
                return false;
            continue;
        }
        // A flag's position gives the colour, counted from 1. Flags 1,0,1,1,0,0 with weights
        // 10,20,30,40,0,0 call `add` with (1, 10), (3, 30) and (4, 40). A flag other than 1 counts
        // as off.
        if (flags[i] == 1) add(static_cast<int>(i) + 1, *w);
    }
    return true;
}

bool LevelFileReader::ReadColors() {
    std::optional<std::string> flagsText, weightsText;
    std::vector<int> flags;
    if (!Text("cookies", Need::Required, flagsText)) return false;
    // Taken after the flags were fetched and before they are parsed. A changed count below means
    // the flags or the weights failed, so the two are not paired.
    const size_t before = errors.size();
    if (flagsText && !Flags("cookies", *flagsText, flags)) return false;
    if (!Text("cookies_weight", Need::Required, weightsText)) return false;
    if (flagsText && weightsText && errors.size() == before) {
        const size_t beforeWeights = errors.size();
        // Adds to the three lists together, so the same index means the same colour in each of
        // them.
        auto add = [this](int color, int weight) {
            level_.usingCookies.push_back(ItemKind::PlainCookie(color));
            level_.usingColors.push_back(color);
            level_.cookieWeight.push_back(weight);
        };
        if (!Weighted(flags, *weightsText, "cookies_weight", add)) return false;
        // Summed in 64 bits, so that six large weights cannot overflow an int.
        int64_t total = 0;
        for (int w : level_.cookieWeight)
            total += w;
        // With a weight missing because of an error, the sum and the number of colours would be
        // misleading, so these checks wait for a list without errors.
        if (errors.size() == beforeWeights) {
            if (level_.usingCookies.empty()) {
                if (Fail(Property("cookies"),
                         "puts no colour in play; set the flag of at least one colour to 1"))
                    return false;
            } else if (total == 0) {
                if (Fail(Property("cookies_weight"), "gives every colour in play the weight 0")) return false;
            } else if (const auto weighed =
                           std::count_if(level_.cookieWeight.begin(), level_.cookieWeight.end(),
                                         [](int w) { return w > 0; });
                       weighed < 3) {
                // With fewer than three colours the refill keeps lining up: the tool refuses such a
                // level, play cuts its endless cascades short.
                const std::string problem = fmt::format(
                    "puts {} colour{} in play; random pieces keep lining up with fewer than three", weighed,
                    weighed == 1 ? "" : "s");
                if (checkAll_)
                    Fail(Property("cookies"), problem);
                else
                    Warn(Property("cookies"), problem);
            }
        }
    }
    std::optional<std::string> box;
    if (!Text("box_cookies", Need::Optional, box)) return false;
    // Leaving the property out is allowed and adds nothing to `boxUsingCookies`. A blank value is
    // an error here, unlike for the gingerbread lists.
    if (box) {
        std::vector<int> boxFlags;
        if (Trim(*box).empty()) {
            if (Fail(Property("box_cookies"), "is empty; leave it out or give six flags")) return false;
        } else if (!Flags("box_cookies", *box, boxFlags)) {
            return false;
        }
        // The second bound matters when reading goes on after a wrong flag count: `boxFlags` may
        // then hold more than six entries.
        for (size_t i = 0; i < boxFlags.size() && i < ItemKind::kColors; ++i)
            if (boxFlags[i] == 1)
                level_.boxUsingCookies.push_back(ItemKind::PlainCookie(static_cast<int>(i) + 1));
    }
    return true;
}

bool LevelFileReader::ReadGingerbread() {
    std::optional<std::string> flagsText, weightsText;
    if (!Text("gingerbread", Need::Optional, flagsText) ||
        !Text("gingerbread_weight", Need::Optional, weightsText))
        return false;
    // Blank text counts as absent, so a level can keep the properties and leave them empty.
    // Weights without flags are ignored.
    const bool hasFlags = flagsText && !Trim(*flagsText).empty();
    const bool hasWeights = weightsText && !Trim(*weightsText).empty();
    if (hasFlags && !hasWeights) {
        if (Fail(Property("gingerbread_weight"), "is needed with \"gingerbread\"")) return false;
    } else if (hasFlags) {
        std::vector<int> flags;
        const size_t before = errors.size();
        if (!Flags("gingerbread", *flagsText, flags)) return false;
        auto add = [this](int color, int weight) {
            level_.usingGingerbreads.push_back(ItemKind::Gingerbread(color));
            level_.gingerbreadWeight.push_back(weight);
        };
        // As with the cookies, weights are read only if the flags gave no error, since a flag's
        // position decides its colour.
        if (errors.size() == before && !Weighted(flags, *weightsText, "gingerbread_weight", add))
            return false;
    }
    return Number("gingerbread_max_on_board", Need::Optional, level_.maxGingerbread) &&
           Number("max_pest", Need::Optional, level_.maxPest) &&
           Markers("gingerbread_generate_marker", level_.gingerbreadMarkers, level_.column, "column");
}

bool LevelFileReader::ReadTargets() {
    // If "moves" cannot be read, the field keeps its earlier value; the count stops that value
    // from being reported as too small.
    const size_t beforeMoves = errors.size();
    if (!Number("moves", Need::Required, level_.moves)) return false;
    if (errors.size() == beforeMoves && level_.moves < 1 && Fail(Property("moves"), "must be at least 1"))
        return false;
    // The level has numbered fields for its four targets; these tables let one loop fill them by
    // index.
    TARGET_TYPE* types[] = {&level_.target1Type, &level_.target2Type, &level_.target3Type,
                            &level_.target4Type};
    int* amounts[] = {&level_.target1Amount, &level_.target2Amount, &level_.target3Amount,
                      &level_.target4Amount};
    int* colors[] = {&level_.target1Color, &level_.target2Color, &level_.target3Color, &level_.target4Color};
    for (int n = 0; n < 4; ++n) {
        const std::string name = fmt::format("target_{}", n + 1);
        std::optional<std::string> text;
        if (!Text(name.c_str(), Need::Required, text)) return false;
        if (!text) continue;
        const auto parts = Split(*text);
        // A blank target is an unused one and passes without a message. A type alone, such as "3",
        // is dropped with a warning.
        if (parts.size() < 2) {
            if (!Trim(*text).empty()) Warn(Property(name), "has no amount; the target is left out");
            continue;
        }
        // The colour may be left out: "3,20" is type 3, amount 20, colour 0. It is read only when
        // there are exactly three parts.
        std::optional<int> values[3] = {ParseInt(parts[0]), ParseInt(parts[1]),
                                        parts.size() == 3 ? ParseInt(parts[2]) : std::optional<int>(0)};
        const char* what[] = {"type", "amount", "colour"};
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            // Type may be negative here, as `DataToTargetType` decides what it means; amount and
            // colour may not. The third value can fail only when there are three parts, so
            // `parts[k]` exists for the message.
            if (values[k] && (k == 0 || *values[k] >= 0)) continue;
            ok = false;
            if (Fail(Property(name),
                     fmt::format("{} \"{}\" is not a whole number from 0", what[k], parts[k])))
                return false;
        }
        // A target with a bad part is left out whole, so no type is stored without its amount.
        if (!ok) continue;
        *types[n] = LevelLoader::DataToTargetType(*values[0]);
        if (*types[n] == TARGET_TYPE::NONE)
            Warn(Property(name), fmt::format("type {} is not a target and is read as none", *values[0]));
        *amounts[n] = *values[1];
        *colors[n] = *values[2];
    }
    if (!Number("score_1_star", Need::Required, level_.score1Star) ||
        !Number("score_2_star", Need::Required, level_.score2Star) ||
        !Number("score_3_star", Need::Required, level_.score3Star))
        return false;
    // Out of order scores only warn, and equal ones pass. If a score could not be read, the
    // comparison uses the value its field already had.
    if (!(level_.score1Star <= level_.score2Star && level_.score2Star <= level_.score3Star))
        Warn("properties \"score_1_star\" to \"score_3_star\"", "star scores are not in rising order");
    return true;
}

// Reads an optional list of positions counted from 0, each below `limit`; `what` is the word for a
// position in messages. Blank entries are skipped, so blank text gives an empty list.
bool LevelFileReader::Markers(const char* name, std::vector<int>& out, int limit, const char* what) {
    std::optional<std::string> text;
    if (!Text(name, Need::Optional, text)) return false;
    if (!text) return true;
    std::vector<int> values;
    const size_t before = errors.size();
    if (!List(name, *text, values, true)) return false;
    // One entry that is not a number discards the list, but reading goes on, since the error is
    // already recorded.
    if (errors.size() != before) return true;
    for (int v : values) {
        // With the size unknown, `limit` may come from a side that was not read, so the range is
        // left unchecked and the values are kept.
        if (sizeKnown_ && (v < 0 || v >= limit)) {
            if (Fail(Property(name), fmt::format("{} {} is outside the board (0 to {})", what, v, limit - 1)))
                return false;
            continue;
        }
        out.push_back(v);
    }
    return true;
}

bool LevelFileReader::ReadMarkers() {
    // Node markers are cell numbers, so their limit is the whole board: 0 to 80 on a 9 x 9 board.
    // The other two lists hold columns.
    return Markers("collectible_collect_marker", level_.collectibleCollectColumnMarkers, level_.column,
                   "column") &&
           Markers("collectible_collect_node_marker", level_.collectibleCollectNodeMarkers,
                   level_.row * level_.column, "cell") &&
           Markers("collectible_generate_marker", level_.collectibleGenerateMarkers, level_.column,
                   "column") &&
           Number("collectible_max_on_board", Need::Optional, level_.collectibleMaxOnBoard) &&
           Number("marshmallow_more_than_target", Need::Optional, level_.marshmallowMoreThanTarget);
}

// Looks for three or more neighbouring pieces of one colour that the level itself puts in a row or
// column. It comes last and its result is not used by `Read`; what counts is the error it records.
bool LevelFileReader::CheckFixedLines() {
    const size_t cells = static_cast<size_t>(level_.row) * static_cast<size_t>(level_.column);
    // Both lists must cover the board, because the lookups below index them by cell without
    // further checks.
    if (!sizeKnown_ || level_.tileLayerData.size() != cells || level_.itemLayerData.size() != cells)
        return true;
    // An absent or incomplete freeze layer is taken as no freeze, which also keeps its index in
    // range.
    const bool hasFreeze = level_.freezeLayerData.size() == cells;
    // Colour of a piece that is fixed in the level and takes part in lines; 0 for anything else.
    auto fixedColor = [&](int i, int j) {
        const size_t k = static_cast<size_t>(j + i * level_.column);
        const TILE_TYPE tile = level_.tileLayerData[k];
        if (tile != TILE_TYPE::LIGHT_TILE && tile != TILE_TYPE::DARD_TILE) return 0;
        if (hasFreeze && level_.freezeLayerData[k] != FREEZE_TYPE::NONE) return 0;
        const ITEM_TYPE t = level_.itemLayerData[k];
        // Breakers and gingerbread line up with plain cookies of their colour: kinds 7, 9 and 30
        // give (7 + 1) / 4, (9 + 1) / 4 and 30 - 28, each 2. Cages are not looked at, since a
        // caged piece still matches.
        return ItemKind::IsColoredCookie(t) || ItemKind::IsGingerbread(t) ? ItemKind::ColorOf(t) : 0;
    };
    // Names the cells of a run that starts at row `i`, column `j` and moves by `di`, `dj`. With 9
    // columns, a run of three down from row 2, column 4 reads "22, 31 and 40". The error is placed
    // at the first cell, and the result is that of `Fail`: true to stop.
    auto report = [&](int i, int j, int di, int dj, int length, int color) {
        std::string list;
        for (int n = 0; n < length; ++n) {
            if (n) list += n + 1 == length ? " and " : ", ";
            list += std::to_string((j + n * dj) + (i + n * di) * level_.column);
        }
        return Fail(
            Layer("item_layer"),
            fmt::format("the fixed {} pieces of cells {} already make a line; make one of them random_item",
                        PrefabPath::ColorWord(color), list),
            j + i * level_.column);
    };
    for (int i = 0; i < level_.row; ++i) {
        for (int j = 0; j < level_.column; ++j) {
            const int c = fixedColor(i, j);
            if (c == 0) continue;
            // Only from the start of a run, so a line of four is one problem.
            if (j == 0 || fixedColor(i, j - 1) != c) {
                // Counts to the right from the first piece, which is already one, and stops at the
                // edge or at another colour. Two alike are no line yet.
                int n = 1;
                while (j + n < level_.column && fixedColor(i, j + n) == c)
                    ++n;
                if (n >= 3 && report(i, j, 0, 1, n, c)) return false;
            }
            // The same search downwards. A piece can start a run both ways, so a corner of two
            // lines is reported twice, once for each direction.
            if (i == 0 || fixedColor(i - 1, j) != c) {
                int n = 1;
                while (i + n < level_.row && fixedColor(i + n, j) == c)
                    ++n;
                if (n >= 3 && report(i, j, 1, 0, n, c)) return false;
            }
        }
    }
    return true;
}

} // namespace cw
