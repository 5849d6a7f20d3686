#pragma once

#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"

#include <any>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cw {

// The arguments a window is shown with.
using UIArgs = std::vector<std::any>;

// Told when an instance leaves or enters its pool.
class IUIPoolBehaviour {
public:
    virtual ~IUIPoolBehaviour() = default;
    virtual void OnUISpawned() = 0;
    virtual void OnUIDespawn() = 0;
};

// Told about changes of the dialog stack.
class IUIStackBehaviour {
public:
    virtual ~IUIStackBehaviour() = default;
    virtual void OnUIShow(const UIArgs& args) = 0;
    virtual void OnUIClose() = 0;
    virtual void OnUIPause(bool cover) = 0;
    virtual void OnUIResume(bool fromCover) = 0;
};

// A window that takes its show arguments as typed parameters: the stack hands them on after
// OnUIShow. Derive through UIShowArgs<...> below rather than directly.
class IUIShowArgs {
public:
    virtual ~IUIShowArgs() = default;
    virtual void InvokeShowArgs(const UIArgs& args) = 0;
};

// Component base of windows on the stack; every message does nothing unless overridden.
class UIBehaviour : public Component, public IUIPoolBehaviour, public IUIStackBehaviour {
public:
    void OnUISpawned() override {}
    void OnUIDespawn() override {}
    void OnUIShow(const UIArgs&) override {}
    void OnUIClose() override {}
    void OnUIPause(bool) override {}
    void OnUIResume(bool) override {}
};

// For a window T declaring `void OnUIShowArgs(Params...)`: the show arguments are unpacked into its
// parameters. Arguments that do not match in number or type are logged and the method is not called.
template <typename T, typename... Params> class UIShowArgs : public UIBehaviour, public IUIShowArgs {
public:
    void InvokeShowArgs(const UIArgs& args) override {
        if (args.size() != sizeof...(Params)) {
            Log::Error("[UIStack] {}.OnUIShowArgs takes {} arguments, shown with {}", typeid(T).name(),
                       sizeof...(Params), args.size());
            return;
        }
        Unpack(args, std::index_sequence_for<Params...>{});
    }

private:
    template <size_t... I> void Unpack(const UIArgs& args, std::index_sequence<I...>) {
        std::tuple<const std::decay_t<Params>*...> values{std::any_cast<std::decay_t<Params>>(&args[I])...};
        const bool complete = ((std::get<I>(values) != nullptr) && ... && true);
        if (!complete) {
            Log::Error("[UIStack] {}.OnUIShowArgs: an argument has the wrong type", typeid(T).name());
            return;
        }
        static_cast<T*>(this)->OnUIShowArgs(*std::get<I>(values)...);
    }
};

} // namespace cw
