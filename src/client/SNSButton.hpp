#pragma once

#include "engine/scene/Component.hpp"

#include <string>
#include <string_view>

namespace cw {

class FieldBinder;

enum class SNSType { Facebook = 0, Google = 1 };

std::string_view SNSTypeName(SNSType type);

// Connects the player's social account through the host; once connected its icon is greyed and it
// ignores clicks.
class SNSButton : public Component {
public:
    SNSType type = SNSType::Facebook;

    // The stored flag that says the account is connected: "SNS_" + the type's name.
    std::string FlagKey() const;
    bool Connected() const;

    void Awake() override;
    void OnClick();

    static void Bind(FieldBinder& b, SNSButton& s);

private:
    void ShowConnected(bool connected);
};

} // namespace cw
