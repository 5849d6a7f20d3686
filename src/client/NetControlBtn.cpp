/*
 * Ties the visibility of a game object to one feature switch of the client configuration. Start
 * subscribes to the configuration's change signal and applies the current state, and each later
 * change runs Refresh again. OnDestroy ends the subscription through the same client that Start
 * stored, not through whichever client is current by then.
 */
#include "client/NetControlBtn.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(NetControlBtn);

void NetControlBtn::Bind(FieldBinder& b, NetControlBtn& n) {
    BindEnum(b, "btnType", n.btnType,
             {{"Feedback", NetBtnType::Feedback}, {"CDKey", NetBtnType::CDKey}, {"SNS", NetBtnType::SNS}});
}

void NetControlBtn::Start() {
    if (Client* client = Client::Ins(); client && client->Config) {
        // The listener holds a handle and tests it, so a change signalled after this button is
        // gone does nothing.
        Handle<NetControlBtn> self(this);
        configClient_ = client;
        listener_ = client->Config->OnChange.AddListener([self] {
            if (self) self->Refresh();
        });
    }
    Refresh();
}

void NetControlBtn::OnDestroy() {
    if (Client* client = configClient_.Get(); client && client->Config && listener_)
        client->Config->OnChange.RemoveListener(listener_);
    listener_ = 0;
}

void NetControlBtn::Refresh() {
    Client* client = Client::Ins();
    const ClientConfig* config = client ? client->Config.get() : nullptr;
    // Hidden is the default: without a client, without a configuration or with an unlisted btnType
    // the object is switched off.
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
