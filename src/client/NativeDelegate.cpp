/*
 * Queues what the host sends and hands it to the waiting game code on the main thread. Arrivals
 * are stamped with a frame number and put in the inbox, and Deliver later takes out those from
 * earlier frames and runs them; only events raised on the main thread skip the queue. The mutex
 * guards just the inbox and the last delivered frame, so callbacks and listener chains must be
 * touched from the constructing thread alone.
 */
#include "client/NativeDelegate.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"

#include <exception>

namespace cw {
namespace {

std::optional<JObject> AsObject(const std::string& content) {
    return JToken::OptParse(content).GetObject();
}

// Host answers run inside frames: an error in one is logged, never thrown out of the frame.
template <typename Fn> void Guarded(std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("[Native] {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("[Native] {} failed", what);
    }
}

} // namespace

NativeDelegate::NativeDelegate() : mainThread_(std::this_thread::get_id()) {}

int NativeDelegate::AddCallback(NativeCallback cb) {
    if (!cb) return -1;
    // Ids are never reused, not even after Clear, so a late answer can't reach a newer callback.
    const int id = nextCallback_++;
    callbacks_.emplace(id, std::move(cb));
    return id;
}

int NativeDelegate::AddListener(std::string_view evt, NativeCallback listener) {
    const int id = nextListener_++;
    auto chain = chains_.find(evt);
    if (chain == chains_.end()) chain = chains_.emplace(std::string(evt), std::vector<Listener>{}).first;
    chain->second.push_back({id, std::move(listener)});
    return id;
}

void NativeDelegate::RemoveListener(std::string_view evt, int listenerId) {
    auto chain = chains_.find(evt);
    if (chain == chains_.end()) return;
    std::erase_if(chain->second, [&](const Listener& l) { return l.id == listenerId; });
}

std::uint64_t NativeDelegate::ArrivalFrame() const {
    // The clock is read only on the main thread; other threads take the frame of the last Deliver.
    // After Deliver(7) such an arrival is stamped 7, stays put while 7 < 7 is false, and runs in
    // Deliver(8).
    if (std::this_thread::get_id() == mainThread_) {
        App* app = App::Current();
        return app ? app->Clock().frameCount : 0;
    }
    std::lock_guard lock(mutex_);
    return lastDelivered_;
}

void NativeDelegate::onCallback(int id, std::string_view content) {
    if (id < 0) return;
    // Taken before the lock, because ArrivalFrame may lock the same non-recursive mutex.
    const std::uint64_t frame = ArrivalFrame();
    std::lock_guard lock(mutex_);
    inbox_.push_back({false, id, {}, std::string(content), frame});
}

void NativeDelegate::onEvent(std::string_view evt, std::string_view content) {
    if (std::this_thread::get_id() == mainThread_) {
        RunEvent(std::string(evt), std::string(content));
        return;
    }
    std::lock_guard lock(mutex_);
    inbox_.push_back({true, 0, std::string(evt), std::string(content), lastDelivered_});
}

void NativeDelegate::RunEvent(const std::string& evt, const std::string& content) {
    auto chain = chains_.find(evt);
    if (chain == chains_.end()) return;
    const std::optional<JObject> payload = AsObject(content);
    // Listeners may add or remove listeners; this event reaches the chain it started with.
    const std::vector<Listener> listeners = chain->second;
    for (const Listener& l : listeners)
        Guarded(evt, [&] { l.fn(payload); });
}

void NativeDelegate::Deliver(std::uint64_t frame) {
    // Due arrivals move to a local list so that they run with the mutex released; a callback that
    // makes the host answer at once would otherwise deadlock in onCallback.
    std::vector<Arrival> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Arrival> later;
        for (Arrival& a : inbox_)
            (a.frame < frame ? due : later).push_back(std::move(a));
        inbox_ = std::move(later);
        lastDelivered_ = frame;
    }
    for (Arrival& a : due) {
        if (a.isEvent) {
            RunEvent(a.evt, a.content);
            continue;
        }
        auto cb = callbacks_.find(a.id);
        if (cb == callbacks_.end()) {
            Log::Warning("[Native] answer for unknown callback {}", a.id);
            continue;
        }
        // Moved out and erased before it runs, so a callback runs at most once and a second answer
        // to its id only logs the warning above.
        NativeCallback fn = std::move(cb->second);
        callbacks_.erase(cb);
        Guarded(fmt::format("callback {}", a.id), [&] { fn(AsObject(a.content)); });
    }
}

void NativeDelegate::Clear() {
    callbacks_.clear();
    chains_.clear();
    std::lock_guard lock(mutex_);
    inbox_.clear();
}

} // namespace cw
