/*
 * Runs a payment dialog from building to outcome: Show puts up the card, a choice or the back key
 * leads to Pay or Close, and Close reports the result. With a checkout, Pay starts a request and
 * Update polls it until it ends. A pending request is what counts as paying, and it blocks the
 * other choices.
 */
#include "host/desktop/StoreOverlay.hpp"
#include "host/desktop/OverlayParts.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/BackKey.hpp"
#include "ui/LocalizedUtil.hpp"

namespace cw {
namespace {

// Close leaves this set; its users count on the handle reading empty once the overlay is gone.
Handle<StoreOverlay> current;

using overlay::Label;
using overlay::Place;

GameObject* Choice(GameObject* card, const char* name, const char* sprite, const std::string& text,
                   Vector2 position, std::function<void()> pressed) {
    GameObject* o = GameObject::Create(name, card);
    Place(o, position, {300, 120});
    Image* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->border = {40, 40, 40, 40};
    o->AddComponent<Button>()->onClick.AddListener(std::move(pressed));
    Label(o, "Text", text, 40, Color(1, 1, 1), {0, 0}, {280, 100});
    return o;
}

} // namespace

// Returns false before touching the callback, so the caller must then answer the payment itself. A
// dialog still open is cancelled first, and its callback runs before the new card is built.
bool StoreOverlay::Show(const std::string& product, const std::string& price,
                        std::function<void(Outcome)> done, Checkout checkout) {
    if (!App::Current()) return false;
    if (StoreOverlay* showing = current.Get()) showing->Close(Outcome::Cancelled);

    GameObject* root = GameObject::Create("Desktop Store");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // A scene change must not take the open dialog away, or the callback would never run.
    root->GetWorld().DontDestroyOnLoad(root);

    // Takes every touch: nothing underneath can be pressed while the payment is open.
    GameObject* dim = GameObject::Create("Dim", root);
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = Color(0.05f, 0.01f, 0.06f, 0.85f);

    GameObject* card = GameObject::Create("Card", root);
    Place(card, {0, 0}, {860, 760});
    Image* plate = card->AddComponent<Image>();
    plate->sprite = "Sprites/Help/bubble";
    plate->type = Image::Type::Sliced;
    plate->border = {44, 44, 44, 44};
    plate->raycastTarget = false;

    StoreOverlay* overlay = root->AddComponent<StoreOverlay>();
    overlay->done_ = std::move(done);
    overlay->checkout_ = std::move(checkout);
    const Color ink(0.35f, 0.1f, 0.3f);
    Label(card, "Title", LocalizedUtil::t("Store_Title"), 56, ink, {0, 270}, {760, 90});
    Label(card, "Product", product, 46, ink, {0, 140}, {760, 80});
    Label(card, "Price", price, 64, Color(0.85f, 0.2f, 0.45f), {0, 30}, {760, 100});
    overlay->status_ = Label(card, "Status", LocalizedUtil::t("Store_Paying"), 44, ink, {0, -180}, {760, 90});
    // The status line spans -225 to -135 in height and the Pay button -190 to -70, so the two
    // overlap and must not show together.
    overlay->status_->gameObject()->SetActive(false);
    Handle<StoreOverlay> handle(overlay);
    // Makes the handler for one outcome; it does nothing while a request is pending, since the
    // provider's answer decides then.
    auto close = [handle](Outcome outcome) {
        return [handle, outcome] {
            if (handle && !handle->Paying()) handle->Close(outcome);
        };
    };
    overlay->choices_ = {
        Choice(card, "Pay", "Sprites/UI/button_green", LocalizedUtil::t("Store_Pay"), {-200, -130},
               [handle] {
                   if (handle) handle->Pay();
               }),
        Choice(card, "Cancel", "Sprites/UI/button_caramel", LocalizedUtil::t("Store_Cancel"), {200, -130},
               close(Outcome::Cancelled)),
        Choice(card, "Fail", "Sprites/UI/button_pink", LocalizedUtil::t("Store_Fail"), {0, -280},
               close(Outcome::Failed)),
    };
    root->AddComponent<BackKey>()->onBack = close(Outcome::Cancelled);

    current = handle;
    return true;
}

StoreOverlay* StoreOverlay::Current() {
    return current.Get();
}

void StoreOverlay::Pay() {
    if (Paying()) return;
    if (!checkout_) {
        Close(Outcome::Paid);
        return;
    }
    request_ = checkout_();
    if (!request_) {
        Close(Outcome::Failed);
        return;
    }
    // While the provider answers, the choices give way to the status line.
    for (GameObject* choice : choices_)
        choice->SetActive(false);
    if (status_) status_->gameObject()->SetActive(true);
}

void StoreOverlay::Update() {
    if (!request_ || !request_->Poll()) return;
    // Moved out before closing, so Paying() is false by the time the callback runs, while the
    // local pointer keeps the request alive for its error text.
    const std::shared_ptr<WebRequest> request = std::move(request_);
    if (!request->Error().empty()) {
        Log::Warning("[DesktopHost] the payment provider refused the payment: {}", request->Error());
        Close(Outcome::Failed);
        return;
    }
    Close(Outcome::Paid);
}

// The callback is moved out and cleared before it is called. If it opens a new dialog, Show closes
// this one again: the second Close finds no callback to run, and the check below keeps the object
// from being destroyed twice.
void StoreOverlay::Close(Outcome outcome) {
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        done(outcome);
    }
    if (!gameObject()->IsDestroyed()) gameObject()->GetWorld().Destroy(gameObject());
}

} // namespace cw
