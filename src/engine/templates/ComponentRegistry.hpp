#pragma once

#include "engine/scene/Component.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cw {

// Builds components by their type name, as templates and scenes name them.
class ComponentRegistry {
public:
    struct Type {
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, FieldBinder&)> bind;
    };

    static void Add(std::string name, Type type);
    static const Type* Find(std::string_view name);

    // A component type with `static void Bind(FieldBinder&, T&)` (or none: no fields).
    template <typename T> static bool Add(std::string name) {
        Type type;
        type.create = [] { return std::make_unique<T>(); };
        if constexpr (requires(FieldBinder& b, T& t) { T::Bind(b, t); }) {
            type.bind = [](Component& c, FieldBinder& b) { T::Bind(b, static_cast<T&>(c)); };
        }
        Add(std::move(name), std::move(type));
        return true;
    }
};

} // namespace cw

// Put in the component's .cpp: makes the type known to templates under its own name.
#define CW_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool cw_registered_##T = ::cw::ComponentRegistry::Add<T>(#T)
