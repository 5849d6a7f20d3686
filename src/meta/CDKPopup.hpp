#pragma once

#include "engine/core/Handle.hpp"
#include "engine/json/JArray.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <string_view>

namespace cw {

class FieldBinder;
class InputField;
class JToken;

// The redeem-code popup: the typed code goes to the game service, whose answer is a reward list.
class CDKPopup : public Component {
public:
    static constexpr size_t kMaxCodeLength = 32;
    // No reward entry of a redeem reply may give more than this of one kind.
    static constexpr int kMaxAmount = 100000;

    Handle<InputField> input;
    Handle<GameObject> confirmBtn;
    Handle<GameObject> closeBtn;

    void Awake() override;
    void OnConfirmClick();
    bool Busy() const { return busy_; }

    // The code as sent: white space around it dropped.
    static std::string Trimmed(std::string_view code);
    // The entries of a reply that name a known kind with a positive amount up to kMaxAmount; the
    // others are logged and left out.
    static JArray CheckedRewards(const JToken& reply);

    static void Bind(FieldBinder& b, CDKPopup& p);

private:
    bool busy_ = false;
};

} // namespace cw
