// The bonus sequence: targets met with moves left, each left-over move sends a star from the moves
// text to a plain cookie that turns into a breaker, then every special on the board fires until
// the board is still and the win popup opens.
#include "board/Board.hpp"

#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "ui/Popup.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cw {

namespace {
constexpr double kStarFlight = 0.2;
} // namespace

// Picks without repeats, since each chosen entry leaves the candidate list. Asking for more than
// there are returns all candidates in random order, and a number of zero or less returns an empty
// list.
std::vector<Item*> Board::GetRandomItems(int number) const {
    std::vector<Item*> candidates;
    for (Item* item : GetListItems())
        if (item && item->node && !item->destroying && item->IsCookie()) candidates.push_back(item);
    std::vector<Item*> picked;
    while (static_cast<int>(picked.size()) < number && !candidates.empty()) {
        const size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
        picked.push_back(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return picked;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
    std::vector<Item*> specials;
    for (Item* item : GetListItems())
        if (item && !item->destroying &&
            (item->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(item->type)))
            specials.push_back(item);
    return specials;
}

// OPENING_POPUP holds while the banner shows; the sequence itself moves on to
// PRE_WIN_AUTO_PLAYING. Its handle is kept so that BonusRunning can ask about it later.
void Board::PreWinAutoPlay() {
    HideHint();
    dropTime = 1;
    state = GAME_STATE::OPENING_POPUP;
    bonus_ = StartSequence(PreWinAutoPlaySequence());
}

// A set handle alone proves nothing, as the sequence may have ended, so the runner is asked.
// Without an app the answer is false.
bool Board::BonusRunning() const {
    App* app = App::Current();
    return app && bonus_ && app->Sequences().IsRunning(bonus_);
}

Sequence Board::PreWinAutoPlaySequence() {
    co_await Wait(0.5);
    Handle<GameObject> banner(completedPopup ? completedPopup->OpenPopup(true, false) : nullptr);
    Screen().PlaySound(BoardSound::BonusTime);
    co_await Wait(1);
    // The banner may have gone during the wait, or never opened, so the handle is tested before
    // use.
    if (banner)
        if (Popup* popup = banner->GetComponent<Popup>()) popup->Close();
    co_await Wait(0.5);

    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    Screen().ShowBonusSkip(true);

    // Handles rather than raw pointers, because a picked cookie can be destroyed while an earlier
    // star flies. One that is gone is skipped and costs no move. With 20 moves left and 15 plain
    // cookies, 15 stars fly and moveLeft ends at 5.
    std::vector<Handle<Item>> picked;
    for (Item* item : GetRandomItems(moveLeft))
        picked.emplace_back(item);
    for (const Handle<Item>& cookie : picked) {
        if (!cookie) continue;
        cookie->SetRandomNextType();
        cookie->nextSound = false;
        --moveLeft;
        Screen().MoveUsed(true);
        co_await FlyStar(cookie);
        // Fetched again because the cookie may have vanished during the flight; its move stays
        // spent either way.
        if (Item* piece = cookie.Get()) piece->Destroy(false, false);
        co_await Wait(0.1);
    }

    co_await Wait(0.5);
    // Fires one special per pass and lets the board settle before choosing again. The list is
    // rebuilt each time, so no raw pointer from it is used after a wait.
    while (true) {
        std::vector<Item*> specials = GetAllSpecialItems();
        if (!specials.empty()) {
            Item* piece = specials[static_cast<size_t>(Random::Range(0, static_cast<int>(specials.size())))];
            // There is no swap partner here to give the rainbow a colour, so one is drawn from the
            // level's colours. With no colours to draw from, it is only destroyed.
            if (piece->type == ITEM_TYPE::COOKIE_RAINBOW) {
                const LevelLoader* level = LevelLoader::instance();
                if (level && !level->usingColors.empty())
                    piece->DestroyItemsSameColor(level->RandomColor(), false);
            }
            piece->Destroy(false, false);
            co_await WaitUntilZero(&destroyingItems);
            Drop();
            co_await WaitUntilZero(&droppingItems);
            continue;
        }
        co_await DestroyMatches();
        // Clearing matches can leave new specials behind, so the list is read once more before the
        // sequence may end.
        if (!GetAllSpecialItems().empty()) continue;
        co_await WaitUntilZero(&destroyingItems);
        co_await WaitUntilZero(&droppingItems);
        co_await Wait(0.5);
        state = GAME_STATE::OPENING_POPUP;
        ShowWinPopup();
        co_return;
    }
}

Sequence Board::FlyStar(Handle<Item> cookie) {
    // The start is read once, while the target is read every frame in case the cookie moves.
    const Vector3 from = Screen().WorldPositionOf(Screen().MovesText());
    GameObject* star = Templates::Instantiate(PrefabPath::StarGold);
    if (!star) {
        Log::Error("[Board] no {} for the bonus stars", PrefabPath::StarGold);
        co_return;
    }
    tempStar = star;
    star->SetPosition(from);
    const double began = Time::time();
    // Unseen, the star only takes its time: the loop below then ends in the frame it would have.
    if (!Presentation::EffectsShown()) co_await Wait(kStarFlight);
    while (true) {
        const double elapsed = Time::time() - began;
        const float f = static_cast<float>(elapsed / kStarFlight);
        if (tempStar && cookie) {
            const Vector3 to = cookie->gameObject()->Position();
            // The bow lifts the path off the straight line. At 0.1 s f is 0.5 and the sine is 1,
            // so the star is halfway and shifted by (1, 1); at f = 1 the shift is back to about
            // zero and the star meets the cookie.
            const float bow = std::sin(std::numbers::pi_v<float> * std::clamp(f, 0.f, 1.f));
            tempStar->SetPosition(from + (to - from) * f + Vector3(1, 1, 0) * bow);
        }
        // The small tolerance stops a rounding error in the clock from costing one more frame.
        if (elapsed + 1e-7 >= kStarFlight) break;
        co_await NextFrame();
    }
    if (GameObject* flown = tempStar.Get()) flown->GetWorld().DestroyImmediate(flown);
    tempStar.Reset();
}

} // namespace cw
