#pragma once

#include "client/BaseModule.hpp"
#include "client/ClientEvent.hpp"

#include <map>
#include <vector>

namespace cw {

// The in-process event bus: one listener chain per event, called in registration order.
class EventModule : public BaseModule {
public:
    void Init(std::function<void()> cb) override { cb(); }
    void Ready() override {}
    void Destroy() override { RemoveAll(); }

    void Register(const ClientEvent& evt, const ClientEventListener& listener);
    // Removes the last registration of `listener`; unknown events and listeners are ignored.
    void Remove(const ClientEvent& evt, const ClientEventListener& listener);
    void RemoveAll(const ClientEvent& evt);
    void RemoveAll();
    // Calls the listeners registered when the trigger starts. A listener that throws is logged and
    // the ones after it still run: one broken screen must not silence the others.
    void Trigger(const ClientEvent& evt, const EventArgs& args);

    std::map<int, std::vector<ClientEventListener>> evtMap;
};

} // namespace cw
