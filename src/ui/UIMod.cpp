/*
 * Lets a dialog stack be driven by window names instead of template paths. Names are turned into
 * paths for the current language, and the base stack or the pool does the rest. A name without a
 * template is logged and skipped.
 */
#include "ui/UIMod.hpp"

#include "ui/LResources.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ModTip);

std::optional<std::string> UIMod::GetPrefab(std::string_view name) {
    std::optional<std::string> path = LResources::TemplatePath(name);
    if (!path) Log::Error("[UIMod] no window template \"{}\"", name);
    return path;
}

// Keeps the order but may return fewer entries than names, even none: three names with one unknown
// give two paths.
std::vector<std::string> UIMod::Resolve(const std::vector<std::string>& names) {
    std::vector<std::string> templates;
    for (const std::string& name : names)
        if (std::optional<std::string> path = GetPrefab(name)) templates.push_back(std::move(*path));
    return templates;
}

std::shared_ptr<UIGroup> UIMod::Cover(const std::vector<std::string>& names, bool destroyBefore,
                                      const UIArgs& args) {
    return UIStack::Cover(Resolve(names), destroyBefore, args);
}

std::shared_ptr<UIGroup> UIMod::Overlay(const std::vector<std::string>& names, const UIArgs& args) {
    return UIStack::Overlay(Resolve(names), args);
}

GameObject* UIMod::Spawn(std::string_view name) {
    std::optional<std::string> path = GetPrefab(name);
    return path ? UIPool::Spawn(*path) : nullptr;
}

} // namespace cw
