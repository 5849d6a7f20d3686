#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cw {

// A list of listeners called in the order they were added (Unity's UnityEvent). Listeners may add
// or remove listeners while it is invoked; those changes apply from the next Invoke. Listeners that
// refer to objects should capture handles, never a bare `this` that can outlive its object.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

} // namespace cw
