#pragma once

#include "engine/scene/GameObject.hpp"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace cw {

// Object trees described in JSON ("prefabs"): names, transforms, components by type name with
// their fields, children, and nested templates. Awake runs once the whole tree is built and bound.
//
//   { "name": "Tip", "position": [0, 1], "scale": 1.2, "rotation": 0, "active": true,
//     "layer": "On Top UI", "order": 3,
//     "components": [ { "type": "CommonTip", "content": "Panel/Text" } ],
//     "children": [ { "name": "Panel", "children": [...] },
//                   { "template": "Prefabs/Star", "name": "Star1", "position": [1, 0] } ] }
//
// References are paths from the template's root ("" is the root itself).
class Templates {
public:
    // Creates the template at a resource path under `parent`; nullptr (and a logged error) when it is
    // missing or malformed.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static GameObject* Instantiate(const nlohmann::ordered_json& tree, GameObject* parent, std::string_view where);
    // Creates a scene's root objects together, so references may cross from one root to another.
    static std::vector<GameObject*> InstantiateScene(const nlohmann::ordered_json& objects, std::string_view where);
    // Parsed template, cached; nullptr when missing or malformed.
    static const nlohmann::ordered_json* Load(std::string_view path);
    static void ClearCache();
};

} // namespace cw
