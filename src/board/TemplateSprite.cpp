/*
 * Walks a template's JSON tree and returns the first non-empty sprite name it meets. Of loads the
 * tree and hands it to Find, which looks into a nested template first, then the node's own
 * components, then its children in order. An empty string means "nothing here", which sends the
 * search on to the next place.
 */
#include "board/TemplateSprite.hpp"

#include "engine/templates/Templates.hpp"

namespace cw {

namespace {

std::string Find(const nlohmann::ordered_json& tree, int depth) {
    // Nested templates can refer to each other; a loop must not run away.
    if (depth > 8 || !tree.is_object()) return {};
    if (auto t = tree.find("template"); t != tree.end() && t->is_string()) {
        if (const nlohmann::ordered_json* nested = Templates::Load(t->get<std::string>())) {
            std::string s = Find(*nested, depth + 1);
            if (!s.empty()) return s;
        }
    }
    if (auto comps = tree.find("components"); comps != tree.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "SpriteRenderer") continue;
            auto s = c.find("sprite");
            if (s != c.end() && s->is_string() && !s->get<std::string>().empty())
                return s->get<std::string>();
        }
    }
    if (auto children = tree.find("children"); children != tree.end() && children->is_array()) {
        // Children add to the depth just as nested templates do, so nodes more than eight levels
        // below the root are not searched.
        for (const auto& child : *children) {
            std::string s = Find(child, depth + 1);
            if (!s.empty()) return s;
        }
    }
    return {};
}

} // namespace

std::string TemplateSprite::Of(std::string_view templatePath) {
    const nlohmann::ordered_json* tree = Templates::Load(templatePath);
    return tree ? Find(*tree, 0) : std::string();
}

} // namespace cw
