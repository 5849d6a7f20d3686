#pragma once

#include "ui/UIStack.hpp"

#include "engine/core/Signal.hpp"
#include "engine/scene/Singleton.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// A dialog stack whose windows are named by resource path, found through the language-aware loader.
class UIMod : public UIStack {
public:
    std::string Current; // not used

    std::shared_ptr<UIGroup> Cover(const std::vector<std::string>& names, bool destroyBefore,
                                   const UIArgs& args = {});
    std::shared_ptr<UIGroup> Overlay(const std::vector<std::string>& names, const UIArgs& args = {});
    GameObject* Spawn(std::string_view name);
    // The template's resource path in the current language; nothing (logged) when there is none.
    static std::optional<std::string> GetPrefab(std::string_view name);
    // The stack the account, QR-code and house-ad dialogs are laid over (the start-up menu's);
    // nullptr when there is none.
    static UIMod* Dialogs() { return dialogStack.Ask().value_or(nullptr); }
    // Answered by the stack that takes the dialogs, for as long as it lives.
    static inline Provider<UIMod*()> dialogStack;

private:
    static std::vector<std::string> Resolve(const std::vector<std::string>& names);
};

// The single live stack of type T (UIMod generic over T): Ins() while it exists. It lives for the
// whole run; a later copy destroys itself.
template <typename T> class UIModT : public PersistentSingleton<T, UIMod> {};

// A second module built like the menu module; nothing uses it.
class ModTip : public UIModT<ModTip> {
public:
    static void Bind(FieldBinder& b, ModTip& m) { BindStack(b, m); }
};

} // namespace cw
