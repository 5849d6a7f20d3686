#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cw {

class ClientEvent;

// The arguments a trigger hands to every listener.
using EventArgs = std::vector<std::any>;

// A listener of the in-process event bus. Copies are the same listener: registering one twice calls
// it twice, and removing any copy removes one registration.
class ClientEventListener {
public:
    using Fn = std::function<void(const ClientEvent&, const EventArgs&)>;

    ClientEventListener() = default;
    ClientEventListener(Fn fn) : fn_(std::make_shared<const Fn>(std::move(fn))) {}

    void operator()(const ClientEvent& evt, const EventArgs& args) const {
        if (fn_ && *fn_) (*fn_)(evt, args);
    }
    bool operator==(const ClientEventListener& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<const Fn> fn_;
};

// A game event on the client's bus. Each event made takes the next number from 1, so events are
// told apart by the order they were made in. All calls do nothing while no client exists.
class ClientEvent {
public:
    ClientEvent() : id_(++EvtID) {}

    int ID() const { return id_; }

    void Register(const ClientEventListener& listener) const;
    void Remove(const ClientEventListener& listener) const;
    void RemoveAll() const;
    template <typename... Args> void Trigger(Args&&... args) const {
        TriggerWith(EventArgs{std::any(std::forward<Args>(args))...});
    }
    void TriggerWith(const EventArgs& args) const;

    static inline int EvtID = 0;

private:
    int id_;
};

} // namespace cw
