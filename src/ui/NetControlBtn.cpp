/*
 * Shows or hides a button's object depending on whether the client's configuration supports its
 * feature. Start hooks the configuration and subscribes to one shared event, and a configuration
 * change then runs Refresh through that event.
 */
#include "ui/NetControlBtn.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"

#include "engine/core/Event.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(NetControlBtn);

namespace {

// The configuration has one change callback; every button listens through this one list, chained
// after whatever callback was there before.
struct ConfigChanges {
    Event<> changed;
    Handle<Client> client; // a config's address may be reused once its client is gone
    const ClientConfig* hooked = nullptr;
};

ConfigChanges& Changes() {
    static ConfigChanges changes;
    return changes;
}

void HookConfig() {
    Client* client = Client::Ins();
    ClientConfig* config = client ? client->Config.get() : nullptr;
    // Hooking the same configuration twice would chain the callback onto itself and raise the
    // event twice for one change.
    if (!config || (Changes().client == client && Changes().hooked == config)) return;
    Changes().client = client;
    Changes().hooked = config;
    // The earlier callback is moved into the lambda before OnChange is overwritten, so it is kept
    // and runs first.
    config->OnChange = [before = std::move(config->OnChange)] {
        if (before) before();
        Changes().changed.Invoke();
    };
}

} // namespace

void NetControlBtn::Bind(FieldBinder& b, NetControlBtn& n) {
    BindEnum(b, "btnType", n.btnType,
             {{"Feedback", NetBtnType::Feedback}, {"CDKey", NetBtnType::CDKey}, {"SNS", NetBtnType::SNS}});
}

void NetControlBtn::Start() {
    HookConfig();
    Handle<NetControlBtn> self(this);
    listener_ = Changes().changed.AddListener([self] {
        if (self) self->Refresh();
    });
    // The event reports later changes only, so the first state is set here.
    Refresh();
}

// The subscription lasts until destruction, not until hiding: Refresh deactivates its own object,
// and a later change must be able to show it again.
void NetControlBtn::OnDestroy() {
    if (listener_) Changes().changed.RemoveListener(listener_);
    listener_ = 0;
}

void NetControlBtn::Refresh() {
    Client* client = Client::Ins();
    const ClientConfig* config = client ? client->Config.get() : nullptr;
    // Stays false without a client or configuration, which hides the button.
    bool show = false;
    if (config) {
        switch (btnType) {
        case NetBtnType::Feedback: show = config->SupportFeedback; break;
        case NetBtnType::CDKey: show = config->SupportCDKey; break;
        case NetBtnType::SNS: show = config->SupportSNS; break;
        }
    }
    gameObject()->SetActive(show);
}

} // namespace cw
