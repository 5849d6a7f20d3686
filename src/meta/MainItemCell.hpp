#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class Image;
class MailInfo;
class Text;

// One mail of the mail popup: its title, each item's icon and count, and the claim button.
class MainItemCell : public Component {
public:
    Handle<cw::Text> Text;
    std::vector<Handle<Image>> items;
    std::vector<Handle<cw::Text>> itemsCountsText;
    Handle<Button> claimBtn;
    std::shared_ptr<MailInfo> info;
    // Set by the popup: what claiming this mail does.
    std::function<void(MainItemCell&)> onClaim;

    void Awake() override;
    void SetInfo(std::shared_ptr<MailInfo> mail);

    static void Bind(FieldBinder& b, MainItemCell& c);
};

} // namespace cw
