#include "engine/templates/ComponentRegistry.hpp"

#include <map>

namespace cw {
namespace {
std::map<std::string, ComponentRegistry::Type, std::less<>>& Types() {
    static std::map<std::string, ComponentRegistry::Type, std::less<>> types;
    return types;
}
} // namespace

void ComponentRegistry::Add(std::string name, Type type) { Types()[std::move(name)] = std::move(type); }

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

} // namespace cw
