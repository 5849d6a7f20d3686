#pragma once

#include "ui/UIBehaviour.hpp"

#include "engine/core/Handle.hpp"
#include "engine/sequence/Sequence.hpp"

#include <functional>

namespace cw {

class Button;
class FieldBinder;
class GameObject;
class PellowAdInfo;
class RawImage;

// The house ad of TV mode: the ad's picture and the QR code of its page, the install or the view
// wording by its type, a reward button and, after a few seconds, a back button. Nothing shows until
// the picture is there; when it cannot be loaded the player is told and the dialog goes.
class PellowAdDialog : public UIShowArgs<PellowAdDialog, std::function<void(bool)>> {
public:
    static constexpr const char* ITEM_NAME = "UI/PellowAdDialog";
    static constexpr const char* BG_NAME = "UI/AlphaBGBlock";
    static constexpr double kBackDelay = 3.0;

    Handle<GameObject> content;
    Handle<RawImage> picture;
    Handle<RawImage> qrImage;
    Handle<GameObject> installText, viewText;
    Handle<Button> rewardBtn;
    Handle<GameObject> backBtn;

    // Overlays the background and the dialog as one group on the dialogs' stack, when there is a
    // current house ad; false (logged) otherwise.
    static bool Show(std::function<void(bool)> onReward);
    // The dialog on the stack now, or nullptr.
    static PellowAdDialog* Current();

    void OnUIShowArgs(const std::function<void(bool)>& onReward);
    void OnUIClose() override;
    void Awake() override;
    void OnDestroy() override;

    void OnRewardClick();
    // Leaves the stack without a word to the caller.
    void Close();

    static void Bind(FieldBinder& b, PellowAdDialog& d);

private:
    static const PellowAdInfo* Ad();
    void OnPicture(bool loaded);
    Sequence ShowBackLater();

    std::function<void(bool)> onReward_;
    bool shown_ = false;
    bool claiming_ = false;
    SequenceHandle backLater_;
    static inline PellowAdDialog* current_ = nullptr;
};

} // namespace cw
