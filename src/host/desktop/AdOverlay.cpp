/*
 * Builds a full-screen advertisement card out of engine objects, counts it down in real time and
 * reports the outcome through a callback. Show creates the objects and the component, Update
 * lowers the remaining time, and ShowRemaining turns that time into text and ends an interstitial
 * at zero. The close button, the back key, a finished interstitial and a newer Show all end in
 * Close, which is where the callback is answered.
 */
#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/OverlayParts.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Time.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/BackKey.hpp"
#include "ui/LocalizedUtil.hpp"

#include <cmath>
#include <string>

namespace cw {
namespace {

// Set by Show and not reset by Close, so readers go through Get() and test the result.
Handle<AdOverlay> current;

using overlay::Label;
using overlay::Place;

Image* Picture(GameObject* parent, const char* name, const char* sprite, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    Place(o, position, size);
    Image* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

} // namespace

bool AdOverlay::Show(bool rewarded, std::function<void(bool)> done) {
    if (!App::Current()) return false;
    // The earlier overlay answers its own callback before the new one is built; a rewarded one cut
    // short this way answers false.
    if (AdOverlay* showing = current.Get()) showing->Close();

    GameObject* root = GameObject::Create("Desktop Advertisement");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Kept across scene loads: done_ is called only from Close(), so an overlay torn down with its
    // scene would leave the caller without an answer.
    root->GetWorld().DontDestroyOnLoad(root);

    // Takes every touch, so nothing of the game underneath can be pressed while the ad runs.
    GameObject* dim = GameObject::Create("Dim", root);
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = Color(0.05f, 0.01f, 0.06f, 0.9f);

    GameObject* card = GameObject::Create("Card", root);
    Place(card, {0, 40}, {860, 1080});
    Image* plate = card->AddComponent<Image>();
    plate->sprite = "Sprites/Help/bubble";
    plate->type = Image::Type::Sliced;
    plate->border = {44, 44, 44, 44};
    plate->raycastTarget = false;

    const Color ink(0.35f, 0.1f, 0.3f);
    Label(card, "Tag", LocalizedUtil::t("Ad_Tag"), 34, Color(0.6f, 0.45f, 0.55f), {-340, 480}, {120, 60});
    Picture(card, "Glow", "Sprites/Popups/sunburst", {0, 170}, {620, 620});
    Picture(card, "Cookie", "Sprites/Board/Cookies/yellow", {0, 170}, {300, 300});
    Label(card, "Title", LocalizedUtil::t("Splash_Title"), 72, ink, {0, -170}, {760, 100});
    Label(card, "Line", LocalizedUtil::t(rewarded ? "Ad_Rewarded_Line" : "Ad_Inter_Line"), 40, ink, {0, -260},
          {760, 80});

    // The fields and the label are set before ShowRemaining: with remaining still 0 an
    // interstitial would close at once.
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->rewarded = rewarded;
    overlay->remaining = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    overlay->done_ = std::move(done);
    overlay->countdown_ = Label(card, "Countdown", "", 44, Color(0.85f, 0.2f, 0.45f), {0, -380}, {760, 80});
    overlay->ShowRemaining();

    GameObject* close = GameObject::Create("Close", card);
    Place(close, {370, 480}, {110, 110});
    close->AddComponent<Image>()->sprite = "Sprites/Popups/btn_close";
    close->AddComponent<Button>()->onClick.AddListener([overlay] { overlay->Close(); });

    // The back key closes an advertisement, as it does on a phone, before anything under it.
    root->AddComponent<BackKey>()->onBack = [handle = Handle<AdOverlay>(overlay)] {
        if (handle) handle->Close();
    };

    current = Handle<AdOverlay>(overlay);
    return true;
}

AdOverlay* AdOverlay::Current() {
    return current.Get();
}

void AdOverlay::Update() {
    // A rewarded overlay stays here after its countdown, its last text unchanged, until the player
    // closes it.
    if (remaining <= 0) return;
    // Real time: an advertisement plays on while the game is paused.
    remaining -= Time::unscaledDeltaTime();
    ShowRemaining();
}

void AdOverlay::ShowRemaining() {
    Text* text = countdown_.Get();
    if (!text) return;
    // Rounded up, so the count starts at the full 5 or 3, still reads 1 with 0.2 seconds left, and
    // never shows 0.
    if (remaining > 0)
        text->text = LocalizedUtil::t(rewarded ? "Ad_Reward_In" : "Ad_Closes_In",
                                      static_cast<int>(std::ceil(remaining)));
    else
        text->text = LocalizedUtil::t(rewarded ? "Ad_Reward_Earned" : "Ad_Thanks");
    if (!rewarded && remaining <= 0) Close();
}

void AdOverlay::Close() {
    // Moved out before the call, so a callback that leads back into Close finds nothing left to
    // answer. A moved-from std::function has an unspecified state, hence the explicit reset.
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        // A rewarded ad closed with 1.5 seconds left gives false, at zero or below true; an
        // interstitial gives true either way.
        done(!rewarded || remaining <= 0);
    }
    // The callback may have removed the overlay already: one that calls Show again closes this
    // same overlay from there.
    if (!gameObject()->IsDestroyed()) gameObject()->GetWorld().Destroy(gameObject());
}

} // namespace cw
