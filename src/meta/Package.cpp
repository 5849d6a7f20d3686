/*
 * Shows the owned amount of each item kind and packs the frames of owned kinds into a grid.
 * Refresh does the whole job from the game data: it writes the counts, hides empty frames, places
 * the others and picks between the grid and the empty notice. It runs at Start and again on each
 * EventLuckyFresh until OnDestroy removes the listener.
 */
#include "meta/Package.hpp"

#include "meta/AudioManager.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

#include <array>
#include <string>
#include <utility>

namespace cw {

CW_REGISTER_COMPONENT(Package);

void Package::Bind(FieldBinder& b, Package& p) {
    b.Ref("SingleBreaker", p.SingleBreaker);
    b.Ref("RowBreaker", p.RowBreaker);
    b.Ref("ColumnBreaker", p.ColumnBreaker);
    b.Ref("RainbowBreaker", p.RainbowBreaker);
    b.Ref("OvenBreaker", p.OvenBreaker);
    b.Ref("BeginFiveMoves", p.BeginFiveMoves);
    b.Ref("BeginRainbow", p.BeginRainbow);
    b.Ref("BeginBombBreaker", p.BeginBombBreaker);
    b.Ref("Coupon", p.Coupon);
    b.Ref("package", p.package);
    b.Ref("nothing", p.nothing);
    b.Ref("line1", p.line1);
    b.Ref("line2", p.line2);
    b.Ref("closeButton", p.closeButton);
    b.Field("columns", p.columns);
    b.Field("cellSize", p.cellSize);
}

std::string_view Package::DescriptionKey(std::string_view itemName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kKeys{{
        {"Single Breaker", "Bag_Single"},
        {"Row Breaker", "Bag_Row"},
        {"Col Breaker", "Bag_Col"},
        {"Rainbow Breaker", "Bag_Rainbow"},
        {"Oven Breaker", "Bag_Oven"},
        {"Begin 5 Moves", "Bag_FiveMoves"},
        {"Begin Rainbow", "Bag_Begin_Rainbow"},
        {"Begin Bomb Breaker", "Bag_Begin_Bomb"},
        {"Coupon", "Bag_Coupon"},
    }};
    // Names are compared exactly, case and spaces included, so renaming an item object loses its
    // description.
    for (const auto& [name, key] : kKeys)
        if (name == itemName) return key;
    return {};
}

void Package::Awake() {
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<Package>(this)] {
            if (!self) return;
            if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

void Package::Start() {
    // Kept as a member because OnDestroy has to remove the same listener that was registered here.
    freshListener_ =
        ClientEventListener([self = Handle<Package>(this)](const ClientEvent&, const EventArgs&) {
            if (self) self->Refresh();
        });
    EventManager::EventLuckyFresh.Register(freshListener_);
    Refresh();
}

void Package::OnDestroy() {
    EventManager::EventLuckyFresh.Remove(freshListener_);
}

void Package::Refresh() {
    const GameData* data = GameData::Ins();
    // The order of this table is the order of the frames in the grid. It holds pointers to the
    // handles, so an unbound text can be skipped below.
    const std::pair<const Handle<Text>*, RewardType> counts[] = {
        {&SingleBreaker, RewardType::SingleBreaker},
        {&RowBreaker, RewardType::RowBreaker},
        {&ColumnBreaker, RewardType::ColumnBreaker},
        {&RainbowBreaker, RewardType::RainbowBreaker},
        {&OvenBreaker, RewardType::OvenBreaker},
        {&BeginFiveMoves, RewardType::BeginFiveMoves},
        {&BeginRainbow, RewardType::BeginRainbow},
        {&BeginBombBreaker, RewardType::BeginBombBreaker},
        {&Coupon, RewardType::Coupon},
    };
    visible_ = 0;
    for (const auto& [text, type] : counts) {
        if (!*text) continue;
        const int count = data ? data->GetItemAmount(type) : 0;
        (*text)->text = "+" + std::to_string(count);
        // The text's parent is the frame: that object is hidden and moved, not the text alone.
        GameObject* frame = (*text)->gameObject()->Parent();
        if (!frame) continue;
        frame->SetActive(count > 0);
        if (count <= 0) continue;
        if (RectTransform* r = frame->GetComponent<RectTransform>()) {
            // At least one column, since the count divides below.
            const int cols = std::max(columns, 1);
            // Columns are centred on x = 0 and the first row sits one cell above y = 0. With 3
            // columns of 260, the fifth shown frame (visible_ = 4) has column 1 and row 1, so it
            // lands at (0, 0); the first lands at (-260, 260).
            const float col = static_cast<float>(visible_ % cols) - static_cast<float>(cols - 1) / 2;
            r->SetAnchoredPosition(
                {col * cellSize.x, cellSize.y - static_cast<float>(visible_ / cols) * cellSize.y});
        }
        // Counted only for a shown frame, so kinds the player lacks leave no gap.
        ++visible_;
    }
    if (package) package->SetActive(visible_ > 0);
    if (nothing) nothing->SetActive(visible_ == 0);
    // Full rows at the default of three columns: the fourth frame brings line1, the seventh line2.
    // Both limits are fixed and do not follow `columns`.
    if (line1) line1->SetActive(visible_ > 3);
    if (line2) line2->SetActive(visible_ > 6);
}

} // namespace cw
