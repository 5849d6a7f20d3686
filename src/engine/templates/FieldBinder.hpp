#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace cw {

// Fills a component's fields from its entry in a template. Each component type lists its fields
// once, in its Bind function: `b.Field("moves", moves); b.Ref("label", label);`.
// Numbers, bools, strings, vectors ([x, y(, z)]), colours ([r, g, b(, a)] or "#rrggbb(aa)"),
// enums (as numbers), lists of those, and references to objects of the same tree by path.
// A reference to a resource is its path, a string field.
class FieldBinder {
public:
    using Resolver = GameObject* (*)(const void* context, std::string_view path);
    // Where the fields come from, for error messages: asked only when there is one to give.
    using Describe = std::string (*)(const void* context);

    FieldBinder(const nlohmann::ordered_json& fields, std::string where, Resolver resolve, const void* context)
        : fields_(fields), where_(std::move(where)), resolve_(resolve), context_(context) {}
    FieldBinder(const nlohmann::ordered_json& fields, Describe describe, Resolver resolve, const void* context)
        : fields_(fields), describe_(describe), resolve_(resolve), context_(context) {}

    void Field(const char* name, bool& value);
    void Field(const char* name, int& value);
    void Field(const char* name, int64_t& value);
    void Field(const char* name, float& value);
    void Field(const char* name, double& value);
    void Field(const char* name, std::string& value);
    void Field(const char* name, Vector2& value);
    void Field(const char* name, Vector3& value);
    void Field(const char* name, Color& value);
    template <typename E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }
    template <typename T> void Field(const char* name, std::vector<T>& values) {
        const nlohmann::ordered_json* list = Get(name);
        if (!list) return;
        if (!list->is_array()) return TypeError(name, "a list");
        values.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::ordered_json wrapped = ItemFields((*list)[i]);
            FieldBinder item = Nested(wrapped);
            T v{};
            item.Field("v", v);
            values.push_back(std::move(v));
        }
    }

    // Reference by path inside the tree ("" or "." is the root). For a component type, the first
    // component of that type on the object.
    template <typename T> void Ref(const char* name, Handle<T>& target) {
        const nlohmann::ordered_json* v = Get(name);
        if (!v) return;
        if (v->is_null()) {
            target.Reset();
            return;
        }
        if (!v->is_string()) return TypeError(name, "a path");
        target = Resolve<T>(name, v->get<std::string>());
    }
    template <typename T> void Ref(const char* name, std::vector<Handle<T>>& targets) {
        const nlohmann::ordered_json* list = Get(name);
        if (!list) return;
        if (!list->is_array()) return TypeError(name, "a list of paths");
        targets.clear();
        for (const auto& item : *list) targets.push_back(item.is_string() ? Resolve<T>(name, item.get<std::string>())
                                                                          : Handle<T>());
    }

    bool Has(const char* name) const { return Get(name) != nullptr; }
    const nlohmann::ordered_json& Raw() const { return fields_; }

private:
    const nlohmann::ordered_json* Get(const char* name) const;
    void TypeError(const char* name, const char* expected) const;
    void MissingRef(const char* name, const std::string& path, const char* what) const;
    static nlohmann::ordered_json ItemFields(const nlohmann::ordered_json& item) { return {{"v", item}}; }
    FieldBinder Nested(const nlohmann::ordered_json& fields) const {
        FieldBinder nested(fields, where_, resolve_, context_);
        nested.describe_ = describe_;
        return nested;
    }
    const std::string& Where() const;

    template <typename T> Handle<T> Resolve(const char* name, const std::string& path) {
        GameObject* object = resolve_(context_, path);
        if (!object) {
            MissingRef(name, path, "no object");
            return {};
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return Handle<T>(object);
        } else {
            T* c = object->GetComponent<T>();
            if (!c) MissingRef(name, path, "no such component on");
            return Handle<T>(c);
        }
    }

    const nlohmann::ordered_json& fields_;
    mutable std::string where_;
    mutable Describe describe_ = nullptr;
    Resolver resolve_;
    const void* context_;
};

} // namespace cw
