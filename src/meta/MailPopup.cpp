/*
 * Shows the unclaimed mails as a column of cells and turns a claim into rewards. Start loads the
 * mails and calls Refresh, which rebuilds every cell from MailInfoData, so the list there is the
 * only state to keep right. A cell reports its claim through onClaim; Claim removes the mail,
 * hands its items to GetItemPopup and refreshes again. Refresh and CloseCheck also have the map's
 * dot check the mail count.
 */
#include "meta/MailPopup.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/MailInfoData.hpp"
#include "meta/MailRedPoint.hpp"
#include "meta/MainItemCell.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <memory>

namespace cw {

CW_REGISTER_COMPONENT(MailPopup);

namespace {

constexpr std::string_view kTag = "[Mail]";

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void MailPopup::Bind(FieldBinder& b, MailPopup& p) {
    b.Ref("mailscroll", p.mailscroll);
    b.Ref("mailParent", p.mailParent);
    b.Ref("nothing", p.nothing);
    b.Ref("ads", p.ads);
    b.Ref("closeBtn", p.closeBtn);
}

void MailPopup::Awake() {
    Singleton<MailPopup>::Awake();
    Button* close = closeBtn ? closeBtn->GetComponent<Button>() : nullptr;
    if (close)
        close->onClick.AddListener([self = Handle<MailPopup>(this)] {
            if (!self) return;
            if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
            self->CloseCheck();
        });
}

void MailPopup::Start() {
    MailInfoData::Load();
    Refresh();
}

void MailPopup::Refresh() {
    if (mailParent) {
        // Counting down keeps the remaining indexes valid while children are destroyed at once.
        for (int i = mailParent->ChildCount() - 1; i >= 0; --i)
            gameObject()->GetWorld().DestroyImmediate(mailParent->GetChild(i));
    }
    const bool any = MailInfoData::GetMailListCount() > 0;
    SetShown(nothing, !any);
    if (mailscroll) mailscroll->gameObject()->SetActive(any);
    if (any && mailParent) {
        Handle<MailPopup> self(this);
        // `top` is the distance from the top edge to the next cell. With cells 100 high, the first
        // lies at 16 and the second at 132, and 248 is left as the content height, with a gap at
        // the bottom too.
        float top = kGap;
        for (const std::shared_ptr<MailInfo>& mail : MailInfoData::GetMailList()) {
            GameObject* o = Templates::Instantiate(kCellPrefab, mailParent.Get());
            MainItemCell* cell = o ? o->GetComponent<MainItemCell>() : nullptr;
            if (!cell) {
                Log::Error("{} no mail cell template \"{}\"", kTag, kCellPrefab);
                // The other cells use the same template and would fail alike, so one logged error
                // is enough.
                break;
            }
            // One under the other from the top of the list.
            if (RectTransform* r = o->GetComponent<RectTransform>()) {
                // With anchors and pivot at the top middle, the position below is that of the
                // cell's upper edge, measured from the top of the parent.
                r->anchorMin = r->anchorMax = {0.5f, 1};
                r->pivot = {0.5f, 1};
                r->SetAnchoredPosition({0, -top});
                top += r->sizeDelta.y + kGap;
            }
            cell->SetInfo(mail);
            cell->onClaim = [self](MainItemCell& c) {
                if (self) self->Claim(c);
            };
        }
        if (RectTransform* content = mailParent->GetComponent<RectTransform>())
            content->SetSizeWithCurrentAnchors(1, top);
    }
    if (MailRedPoint* dot = MailRedPoint::Ins()) dot->Check();
}

void MailPopup::Claim(MainItemCell& cell) {
    // This own reference keeps the mail alive after it leaves the list and after Refresh destroys
    // the cell; it is needed for the rewards and for putting the mail back.
    const std::shared_ptr<MailInfo> mail = cell.info;
    if (!mail) return;
    cell.gameObject()->SetActive(false);
    SetShown(ads, false);
    Handle<MailPopup> self(this);
    // The mail leaves the list and its items are credited in one step: a claimed mail never comes
    // back and never pays twice.
    const bool kept = SafePrefs::Atomically(kTag, "a claimed mail", [&] {
        // The throw turns a refused write into a failure of the whole step, before the rewards are
        // credited.
        if (!MailInfoData::RemoveMail(mail)) throw StoreError("the mail list could not be written");
        // The callback runs when the reward popup closes, or at once if none could open. This
        // popup may be gone by then, hence the handle.
        GetItemPopup::Show(mail->Rewards(), true, [self] {
            if (self) SetShown(self->ads, true);
        });
    });
    // RemoveMail has already taken the mail out of memory, so a failed step puts it back, at the
    // end of the list and not in its old place. If it is still listed, AddMail changes nothing.
    if (!kept) MailInfoData::AddMail(mail);
    Refresh();
}

void MailPopup::CloseCheck() {
    if (Popup* popup = gameObject()->GetComponent<Popup>()) popup->Close();
    if (MailRedPoint* dot = MailRedPoint::Ins()) dot->Check();
}

} // namespace cw
