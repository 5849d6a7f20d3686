// One attempt from the board's first frame to its result: the opening with the target popup, the
// win and the lose, the saved result, the extra moves (VIP, continues, the five-moves piece) and the
// encouragement banners after long cascades.
#include "board/Board.hpp"

#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "board/PrefabPath.hpp"
#include "client/StatEvent.hpp"
#include "progress/Configure.hpp"
#include "progress/Constants.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

namespace {

// Closes what an opener opened, when it is still there.
void ClosePopup(PopupOpener* opener) {
    if (!opener || !opener->insPopup) return;
    if (Popup* popup = opener->insPopup->GetComponent<Popup>())
        popup->Close();
    else
        opener->insPopup->GetWorld().Destroy(opener->insPopup.Get());
}

} // namespace

void Board::BindLevelFlow(FieldBinder& b, Board& board) {
    b.Ref("targetPopup", board.targetPopup);
    b.Ref("completedPopup", board.completedPopup);
    b.Ref("winPopup", board.winPopup);
    b.Ref("losePopup", board.losePopup);
    b.Ref("finalLosePopup", board.finalLosePopup);
    b.Ref("plus5MovesPopup", board.plus5MovesPopup);
    b.Ref("amazingPopup", board.amazingPopup);
    b.Ref("excellentPopup", board.excellentPopup);
    b.Ref("greatPopup", board.greatPopup);
}

void Board::Start() {
    const LevelLoader* level = LevelLoader::instance();
    if (const GameData* data = GameData::Ins(); data && level) {
        oldScore = data->GetLevelScore(level->level);
        oldStar = data->GetLevelStar(level->level);
    }
    state = GAME_STATE::PREPARING_LEVEL;
    if (!CanStartLevel()) return;
    moveLeft = level->moves;
    target1Left = level->target1Amount;
    target2Left = level->target2Amount;
    target3Left = level->target3Amount;
    target4Left = level->target4Amount;
    GenerateBoard();
    GenerateNoMatches();
    // After the no-lines pass, whose recolouring would turn a placed bomb back into a plain cookie;
    // each booster takes a cookie's place in its colour, so no line appears.
    SetBeginBooster();
    StartTargetPopup();
    JObject param;
    param["等级"] = std::to_string(level->level);
    StatEvent::等级.Trigger(param);
}

void Board::StartTargetPopup() {
    StartSequence(TargetPopup());
}

Sequence Board::TargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await Wait(0.5);
    Screen().PlaySound(BoardSound::PopupTarget);
    GameObject* popup = targetPopup ? targetPopup->OpenPopup(true, true) : nullptr;
    Handle<GameObject> opened(popup);
    co_await Wait(1);
    if (opened && opened->ChildCount() > 1) {
        for (int slot = 1; slot <= 4; ++slot) {
            Image* icon = Screen().TargetPopupIcon(opened.Get(), slot);
            if (!icon || !icon->gameObject()->ActiveInHierarchy()) continue;
            icon->gameObject()->SetActive(false);
            GameObject* copy = getFlyItem(icon);
            StartSequence(CollectItemAnim(Handle<GameObject>(copy), slot, false));
        }
        ClosePopup(targetPopup.Get());
    }
    co_await Wait(0.5);
    state = GAME_STATE::WAITING_USER_SWAP;
    if (IsTutorialActive())
        ShowTutorial();
    else
        Hint();
    if (Configure* c = Configure::instance(); c && c->beginFiveMoves) StartSequence(Plus5MovesPopup());
}

GameObject* Board::getFlyItem(const Image* icon) {
    GameObject* copy = GameObject::Create("Flying Cookie");
    copy->renderLayer = "On Top UI";
    if (!icon) return copy;
    copy->SetPosition(Screen().WorldPositionOf(icon->gameObject()));
    auto* sprite = copy->AddComponent<SpriteRenderer>();
    sprite->sprite = icon->sprite;
    sprite->sortingLayer = "On Top UI";
    return copy;
}

Sequence Board::Plus5MovesPopup() {
    if (Configure* c = Configure::instance()) c->beginFiveMoves = false;
    if (!plus5MovesPopup) co_return;
    plus5MovesPopup->OpenPopup(true, false);
    co_await Wait(1);
    ClosePopup(plus5MovesPopup.Get());
}

void Board::ShowWinPopup() {
    Screen().ShowBonusSkip(false);
    // The skip button ends the bonus here too: the board must not stay in the bonus state.
    state = GAME_STATE::OPENING_POPUP;
    StopAllSequences();
    if (GameObject* star = tempStar.Get()) star->GetWorld().DestroyImmediate(star);
    tempStar.Reset();
    if (winPopup) winPopup->OpenPopup(false, true);
    SaveLevelInfo();
    Screen().PlaySound(BoardSound::PopupWin);
}

void Board::SaveLevelInfo() {
    SetStars();
    GameData* data = GameData::Ins();
    const LevelLoader* level = LevelLoader::instance();
    if (!data || !level) {
        Log::Error("[Board] the result of the attempt cannot be saved: no player data");
        return;
    }
    const Configure* c = Configure::instance();
    const int maxLevel = c ? c->maxLevel : level->level;
    const bool opensNext = data->GetOpendedLevel() == level->level && level->level < maxLevel;
    // The first three stars pay coins; they are saved with the rest of the result, the win popup shows them.
    const int coins = star == 3 && oldStar <= 2
                          ? (IsVipMember() ? Constants::VipThreeStarCoins : Constants::ThreeStarCoins)
                          : 0;
    data->SaveLevelResult(level->level, score, star, opensNext ? level->level + 1 : 0, coins);
}

bool Board::IsVipMember() const {
    return Screen().IsVip();
}

void Board::vipFree5() {
    CommonTip::Show(LocalizedUtil::t("Vip_Play_Tip"));
    // Granted at once so a second end of a move cannot start another round while this one flies.
    _vipFree5 = true;
    StartSequence(VipFree5Sequence());
}

Sequence Board::VipFree5Sequence() {
    const Handle<GameObject> fly = Screen().MakeFlyItem(flyPrefab, nullptr);
    co_await Wait(1);
    Screen().FlyFiveMoves(fly);
    moveLeft = 5;
    Screen().MovesAdded(5);
    ResumePlay();
}

void Board::ResumePlay() {
    state = GAME_STATE::WAITING_USER_SWAP;
    checkHintCall = 0;
    Hint();
}

void Board::OpenLosePopup() {
    if (losePopup) losePopup->OpenPopup(true, true);
    Screen().PlaySound(BoardSound::PopupLose);
}

Sequence Board::showFinalLose() {
    co_await Wait(0.8);
    Log::Info("[Board] no move left after {} new colourings: the attempt is lost", kMaxRegenerations);
    if (finalLosePopup) finalLosePopup->OpenPopup(false, true);
}

void Board::AddMosesItemDestory(Node* ItemNode) {
    if (!ItemNode) return;
    StartSequence(Add_5MovesItemDestory(CellPosition(ItemNode->i, ItemNode->j)));
}

Sequence Board::Add_5MovesItemDestory(Vector3 piecePosition) {
    const Vector3 at = Screen().HudPositionOf(piecePosition);
    const Handle<GameObject> fly = Screen().MakeFlyItem(flyPrefab, &at);
    co_await Wait(0.1);
    Screen().FlyFiveMoves(fly);
    co_await Wait(0.8);
    moveLeft += 5;
    Screen().MovesAdded(5);
}

void Board::ShowInspiringPopup() {
    // Which word of praise shows is only seen.
    const int r = Random::Presentation().Range(0, 3);
    PopupOpener* openers[] = {amazingPopup.Get(), excellentPopup.Get(), greatPopup.Get()};
    StartSequence(InspiringPopup(Handle<PopupOpener>(openers[r]), r));
    Screen().PlaySound(r == 0 ? BoardSound::Amazing : r == 1 ? BoardSound::Excellent : BoardSound::Great);
}

Sequence Board::InspiringPopup(Handle<PopupOpener> popupOpener, int encouraging) {
    if (showingInspiringPopup)
        co_await NextFrame();
    else
        showingInspiringPopup = true;
    if (popupOpener) popupOpener->OpenPopup(true, false);
    co_await Wait(1);
    PopupOpener* matching[] = {amazingPopup.Get(), excellentPopup.Get(), greatPopup.Get()};
    if (encouraging >= 0 && encouraging < 3) ClosePopup(matching[encouraging]);
    co_await Wait(1);
    showingInspiringPopup = false;
}

} // namespace cw
