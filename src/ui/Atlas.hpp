#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// A named collection of sprites, as a JSON resource:
//   {"spriteAtlas": "Loading", "sprites": ["Sprites/Loading/tip1", ...], "spriteNames": ["loading_tips_1",
//   ...]}
// Sprites are resource paths; names and sprites pair up by index.
class Atlas {
public:
    std::string SpriteAtlas;
    std::vector<std::optional<std::string>> Sprites; // nothing: an entry whose sprite is missing
    std::vector<std::string> SpriteNames;
    std::map<std::string, std::string, std::less<>> Dics;

    // Nothing when the resource is missing or not an object; missing sprites are logged and skipped.
    static std::shared_ptr<const Atlas> Load(std::string_view path);
    static std::shared_ptr<const Atlas> Parse(std::string_view text, std::string_view where);

    // The sprite's resource path; nothing when the atlas has no such sprite.
    std::optional<std::string> GetSprite(std::string_view name) const;

private:
    void BuildDics();
};

} // namespace cw
