#include "engine/templates/ComponentRegistry.hpp"

#include <map>
#include <unordered_map>

namespace cw {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Type, std::less<>> types;
    // Every component of every template is looked up by name: hashed, over the map's own keys.
    std::unordered_map<std::string_view, const ComponentRegistry::Type*> byName;
};

Registry& R() {
    static Registry registry;
    return registry;
}

} // namespace

void ComponentRegistry::Add(std::string name, Type type) {
    auto [it, added] = R().types.insert_or_assign(std::move(name), std::move(type));
    R().byName[it->first] = &it->second;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

} // namespace cw
