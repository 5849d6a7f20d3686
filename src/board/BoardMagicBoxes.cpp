// Magic boxes: a box hit at stage 1 opens at the end of the move, throws four cookies of one kind
// at edible pieces, which turn into that kind, and closes again at stage 3.
#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>

namespace cw {

namespace {

constexpr int kReleasesPerBox = 4;
constexpr float kCookieFlightSeconds = 0.4f;

} // namespace

void Board::AddToMagicBoxList(Item* magicBox) {
    if (!magicBox || !magicBox->node) return;
    // Hit twice at stage 1 in one move, a box still opens once.
    const Node* cell = magicBox->node.Get();
    for (const Handle<Node>& known : magicBoxList)
        if (known.Get() == cell) return;
    magicBoxList.emplace_back(magicBox->node);
}

std::vector<Item*> Board::GetCanExchangeOnBoard() const {
    return GetCanEatItemOnBoardOnBoard();
}

void Board::GenearteSomeSameColorCookie() {
    const LevelLoader* level = LevelLoader::instance();
    if (!level || level->boxUsingCookies.empty()) return;
    std::vector<Item*> candidates = GetCanExchangeOnBoard();
    // Every box opened in this call throws the same kind.
    const std::vector<ITEM_TYPE>& kinds = level->boxUsingCookies;
    const ITEM_TYPE kind = kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];

    for (const Handle<Node>& remembered : magicBoxList) {
        Node* box = remembered.Get();
        // A box that has left its cell meanwhile has nothing to open.
        if (!box || !box->item || !box->item->IsMagicBox()) continue;
        for (int release = 0; release < kReleasesPerBox && !candidates.empty(); ++release) {
            const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
            Item* candidate = candidates[pick];
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            ReleaseBoxCookie(box, candidate, kind);
        }
        box->ChangeNodeItemToTargetType(ITEM_TYPE::MagicBox_3, false);
    }
    magicBoxList.clear();
}

void Board::ReleaseBoxCookie(Node* box, Item* candidate, ITEM_TYPE kind) {
    box->item->ShowEffect(PrefabPath::CookieExplosion(box->item->color));
    // The thrown cookie belongs to no cell while it flies; the box keeps its own.
    Item* const opened = box->item.Get();
    Item* cookie = box->GenerateItem(kind);
    box->item = opened;
    if (!cookie) return;
    cookie->node.Reset();
    if (auto* sprite = cookie->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 1;
    GameObject* flying = cookie->gameObject();
    flying->SetPosition(flying->Position() + Vector3(Random::Presentation().Range(-0.5f, 0.5f),
                                                     Random::Presentation().Range(0.f, 0.5f), 0));

    const Handle<Board> self(this);
    const Handle<Item> thrown(cookie);
    const Handle<Item> target(candidate);
    Tweens::Move(flying, candidate->gameObject()->Position(), kCookieFlightSeconds)
        .SetEase(Ease::InCubic)
        .OnComplete([self, thrown, target, kind] {
            if (self) self->OnCompleteCookieMove(thrown, target, kind);
        });
}

void Board::OnCompleteCookieMove(Handle<Item> cookie, Handle<Item> candidate, ITEM_TYPE kind) {
    if (Item* hit = candidate.Get()) {
        hit->ShowEffect(PrefabPath::CookieExplosion(hit->color));
        if (Node* cell = hit->node.Get(); cell && cell->item == hit) cell->ChangeNodeItemToTargetType(kind, false);
    }
    if (Item* thrown = cookie.Get()) thrown->gameObject()->GetWorld().DestroyImmediate(thrown->gameObject());
}

} // namespace cw
