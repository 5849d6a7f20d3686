// The resolution sequence of a move: clear every line, let the board fall, repeat while lines form,
// then the board's own turn or the end of the level, and the release of the board.
#include "board/Board.hpp"
#include "board/BoardSound.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"
#include "progress/Configure.hpp"

#include "engine/core/Log.hpp"

namespace cw {

void Board::FindMatches() {
    StartSequence(DestroyMatches());
}

// Looks at the counter every 0.1 seconds, and waits for the end of the frame even when it is
// already zero. The pointer is read across frames, so it must outlive the sequence; the callers
// pass the board's own counters.
Sequence Board::WaitUntilZero(const int* counter) {
    if (*counter > 0) co_await Poll(0.1, [counter] { return *counter <= 0; });
    co_await EndOfFrame();
}

Sequence Board::DestroyMatches() {
    // Counts the runs in progress. Each run gives its count back once, either at the nested exit
    // below or at the end of EndOfTurn.
    ++matching;
    for (int wave = 1;; ++wave) {
        std::vector<MatchList> matches = GetMatches(FIND_DIRECTION::NONE, 3);
        for (const MatchList& line : matches) {
            // The combine calls come before the line is destroyed. A line of three only leads to
            // one when the wave holds more than three lines.
            const size_t n = line.size();
            if (n == 3 && matches.size() > 3)
                SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
            else if (n == 4)
                SetColRowBreakerCombine(line);
            else if (n >= 5)
                SetRainbowCombine(line);

            // One grass piece is enough to pass the flag to the whole line.
            bool grass = false;
            for (const Handle<Item>& piece : line)
                if (piece && piece->needGenreateGrass()) grass = true;
            for (const Handle<Item>& piece : line)
                if (Item* p = piece.Get()) p->Destroy(false, grass);
        }

        // Drop must wait until the destroyed pieces are done, since it moves others into the cells
        // they leave.
        co_await WaitUntilZero(&destroyingItems);
        Drop();
        co_await WaitUntilZero(&droppingItems);

        // Collectibles are looked at only when no line is left; collecting one also earns another
        // wave.
        if (HasMatches(FIND_DIRECTION::NONE, 3) || CollectCollectible()) {
            if (wave >= kMaxCascadeWaves) {
                const LevelLoader* level = LevelLoader::instance();
                Log::Error("[Board] level {} still lines up after {} waves of one move: new colours, the "
                           "cascade ends here",
                           level ? level->level : 0, wave);
                NoMoveRegenerate();
                break;
            }
            // Counts the waves after the first; EndOfTurn compares it with the threshold for the
            // encouraging popup.
            ++dropTime;
            continue;
        }
        break;
    }

    co_await WaitUntilZero(&flyingItems);

    // A nested run leaves the end of the turn to the run that started it.
    if (matching > 1) {
        --matching;
        co_return;
    }
    co_await EndOfTurn();
}

Sequence Board::EndOfTurn() {
    // Read once, before the board's turn, so a goal reached by the steps below does not change the
    // branch taken here.
    const bool completed = IsLevelCompleted();
    if (state == GAME_STATE::WAITING_USER_SWAP || (completed && state != GAME_STATE::PRE_WIN_AUTO_PLAYING)) {
        const Configure* c = Configure::instance();
        if (moveLeft > 0 && !completed) {
            if (MoveGingerbread()) {
                co_await Wait(c ? c->swapTime : 0.f);
                co_await Wait(0.2);
                // This run still holds its count, so matching goes from 1 to 2 in the inner run,
                // which leaves by the nested exit and does not start a second EndOfTurn.
                co_await DestroyMatches();
            }
            if (GenerateGingerbread()) {
                co_await Wait(0.2);
                co_await DestroyMatches();
            }
            if (DoPestEatAction()) {
                co_await Wait(0.4);
                co_await DestroyMatches();
            }
            GeneratePest();
            // New pollution comes only in a turn where the flag stayed off; it is cleared below
            // for the next turn.
            if (!isPollutionExploreThisTime) {
                GeneratePollution();
                co_await Wait(0.2);
            }
            if (!magicBoxList.empty()) {
                GenearteSomeSameColorCookie();
                co_await Wait(0.5);
                co_await DestroyMatches();
            }
            isPollutionExploreThisTime = false;
            if (IsTutorialActive())
                ShowTutorial();
            else
                Hint();
        } else if (moveLeft > 0) {
            // The level is complete with moves to spare, so they are played out before the win
            // popup.
            PreWinAutoPlay();
        } else if (completed) {
            ShowWinPopup();
            SaveLevelInfo();
            state = GAME_STATE::OPENING_POPUP;
            PlayBoardSound(BoardSound::PopupWin);
        } else if (!IsVipMember() || _vipFree5) {
            state = GAME_STATE::OPENING_POPUP;
            OpenLosePopup();
            PlayBoardSound(BoardSound::PopupLose);
        } else {
            vipFree5();
        }
    }

    --matching;
    const Configure* c = Configure::instance();
    if (c && dropTime >= c->encouragingPopup && state == GAME_STATE::WAITING_USER_SWAP &&
        !showingInspiringPopup)
        ShowInspiringPopup();
    // Swaps open again only when the last run has ended.
    if (matching == 0) lockSwap = false;
}

} // namespace cw
