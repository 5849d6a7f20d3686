/*
 * Runs one tutorial overlay and the press targets on it. Start scales the overlay and, given a
 * pointer, places it at a board cell or a UI element, moves the bubble clear of the board and sets
 * the pointer swinging. HelpPopupButton turns touches and a remote's presses into the popup's Down
 * and Up methods: Down sets touchIsSwallowed in Configure, Up clears it and then acts. The next
 * and skip buttons also move the Help singleton on, so its `step` and the visible overlay have to
 * change together.
 */
#include "play/HelpPopup.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "play/Help.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

namespace cw {

CW_REGISTER_COMPONENT(HelpPopup);
CW_REGISTER_COMPONENT(HelpPopupButton);

const std::map<int, float> HelpPopup::ScaleOfHelp = {{13, 0.9f}};

namespace {

int CurrentLevel() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}

void Swallow(bool on) {
    if (Configure* configure = Configure::instance()) configure->touchIsSwallowed = on;
}

} // namespace

void HelpPopup::Bind(FieldBinder& b, HelpPopup& h) {
    b.Ref("arrow", h.arrow);
    b.Field("pointAt", h.pointAt);
    b.Field("pointAtPath", h.pointAtPath);
}

void HelpPopup::Start() {
    // Boards that need the larger camera get slightly smaller overlays.
    if (const Camera* camera = Camera::Main(); camera && camera->orthographicSize == 10) {
        auto entry = ScaleOfHelp.find(CurrentLevel());
        const float scale = entry == ScaleOfHelp.end() ? kDefaultScale : entry->second;
        gameObject()->SetLocalScale({scale, scale, 1});
    }
    GameObject* pointer = arrow.Get();
    if (!pointer) return;
    // By default the pointer bobs 0.3 * 100 = 30 canvas units up and back. With two cells, say at
    // (-50, 20) and (30, 20), the travel becomes (80, 0) and it swipes from one to the other.
    Vector3 travel{0, kArrowTravel * 100, 0};
    RectTransform* rect = pointer->GetComponent<RectTransform>();
    if (rect && !pointAt.empty()) {
        if (auto from = CellOnOverlay(pointAt[0])) {
            rect->SetAnchoredPosition(*from);
            if (pointAt.size() > 1) {
                if (auto to = CellOnOverlay(pointAt[1])) travel = {to->x - from->x, to->y - from->y, 0};
            }
        }
    }
    if (rect && !pointAtPath.empty()) {
        const GameObject* target = gameObject()->GetWorld().Find(pointAtPath);
        const RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
        RectTransform* own = gameObject()->GetComponent<RectTransform>();
        if (targetRect && own) {
            // Brings the layout up to date first, since the rectangle read next could otherwise be
            // that of an earlier layout.
            Canvas::ForceUpdateCanvases();
            const Rect area = targetRect->ScreenRect();
            rect->SetAnchoredPosition(own->ScreenPointToLocal(area.Center()));
        } else {
            Log::Warning("[HelpPopup] nothing at \"{}\" to point at", pointAtPath);
        }
    }
    KeepBubbleOffBoard();
    Tweens::MoveLocal(pointer, travel, kArrowLeg)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

std::optional<Vector2> HelpPopup::CellOnOverlay(int order) const {
    Board* board = Board::Ins();
    const Camera* camera = Camera::Main();
    RectTransform* own = gameObject()->GetComponent<RectTransform>();
    // An order number outside the board gives nothing, and the pointer then keeps its template
    // position or its default travel.
    if (!board || !camera || !own || order < 0 || order >= static_cast<int>(board->nodes.size())) return {};
    const Node* node = board->nodes[static_cast<size_t>(order)].Get();
    if (!node) return {};
    Canvas::ForceUpdateCanvases();
    // The cell's place, not the node object's: node objects are not moved to their cells.
    const Vector3 screen = camera->WorldToScreenPoint(board->CellPosition(node->i, node->j));
    return own->ScreenPointToLocal({screen.x, screen.y});
}

void HelpPopup::KeepBubbleOffBoard() {
    // Booster steps keep the bubble where it is: lower down it would hide the tray they point at.
    if (!pointAtPath.empty()) return;
    Board* board = Board::Ins();
    const Camera* camera = Camera::Main();
    RectTransform* own = gameObject()->GetComponent<RectTransform>();
    if (!board || !camera || !own || board->Rows() < 2) return;
    std::vector<RectTransform*> parts;
    for (const char* name : {"Bubble", "Skip", "Next"})
        if (GameObject* part = gameObject()->Find(name))
            if (auto* rect = part->GetComponent<RectTransform>()) parts.push_back(rect);
    if (parts.empty()) return;
    Canvas::ForceUpdateCanvases();
    const Vector3 last = board->CellPosition(board->Rows() - 1, 0);
    const Vector3 above = board->CellPosition(board->Rows() - 2, 0);
    // The bottom edge lies half a cell beyond the last row's centre: with the last two rows at y
    // -2 and -3, the step between them is 1 and the edge comes out at -3.5.
    const Vector3 edge = last - (above - last) * 0.5f;
    const float boardBottom = own->ScreenPointToLocal(camera->WorldToScreenPoint(edge).xy()).y;
    // Screen rectangles grow downwards: yMin is a part's top, yMax its bottom.
    const Rect bubble = parts.front()->ScreenRect();
    const float bubbleTop = own->ScreenPointToLocal({bubble.Center().x, bubble.yMin()}).y;
    float lowest = bubbleTop;
    for (const RectTransform* part : parts) {
        const Rect r = part->ScreenRect();
        lowest = std::min(lowest, own->ScreenPointToLocal({r.Center().x, r.yMax()}).y);
    }
    constexpr float kGap = 12, kMargin = 16;
    // Local y grows upwards. With the bubble's top at -150 and the board's bottom at -200, 62
    // units put the top at -212, 12 below the board. With the lowest part at -380 and the
    // overlay's bottom at -480, 84 are free, so all 62 are used; a smaller room would win.
    const float wanted = bubbleTop - (boardBottom - kGap);
    const float room = lowest - (own->GetRect().yMin() + kMargin);
    const float shift = std::min(wanted, room);
    // A bubble already clear of the board, or with no room beneath it, stays put.
    if (shift <= 0) return;
    for (RectTransform* part : parts)
        part->SetAnchoredPosition(part->AnchoredPosition() - Vector2(0, shift));
}

void HelpPopup::NextButtonDown() {
    Swallow(true);
}

void HelpPopup::NextButtonUp() {
    // Cleared before any early return, or touches would stay swallowed after the button is
    // released.
    Swallow(false);
    Help* help = Help::Ins();
    const int level = CurrentLevel();
    if (!help) return;
    // The goal's step (level 1's third) has said all there is: its button lets the player play.
    if (help->step != 1 || (level != 1 && level != 13)) {
        gameObject()->SetActive(false);
        return;
    }
    GameObject* parent = gameObject()->Parent();
    // If the overlay cannot be made, this one stays up and `step` stays 1, so the button can be
    // pressed again.
    if (!help->CreateStep(level, 2, parent)) return;
    // Show looks for a number above `step`, so level 1 goes on to 3; on level 13, Help::Hide ends
    // the tutorial at 2.
    help->step = 2;
    gameObject()->SetActive(false);
}

void HelpPopup::SkipButtonDown() {
    Swallow(true);
}

void HelpPopup::SkipButtonUp() {
    Swallow(false);
    Help* help = Help::Ins();
    if (!help) return;
    help->step = 0;
    if (GameData* data = GameData::Ins()) data->SaveHelpShow();
    // A map step stands in the level popup, not under the Help object that ending hides.
    gameObject()->SetActive(false);
    help->SelfDisactive();
}

void HelpPopup::MaskDown() {
    Swallow(true);
}

void HelpPopup::MaskUp() {
    Swallow(false);
}

void HelpPopupButton::Bind(FieldBinder& b, HelpPopupButton& h) {
    b.Field("role", h.role);
}

HelpPopup* HelpPopupButton::Popup() const {
    return gameObject()->GetComponentInParent<HelpPopup>();
}

bool HelpPopupButton::CanFocus() const {
    // The mask only blocks touches, so a remote's focus passes over it.
    return role != "mask" && IsActiveAndEnabled() && GetComponent<RectTransform>();
}

Rect HelpPopupButton::FocusRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect();
}

// The handlers ignore the event's contents, so an empty one will do.
void HelpPopupButton::FocusSubmit(bool down) {
    PointerEventData e;
    if (down)
        OnPointerDown(e);
    else
        OnPointerUp(e);
}

void HelpPopupButton::OnPointerDown(PointerEventData&) {
    HelpPopup* popup = Popup();
    if (!popup) return;
    if (role == "next")
        popup->NextButtonDown();
    else if (role == "skip")
        popup->SkipButtonDown();
    else
        popup->MaskDown();
}

void HelpPopupButton::OnPointerUp(PointerEventData&) {
    HelpPopup* popup = Popup();
    if (!popup) return;
    if (role == "next")
        popup->NextButtonUp();
    else if (role == "skip")
        popup->SkipButtonUp();
    else
        popup->MaskUp();
}

} // namespace cw
