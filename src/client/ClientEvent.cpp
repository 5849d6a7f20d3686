/*
 * Forwards event calls to the EventModule of the current client, which is looked up afresh at each
 * call.
 */
#include "client/ClientEvent.hpp"

#include "client/Client.hpp"
#include "client/EventModule.hpp"

namespace cw {
namespace {

// Event is null until the client has added its modules; a registration made before then is
// dropped, not queued.
EventModule* Bus() {
    Client* client = Client::Ins();
    return client ? client->Event : nullptr;
}

} // namespace

void ClientEvent::Register(const ClientEventListener& listener) const {
    if (EventModule* bus = Bus()) bus->Register(*this, listener);
}

void ClientEvent::Remove(const ClientEventListener& listener) const {
    if (EventModule* bus = Bus()) bus->Remove(*this, listener);
}

void ClientEvent::RemoveAll() const {
    if (EventModule* bus = Bus()) bus->RemoveAll(*this);
}

void ClientEvent::TriggerWith(const EventArgs& args) const {
    if (EventModule* bus = Bus()) bus->Trigger(*this, args);
}

} // namespace cw
