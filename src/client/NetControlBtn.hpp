#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Client;

class FieldBinder;

enum class NetBtnType { Feedback = 0, CDKey = 1, SNS = 2 };

// Shows its object exactly while the client configuration supports its feature.
class NetControlBtn : public Component {
public:
    NetBtnType btnType = NetBtnType::Feedback;

    void Start() override;
    void OnDestroy() override;
    void Refresh();

    static void Bind(FieldBinder& b, NetControlBtn& n);

private:
    // The client whose configuration this button listens to.
    Handle<Client> configClient_;
    int listener_ = 0;
};

} // namespace cw
