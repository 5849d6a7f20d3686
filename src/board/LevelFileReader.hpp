#pragma once

#include "board/LevelError.hpp"
#include "board/LevelLoader.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Reads one level file into a LevelLoader: the map editor's layout, in both the older object forms
// (tiles and properties as objects) and the array forms current editors write, with an external
// tileset read beside the level and flip bits masked off global tile ids. Problems become
// LevelErrors; in play mode reading stops at the first, leaving what was read before it.
class LevelFileReader {
public:
    static constexpr int kMaxSide = 30;
    // Bounds on what a level file may cost to read: a shipped level is a few kilobytes, six levels deep.
    static constexpr size_t kMaxTextBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;
    // Colour weights are relative; the bound keeps any sum of them far from overflow.
    static constexpr int kMaxWeight = 1000000;

    LevelFileReader(LevelLoader& level, std::string file, const LevelLoader::BesideReader& beside,
                    bool checkAll)
        : level_(level), file_(std::move(file)), beside_(beside), checkAll_(checkAll) {}

    void Read(std::string_view text);

    std::vector<LevelError> errors;
    std::vector<LevelError> warnings;

private:
    using Json = nlohmann::json;
    enum class Need { Required, Optional };

    // Records a problem; true when reading must stop there.
    bool Fail(std::string where, std::string message, int cell = -1);
    void Warn(std::string where, std::string message, int cell = -1);
    LevelError Make(std::string where, std::string message, int cell) const;

    bool ReadSize(const Json& root);
    bool ReadTileset(const Json& root);
    bool ReadTiles(const Json& tileset, const std::string& where);
    bool ReadLayers(const Json& root);
    bool ReadLayer(const Json& layer, const std::string& name);
    bool CheckLayerSizes();
    bool ReadProperties(const Json& root);
    bool ReadColors();
    bool ReadGingerbread();
    bool ReadTargets();
    bool ReadMarkers();
    bool CheckFixedLines();

    // The text of a property: nothing when absent (an error when required) or not text.
    bool Text(const char* name, Need need, std::optional<std::string>& out);
    // A whole number property; `out` keeps its value when the property is absent or empty.
    bool Number(const char* name, Need need, int& out);
    bool List(const char* name, std::string_view text, std::vector<int>& out, bool skipEmpty);
    bool Flags(const char* name, std::string_view text, std::vector<int>& out);
    bool Markers(const char* name, std::vector<int>& out, int limit, const char* what);
    template <typename Add>
    bool Weighted(const std::vector<int>& flags, std::string_view weights, const char* weightName, Add add);

    LevelLoader& level_;
    std::string file_;
    const LevelLoader::BesideReader& beside_;
    bool checkAll_;
    std::map<std::string, const Json*, std::less<>> properties_;
    std::map<std::string, int, std::less<>> layersSeen_;
    // Layers whose length was reported while reading them: the later size check says nothing more.
    std::map<std::string, bool, std::less<>> sizeReported_;
    bool sizeKnown_ = false;
};

} // namespace cw
