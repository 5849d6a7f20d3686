/*
 * Turns an atlas's JSON text into a lookup from sprite name to resource path. Load reads the
 * resource and hands its text to Parse, which fills two parallel lists and then has BuildDics pair
 * them by index; GetSprite reads only the resulting map. Both loaders hand out a pointer to const,
 * so holders cannot change the lists and leave the map behind.
 */
#include "ui/Atlas.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/resources/Resources.hpp"

namespace cw {

std::shared_ptr<const Atlas> Atlas::Load(std::string_view path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return nullptr;
    return Parse(*text, path);
}

std::shared_ptr<const Atlas> Atlas::Parse(std::string_view text, std::string_view where) {
    const std::optional<JObject> data = JToken::OptParse(text).GetObject();
    if (!data) {
        Log::Error("[Atlas] \"{}\" is not an atlas", where);
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    atlas->SpriteAtlas = (*data)["spriteAtlas"].OptString();
    for (const JToken& sprite : (*data)["sprites"].OptArray(JArray())) {
        std::optional<std::string> path = sprite.GetString();
        // A path that resolves to no file becomes an empty entry instead of being dropped, so the
        // later sprites keep the index that pairs them with their names.
        if (path && !Resources::Find(*path, {".svg", ".png", ""})) path.reset();
        atlas->Sprites.push_back(std::move(path));
    }
    for (const JToken& name : (*data)["spriteNames"].OptArray(JArray()))
        atlas->SpriteNames.push_back(name.OptString());
    atlas->BuildDics();
    return atlas;
}

void Atlas::BuildDics() {
    Dics.clear();
    // Stops at the end of the shorter list: three sprites with two names give at most two entries.
    for (size_t i = 0; i < Sprites.size() && i < SpriteNames.size(); ++i) {
        if (!Sprites[i]) {
            Log::Error("null sprite for {}", SpriteNames[i]);
            continue;
        }
        Dics.try_emplace(SpriteNames[i], *Sprites[i]); // the first of a repeated name wins
    }
}

std::optional<std::string> Atlas::GetSprite(std::string_view name) const {
    auto it = Dics.find(name);
    if (it == Dics.end()) return std::nullopt;
    return it->second;
}

} // namespace cw
