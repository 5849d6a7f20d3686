/*
 * Hands out window instances by template path and takes them back for reuse. One list per template
 * holds the handles in use and those waiting, while a second map leads from an instance's address
 * back to its list. Spawn fills both and Despawn undoes it, so an object that did not come from
 * Spawn is left alone. Handles rather than plain pointers show when an object was destroyed behind
 * the pool's back.
 */
#include "ui/UIPool.hpp"

#include "ui/UIBehaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Templates.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(UIPool);

namespace {

// For the error text in Spawn: the template's own "name" when it has one, else the last part of
// the path, so "ui/Shop" gives "Shop".
std::string TemplateName(std::string_view prefab) {
    if (const auto* tree = Templates::Load(prefab);
        tree && tree->contains("name") && (*tree)["name"].is_string())
        return (*tree)["name"].get<std::string>();
    const size_t slash = prefab.rfind('/');
    return std::string(slash == std::string_view::npos ? prefab : prefab.substr(slash + 1));
}

} // namespace

void UIPool::Awake() {
    _prefabToList.clear();
    _insToList.clear();
}

GameObject* UIPool::Spawn(std::string_view prefab) {
    auto found = _prefabToList.find(prefab);
    if (found == _prefabToList.end()) {
        auto list = std::make_shared<UIPoolObjList>();
        list->prefab = std::string(prefab);
        found = _prefabToList.emplace(std::string(prefab), std::move(list)).first;
    }
    std::shared_ptr<UIPoolObjList> list = found->second;
    GameObject* instance = nullptr;
    // Takes the longest-waiting instance first. Each dead handle met on the way is logged and
    // dropped, and the loop ends at a live one or an empty list.
    while (!list->_despawned.empty()) {
        Handle<GameObject> next = list->_despawned.front();
        list->_despawned.erase(list->_despawned.begin());
        if (next && !next->IsDestroyed()) {
            instance = next.Get();
            break;
        }
        Log::Error("生成物体:{}时出错，回收池中的一个实例为空，你是否手动的销毁了该物体",
                   TemplateName(prefab));
    }
    if (!instance) instance = Templates::Instantiate(prefab, gameObject());
    if (!instance) return nullptr;
    list->_spawned.emplace_back(instance);
    // Assignment replaces a stale record left by a destroyed object that had the same address.
    _insToList[instance] = Owned{Handle<GameObject>(instance), list};
    instance->SetActive(true);
    for (IUIPoolBehaviour* b : instance->GetComponentsInChildren<IUIPoolBehaviour>(true))
        b->OnUISpawned();
    return instance;
}

void UIPool::Despawn(GameObject* instance, bool destroy) {
    if (!instance) return;
    auto found = _insToList.find(instance);
    if (found == _insToList.end()) return;
    // The address matches but the handle does not: the recorded object is gone and another one now
    // lives there, so only the record is dropped.
    if (found->second.instance != instance) {
        _insToList.erase(found);
        return;
    }
    std::shared_ptr<UIPoolObjList> list = found->second.list;
    std::erase_if(list->_spawned, [instance](const Handle<GameObject>& h) { return h == instance || !h; });
    if (!destroy) list->_despawned.emplace_back(instance);
    // The record goes before the callbacks, so a nested Despawn of the same instance from
    // OnUIDespawn returns early.
    _insToList.erase(found);
    Handle<GameObject> alive(instance);
    for (IUIPoolBehaviour* b : instance->GetComponentsInChildren<IUIPoolBehaviour>(true))
        b->OnUIDespawn();
    // A callback may have destroyed the instance.
    if (!alive) return;
    if (destroy) {
        instance->GetWorld().Destroy(instance);
    } else {
        instance->SetActive(false);
        instance->SetParent(gameObject(), false);
    }
}

void UIPool::Clean(bool destroy) {
    if (destroy) {
        for (auto& [prefab, list] : _prefabToList) {
            for (auto& h : list->_spawned)
                if (h) h->GetWorld().Destroy(h.Get());
            for (auto& h : list->_despawned)
                if (h) h->GetWorld().Destroy(h.Get());
        }
    }
    for (auto& [prefab, list] : _prefabToList) {
        list->_spawned.clear();
        list->_despawned.clear();
    }
    _prefabToList.clear();
    _insToList.clear();
}

const UIPoolObjList* UIPool::ListOf(std::string_view prefab) const {
    auto found = _prefabToList.find(prefab);
    return found == _prefabToList.end() ? nullptr : found->second.get();
}

} // namespace cw
