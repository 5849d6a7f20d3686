#pragma once

#include "progress/Constants.hpp"

#include "engine/core/Signal.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class FieldBinder;

// Owner of the lives: the count, its regeneration one point every APCD seconds up to the cap, and
// the unlimited-lives periods. One for the whole run; it keeps its state in the encrypted store so a
// restart goes on from the device clock.
class ActionPointManager : public PersistentSingleton<ActionPointManager> {
public:
    static constexpr std::string_view CurrentActionPoint = "CurrentActionPoint";
    static constexpr std::string_view LastAddAPTime = "LastAddAPTime";
    static constexpr std::string_view LastUseInfiniteAP = "LastUseInfiniteAP";
    // Gains without the cap stop here.
    static constexpr int32_t kMaxUncappedAP = 1000;

    int64_t _modTime = 0;
    bool isInfiniteAP = false;
    int32_t APCD = Constants::ActonPointCD;
    int32_t infiniteTime = 1800;
    int32_t _MaxAP = 30;
    int32_t ChangeAP = 0;
    int64_t RemainInfiniteTime = 0;
    int64_t _LastTime = 0;
    int32_t _CurrrntAP = 0;
    // Periods added to the running chain after its first one.
    int32_t overlaytime = 0;

    // Offline regeneration, unlimited lives left from the last run, then the per-second timer.
    void Awake() override;
    void OnDestroy() override;
    // While the game is in the background the timer does not tick: on return the seconds away count
    // as if it had.
    void OnApplicationPause(bool paused) override;

    bool IsInfiniteAP() const { return isInfiniteAP; }
    // True starts a period or adds one to the running chain; false ends unlimited lives.
    void SetInfiniteAP(bool on);
    int CurrentAP() const { return _CurrrntAP; }
    int64_t ModTime() const { return _modTime; }
    void SetModTime(int64_t value) { _modTime = value; }
    // Seconds to the next point by the stored clock.
    int64_t RemainTime() const;
    // Seconds until the per-second timer gives the next point.
    int64_t SecondsToNextPoint() const { return APCD - _modTime; }

    // With `isLimit` the count stays within the cap (a count above it is left alone) and the
    // regeneration clock restarts; without, it stays within 0 to 1000.
    void AddAP(bool isLimit, int point, bool iscutfrom30);

    // What starting a level costs: nothing while unlimited lives run, else Constants::PassLevelConsume.
    // False (nothing spent) with too few points. Leaving the cap restarts the period so the first
    // point comes a full APCD later.
    bool SpendForLevel();

    static void Bind(FieldBinder& b, ActionPointManager& m);

private:
    void Apply(bool isLimit, int point, bool iscutfrom30);
    void StartTimer();
    void Tick();
    Sequence Timer();

    SequenceHandle timer_;
    int64_t pausedAt_ = 0;
    ScopedConnection addAPConnection_;
};

} // namespace cw
