#pragma once

#include "ui/FontAsset.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class Atlas;
class GameObject;

// Language-aware resource loading: the current language's folder, then the English folder, then the
// plain path. The results are resource paths (or what they hold), so every engine loader can take them.
class LResources {
public:
    // What a resource path names: data and text files, templates, or sprite images.
    enum class Kind { Data, Template, Sprite };

    // The resource path that answers `path`; nothing when no candidate exists.
    static std::optional<std::string> Resolve(std::string_view path, Kind kind = Kind::Data);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> TemplatePath(std::string_view path);
    // The template created under `parent`; nullptr when there is none.
    static GameObject* Instantiate(std::string_view path, GameObject* parent);
    static std::optional<std::string> SpritePath(std::string_view path);
    static std::optional<FontAsset> LoadFont(std::string_view path);
    static std::shared_ptr<const Atlas> LoadAtlas(std::string_view path);

    // Tries the language's folder, then the plain path (no English step), and hands the result on
    // with the next frame's timers (at once when no game runs).
    static void LoadAsync(std::string_view path, std::function<void(std::optional<std::string>)> onDone,
                          Kind kind = Kind::Data);
};

} // namespace cw
