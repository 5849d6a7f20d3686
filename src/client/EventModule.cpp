/*
 * Keeps the listener chains in a map keyed by event number. Register appends to a chain, and
 * Trigger walks a copy of it, so listeners are free to change the chain while they run.
 */
#include "client/EventModule.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <exception>

namespace cw {

void EventModule::Register(const ClientEvent& evt, const ClientEventListener& listener) {
    evtMap[evt.ID()].push_back(listener);
}

void EventModule::Remove(const ClientEvent& evt, const ClientEventListener& listener) {
    auto chain = evtMap.find(evt.ID());
    if (chain == evtMap.end()) return;
    auto& list = chain->second;
    auto last = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base() lies one element further on, hence the step before converting.
    // Removing A from [A, B, A] erases the last one and leaves [A, B].
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventModule::RemoveAll(const ClientEvent& evt) {
    evtMap.erase(evt.ID());
}

void EventModule::RemoveAll() {
    evtMap.clear();
}

void EventModule::Trigger(const ClientEvent& evt, const EventArgs& args) {
    auto chain = evtMap.find(evt.ID());
    // An event without a chain is normal and costs one lookup.
    if (chain == evtMap.end()) return;
    // A listener may register or remove listeners; this trigger still calls the chain it started with.
    const std::vector<ClientEventListener> listeners = chain->second;
    for (const auto& listener : listeners) {
        try {
            listener(evt, args);
        } catch (const std::exception& e) {
            Log::Error("[EventModule] listener of event {} failed: {}", evt.ID(), e.what());
        } catch (...) {
            Log::Error("[EventModule] listener of event {} failed", evt.ID());
        }
    }
}

} // namespace cw
