/*
 * Asks for a rating and closes itself when the application resumes. A tap on like opens the review
 * through the native module and stores the reviewed flag, but leaves the prompt open; the resume
 * event closes it.
 */
#include "progress/FiveStarPopup.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "foundations/SafePrefs.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(FiveStarPopup);

void FiveStarPopup::Bind(FieldBinder& b, FiveStarPopup& p) {
    b.Ref("likeButton", p.likeButton);
    b.Ref("closeButton", p.closeButton);
}

void FiveStarPopup::Start() {
    if (likeButton)
        likeButton->onClick.AddListener([self = Handle<FiveStarPopup>(this)] {
            if (self) self->OnLike();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<FiveStarPopup>(this)] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            self->Close();
        });
}

void FiveStarPopup::OnLike() {
    FeatureHooks::ButtonClick();
    if (Client* client = Client::Ins(); client && client->Native) client->Native->Review();
    // Written even when there is no client to open the review; the close button never writes it.
    SafePrefs::SetBool("FiveStarPopup", kReviewedKey, true);
}

void FiveStarPopup::OnApplicationPause(bool paused) {
    // Any resume closes the prompt, whether or not like was tapped before.
    if (!paused) Close();
}

void FiveStarPopup::Close() {
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

} // namespace cw
