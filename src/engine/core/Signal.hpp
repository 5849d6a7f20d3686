#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cw {

namespace detail {

// The slots of one signal, shared with the connections that point into it so either side may go first.
template <typename F> struct SlotList {
    struct Slot {
        std::function<F> call;
        bool connected = true;
    };
    std::vector<std::shared_ptr<Slot>> slots;

    void Drop(const Slot* slot) {
        std::erase_if(slots, [slot](const std::shared_ptr<Slot>& s) { return s.get() == slot; });
    }
};

} // namespace detail

// A connection to a Signal or Provider that disconnects when it goes, so a listener holds it as a
// member and cannot be called after its destruction. Move-only; empty once disconnected.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // `disconnect` runs once, on Disconnect or destruction.
    explicit ScopedConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (auto disconnect = std::exchange(disconnect_, {})) disconnect();
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

namespace detail {

template <typename F>
ScopedConnection ConnectSlot(const std::shared_ptr<detail::SlotList<F>>& list, std::function<F> call) {
    using Slot = typename detail::SlotList<F>::Slot;
    auto slot = std::make_shared<Slot>(Slot{std::move(call)});
    list->slots.push_back(slot);
    std::weak_ptr<detail::SlotList<F>> weakList = list;
    std::weak_ptr<Slot> weakSlot = slot;
    return ScopedConnection([weakList, weakSlot] {
        const std::shared_ptr<Slot> s = weakSlot.lock();
        if (!s) return;
        s->connected = false;
        if (const auto l = weakList.lock()) l->Drop(s.get());
    });
}

} // namespace detail

// Tells every connected listener, in the order they connected. A listener disconnected while the
// signal is being emitted (by itself or another) is not called afterwards; one connected meanwhile
// hears from the next Emit.
template <typename... Args> class Signal {
public:
    constexpr Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] ScopedConnection Connect(std::function<void(Args...)> listener) {
        return detail::ConnectSlot(List(), std::move(listener));
    }
    void Emit(Args... args) const {
        if (!list_) return;
        const auto snapshot = list_->slots;
        for (const auto& slot : snapshot)
            if (slot->connected) slot->call(args...);
    }
    int ListenerCount() const { return list_ ? static_cast<int>(list_->slots.size()) : 0; }

private:
    using Slots = detail::SlotList<void(Args...)>;
    // Made on the first connection, so a signal at namespace scope needs no dynamic initialisation.
    const std::shared_ptr<Slots>& List() {
        if (!list_) list_ = std::make_shared<Slots>();
        return list_;
    }
    std::shared_ptr<Slots> list_;
};

template <typename Signature> class Provider;

// A question the code below asks and a feature above answers: the newest connected answer is the one
// asked; when its connection goes the one before answers again, and with none there is no answer.
template <typename R, typename... Args> class Provider<R(Args...)> {
public:
    constexpr Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    [[nodiscard]] ScopedConnection Connect(std::function<R(Args...)> answer) {
        if (!list_) list_ = std::make_shared<Slots>();
        return detail::ConnectSlot(list_, std::move(answer));
    }
    bool Connected() const { return list_ && !list_->slots.empty(); }
    // The newest answer; nothing when no one answers.
    std::optional<R> Ask(Args... args) const {
        if (!Connected()) return std::nullopt;
        const auto newest = list_->slots.back();
        return newest->call(args...);
    }

private:
    using Slots = detail::SlotList<R(Args...)>;
    std::shared_ptr<Slots> list_;
};

} // namespace cw
