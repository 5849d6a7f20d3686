#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

#include <string_view>

namespace cw {

class FieldBinder;
class MainItemCell;
class ScrollRect;

// The mail list: one cell a mail; claiming one hands its items to the reward popup.
class MailPopup : public SceneSingleton<MailPopup> {
public:
    static constexpr std::string_view kCellPrefab = "Prefabs/Map/MailItem";
    static constexpr float kGap = 16;

    Handle<ScrollRect> mailscroll;
    Handle<GameObject> mailParent;
    Handle<GameObject> nothing;
    Handle<GameObject> ads;
    Handle<GameObject> closeBtn;

    void Awake() override;
    void Start() override;

    void Refresh();
    // Closes the popup; the map's mail dot follows what is left.
    void CloseCheck();
    void Claim(MainItemCell& cell);

    static void Bind(FieldBinder& b, MailPopup& p);
};

} // namespace cw
