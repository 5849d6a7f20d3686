/*
 * Turns a level number or a level's text into the definition the board reads, and answers lookups
 * on it. LoadLevel finds the text in a bundle and hands it to LoadLevelText, which empties the old
 * lists, lets a LevelFileReader fill the fields and keeps the reader's errors and warnings. Layer
 * values become kinds through the tile names read with the level, so those lookups depend on the
 * last load. The random choices draw from the colour lists and weights of that same load.
 */
#include "board/LevelLoader.hpp"

#include "board/ItemKind.hpp"
#include "board/LevelAsset.hpp"
#include "board/LevelFileReader.hpp"
#include "board/LevelVocabulary.hpp"
#include "board/PrefabPath.hpp"
#include "progress/GameData.hpp"
#include "progress/LevelChoice.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>
#include <cstdint>

namespace cw {

CW_REGISTER_COMPONENT(LevelLoader);

int LevelLoader::PlayerOpenedLevel() {
    GameData* data = GameData::Ins();
    return data ? data->GetOpendedLevel() : 1;
}

void LevelLoader::Awake() {
    PersistentSingleton<LevelLoader>::Awake();
    // A second instance leaves here, so only the one Ins() returns answers LevelChoice; connecting
    // both would load a chosen level twice.
    if (Ins() != this) return;
    currentAnswer_ = LevelChoice::current.Connect([this] { return level; });
    chosenListener_ = LevelChoice::chosen.Connect([this](int chosen) {
        level = chosen;
        LoadLevel(false);
    });
}

void LevelLoader::Start() {
    // Sets the number only and loads nothing; a debug load or a later choice replaces it.
    level = PlayerOpenedLevel();
}

void LevelLoader::LoadLevel(bool debug) {
    if (debug) level = kDebugLevel;
    const int bundle = LevelAsset::BundleOf(level);
    std::optional<LevelAsset> asset = LevelAsset::Load(bundle);
    // A missing bundle and a bundle without the level both end as no text; asset is tested again
    // below to tell them apart in the message.
    std::optional<std::string> text = asset ? asset->GetLevelAsset(level) : std::nullopt;
    if (!text) {
        Log::Error("Can not load level data");
        // The previous definition stays, but it is not this level's: nothing may start it.
        LevelError missing;
        missing.file = PrefabPath::LevelBundle(bundle) + "/" + std::to_string(level);
        missing.message = asset ? "the bundle holds no such level" : "there is no such level bundle";
        // The single entry replaces the old list and makes IsPlayable false, even when the earlier
        // level loaded without a problem.
        errors_ = {missing};
        return;
    }
    const LevelAsset& found = *asset;
    LoadLevelText(*text, found.LevelPath(level),
                  [&found](std::string_view relative) { return found.ReadBeside(relative); });
}

void LevelLoader::Clear() {
    tileLayerData.clear();
    grassLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    freezeLayerData.clear();
    cageLayerData.clear();
    fenceLayerData.clear();
    names.clear();
    usingCookies.clear();
    boxUsingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    usingGingerbreads.clear();
    gingerbreadWeight.clear();
    gingerbreadMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    maxGingerbread = 0;
    maxPest = 0;
    target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
    target1Amount = target2Amount = target3Amount = target4Amount = 0;
    target1Color = target2Color = target3Color = target4Color = 0;
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

bool LevelLoader::LoadLevelText(std::string_view text, std::string_view file, const BesideReader& beside,
                                Mode mode) {
    // Reading may stop early and leave fields untouched, so the old lists and the old tile id
    // offset must go first or they would mix with the new level.
    Clear();
    firstGid_ = 1;
    file_ = std::string(file);
    LevelFileReader reader(*this, file_, beside, mode == Mode::CheckAll);
    reader.Read(text);
    errors_ = std::move(reader.errors);
    warnings_ = std::move(reader.warnings);
    // Set even when there are errors, since IsPlayable asks for both. Before the first load
    // errors_ is empty too, and only this flag keeps the blank definition from counting as
    // playable.
    loaded_ = true;
    if (mode == Mode::Play && !errors_.empty()) Log::Error("[LevelLoader] {}", errors_.front().Text());
    return errors_.empty();
}

std::optional<std::string> LevelLoader::TileName(int64_t key) const {
    if (key <= 0) return std::nullopt;
    // Names are keyed by local id as text: with firstGid_ 1, a layer value of 5 looks up "4".
    auto it = names.find(std::to_string(key - firstGid_));
    if (it == names.end()) return std::nullopt;
    return it->second;
}

namespace {

// Both an unknown id and a name missing from the layer's vocabulary give NONE, so one tile can
// mean something on one layer and nothing on another.
template <typename E>
E ByName(const std::optional<std::string>& name, std::optional<E> (*vocabulary)(std::string_view)) {
    if (!name) return E::NONE;
    return vocabulary(*name).value_or(E::NONE);
}

} // namespace

TILE_TYPE LevelLoader::DataToTileType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Tile);
}
WAFFLE_TYPE LevelLoader::DataToWaffleType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Waffle);
}
ITEM_TYPE LevelLoader::DataToItemType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Item);
}
CAGE_TYPE LevelLoader::DataToCageType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Cage);
}
Grass_TYPE LevelLoader::DataToGrassType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Grass);
}
FREEZE_TYPE LevelLoader::DataToFreezeType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Freeze);
}
FENCE_TYPE LevelLoader::DataToFenceType(int64_t key) const {
    return ByName(TileName(key), &LevelVocabulary::Fence);
}

TARGET_TYPE LevelLoader::DataToTargetType(int data) {
    // The range test comes before the cast, so 0 or 16 gives NONE and not an enum value without a
    // meaning.
    return data >= 1 && data <= 15 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

namespace {

// One draw over the kinds, each repeated by its weight: the same as drawing an index into the list
// that holds every kind `weight` times, without building it.
ITEM_TYPE Weighted(const std::vector<ITEM_TYPE>& kinds, const std::vector<int>& weights,
                   bool (*allowed)(ITEM_TYPE)) {
    // Each weight is bounded as the level file's are, so the sum fits the draw's range.
    auto weightOf = [&](size_t i) {
        // A kind that is not allowed weighs 0 and a negative weight counts as 0, so neither can be
        // picked or shrink the total.
        return allowed(kinds[i]) ? std::clamp(weights[i], 0, LevelFileReader::kMaxWeight) : 0;
    };
    int64_t total = 0;
    for (size_t i = 0; i < kinds.size() && i < weights.size(); ++i)
        total += weightOf(i);
    // With nothing to draw there is no valid range. The upper test guards the cast to int below.
    if (total == 0 || total > INT32_MAX) return ITEM_TYPE::NONE;
    int pick = Random::Range(0, static_cast<int>(total));
    // Walks the kinds, taking each weight off the pick until it falls inside one. With weights 2,
    // 0, 3 the total is 5: picks 0 and 1 give the first kind, 2 to 4 the third.
    for (size_t i = 0; i < kinds.size() && i < weights.size(); ++i) {
        const int w = weightOf(i);
        if (w == 0) continue;
        if (pick < w) return kinds[i];
        pick -= w;
    }
    return ITEM_TYPE::NONE;
}

} // namespace

ITEM_TYPE LevelLoader::RandomCookie() const {
    const ITEM_TYPE t = Weighted(usingCookies, cookieWeight, &ItemKind::IsCookie);
    if (t == ITEM_TYPE::NONE)
        Log::Error("[LevelLoader] level {} has no colour in play: no random cookie", level);
    return t;
}

int LevelLoader::RandomColor() const {
    const ITEM_TYPE t = RandomCookie();
    // ColorOf is asked only about a real cookie; when no colour is in play the result is 0.
    return ItemKind::IsCookie(t) ? ItemKind::ColorOf(t) : 0;
}

ITEM_TYPE LevelLoader::RandomGingerbread() const {
    const ITEM_TYPE t = Weighted(usingGingerbreads, gingerbreadWeight, &ItemKind::IsGingerbread);
    if (t == ITEM_TYPE::NONE) Log::Error("[LevelLoader] level {} has no gingerbread colour in play", level);
    return t;
}

} // namespace cw
