/*
 * Maps a resource path to its first existing variant. Resolve builds the candidates and First
 * tests them in order through Exists; the synchronous methods all rely on it, and those that
 * return contents pass the found path on to a loader. LoadAsync builds its own shorter list and
 * delivers a path, not contents.
 */
#include "ui/LResources.hpp"

#include "ui/Atlas.hpp"
#include "ui/Localization.hpp"

#include "engine/app/App.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/sequence/Scheduler.hpp"
#include "engine/templates/Templates.hpp"

#include <vector>

namespace cw {
namespace {

// Each kind is probed with its own suffixes, so a sprite path without an extension exists when its
// .svg or .png does.
bool Exists(const std::string& path, LResources::Kind kind) {
    switch (kind) {
    case LResources::Kind::Template:
        return Resources::Find(path, {"", ".json"}).has_value();
    case LResources::Kind::Sprite:
        return Resources::Find(path, {".svg", ".png", ""}).has_value();
    default:
        return Resources::Find(path).has_value();
    }
}

std::optional<std::string> First(const std::vector<std::string>& candidates, LResources::Kind kind) {
    // The candidate is returned as it was built, without the suffix that matched.
    for (const std::string& candidate : candidates)
        if (Exists(candidate, kind)) return candidate;
    return std::nullopt;
}

} // namespace

std::optional<std::string> LResources::Resolve(std::string_view path, Kind kind) {
    // With fr set, "a/b" is tried as "fr/a/b", "en/a/b" and "a/b". While the language is unkonwn
    // its prefix is empty, so the plain path comes first and wins over the English folder.
    return First({Localization::ConvertAssetPath(path),
                  std::string(Localization::PathOf(LanguageEnum::en)) + std::string(path), std::string(path)},
                 kind);
}

std::optional<std::string> LResources::LoadText(std::string_view path) {
    std::optional<std::string> found = Resolve(path);
    return found ? Resources::LoadText(*found) : std::nullopt;
}

std::optional<std::string> LResources::TemplatePath(std::string_view path) {
    return Resolve(path, Kind::Template);
}

GameObject* LResources::Instantiate(std::string_view path, GameObject* parent) {
    std::optional<std::string> found = TemplatePath(path);
    return found ? Templates::Instantiate(*found, parent) : nullptr;
}

std::optional<std::string> LResources::SpritePath(std::string_view path) {
    return Resolve(path, Kind::Sprite);
}

std::optional<FontAsset> LResources::LoadFont(std::string_view path) {
    // The Template kind also accepts a path given without its .json, which the default kind does
    // not add.
    std::optional<std::string> found = Resolve(path, Kind::Template);
    if (!found) return std::nullopt;
    std::optional<std::string> text = Resources::LoadText(*found);
    return text ? FontAsset::Parse(*text, *found) : std::nullopt;
}

std::shared_ptr<const Atlas> LResources::LoadAtlas(std::string_view path) {
    std::optional<std::string> found = Resolve(path, Kind::Template);
    return found ? Atlas::Load(*found) : nullptr;
}

void LResources::LoadAsync(std::string_view path, std::function<void(std::optional<std::string>)> onDone,
                           Kind kind) {
    // Resolved now and not when the timer fires, so a language change in between does not alter
    // the result.
    std::optional<std::string> found = First({Localization::ConvertAssetPath(path), std::string(path)}, kind);
    App* app = App::Current();
    if (!app) {
        if (onDone) onDone(std::move(found));
        return;
    }
    app->Timers().After(0, [onDone = std::move(onDone), found = std::move(found)] {
        if (onDone) onDone(found);
    });
}

} // namespace cw
