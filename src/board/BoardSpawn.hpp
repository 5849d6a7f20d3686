#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/Templates.hpp"

#include <string_view>

namespace cw {

// Creates a board template under `parent` with its object name and local position and returns its
// component T, which every board template carries at its root (added, and the fault logged, when one
// does not). nullptr when there is no such template.
template <typename T>
T* SpawnBoardObject(std::string_view path, GameObject* parent, std::string_view name, Vector3 localPosition) {
    GameObject* object = Templates::Instantiate(path, parent);
    if (!object) return nullptr;
    object->name = std::string(name);
    object->SetLocalPosition(localPosition);
    T* component = object->GetComponent<T>();
    if (!component) {
        Log::Error("[Board] template \"{}\" lacks the component of its kind", path);
        component = object->AddComponent<T>();
    }
    return component;
}

} // namespace cw
