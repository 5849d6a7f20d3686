#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/CastCache.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace cw {

class Component;
class World;

// A node of the scene tree: name, active flag, ordered children, a 2D transform (z kept for depth),
// a render layer and order, and the components it owns.
class GameObject {
public:
    std::string name;
    // Sorting for what this object draws: layer name ("Default", "Effect", "On Top UI", ...) and order.
    std::string renderLayer = "Default";
    int renderOrder = 0;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an object under `parent` (or as a root of the current world), active, at the origin.
    static GameObject* Create(std::string_view name, GameObject* parent = nullptr);

    // --- hierarchy
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Moves this object under `parent` (nullptr: a root). With worldPositionStays the world
    // position, scale and rotation are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // Finds a descendant by a path of child names ("Panel/Title"); inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Path of names from the root, "Root/Panel/Title".
    std::string Path() const;

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- transform (degrees for rotation, around z)
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- components
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t) out.push_back(t);
        return out;
    }
    // `component` as a T, or null: dynamic_cast's answer, asked once per component class and
    // remembered as the pointer's shift. Every frame looks components up by type; dynamic_cast's walk
    // of the class tree (with its name comparisons) was a good part of a headless frame's cost.
    template <typename T, typename C> static T* As(C* component) {
        if (!component) return nullptr;
        const std::type_info* to = &typeid(T);
        const std::type_info* from = &typeid(*component);
        const auto address = reinterpret_cast<std::intptr_t>(component);
        if (const CastCache::Answer a = CastCache::Find(to, from); a.known)
            return a.shift == CastCache::kNot ? nullptr : reinterpret_cast<T*>(address + a.shift);
        T* cast = dynamic_cast<T*>(component);
        CastCache::Remember(to, from,
                            cast ? reinterpret_cast<std::intptr_t>(cast) - address : CastCache::kNot);
        return cast;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- lifetime
    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;
    std::weak_ptr<char> LifeToken() const { return life_.Token(); }
    World& GetWorld() const { return *world_; }

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string_view name);

    void Attach(std::unique_ptr<Component> component);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;     // waiting for the end-of-frame flush or gone
    Lifetime life_;
};

} // namespace cw
