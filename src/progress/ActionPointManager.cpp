/*
 * Counts lives and regenerates them from two clocks: `_LastTime`, a stored timestamp that lets
 * Awake catch up after a restart, and `_modTime`, the seconds into the current period that Tick
 * advances. Gains and costs meet in Apply, which changes the count, announces it and saves it.
 * Unlimited lives are stored as a start time plus a number of added periods, from which Awake
 * works out what is left.
 */
#include "progress/ActionPointManager.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "progress/Configure.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(ActionPointManager);

namespace {

constexpr std::string_view kTag = "ActionPointManager";

} // namespace

void ActionPointManager::Bind(FieldBinder& b, ActionPointManager& m) {
    b.Field("APCD", m.APCD);
    b.Field("infiniteTime", m.infiniteTime);
    b.Field("_MaxAP", m._MaxAP);
}

void ActionPointManager::Awake() {
    PersistentSingleton<ActionPointManager>::Awake();
    // A duplicate stops here; connecting it too would handle a signalled gain in both.
    if (Ins() != this) return;
    addAPConnection_ = GameData::onAddAP.Connect(
        [this](bool isLimit, int point, bool iscutfrom30) { AddAP(isLimit, point, iscutfrom30); });

    _CurrrntAP = SafePrefs::GetInt(kTag, CurrentActionPoint, 0);
    _LastTime = SafePrefs::GetLong(kTag, LastAddAPTime, 0);
    overlaytime = std::max(0, SafePrefs::GetInt(kTag, Configure::OVERLAY_TIME, 0));

    const int64_t now = TimeUtil::Timestamp();
    // With an APCD of 600, 1500 seconds away give 2 points. With nothing stored `_LastTime` is 0,
    // and the limit to `_MaxAP` keeps the huge quotient within an int.
    if (now - _LastTime >= APCD && _CurrrntAP < _MaxAP)
        Apply(true, static_cast<int>(std::min<int64_t>((now - _LastTime) / APCD, _MaxAP)), false);

    const int64_t chainStart = SafePrefs::GetLong(kTag, LastUseInfiniteAP, 0);
    // Three periods of 1800 make 5400 seconds; a chain begun 2000 seconds ago has 3400 left.
    const int64_t chainLength = static_cast<int64_t>(infiniteTime) * (1 + overlaytime);
    if (chainStart > 0 && now - chainStart < chainLength) {
        isInfiniteAP = true;
        RemainInfiniteTime = chainStart + chainLength - now;
    }
    StartTimer();
}

void ActionPointManager::OnDestroy() {
    addAPConnection_.Disconnect();
    PersistentSingleton<ActionPointManager>::OnDestroy();
}

void ActionPointManager::OnApplicationPause(bool paused) {
    const int64_t now = TimeUtil::Timestamp();
    if (paused) {
        pausedAt_ = now;
        return;
    }
    const int64_t away = pausedAt_ > 0 ? now - pausedAt_ : 0;
    pausedAt_ = 0;
    // Also covers a device clock set back while away.
    if (away <= 0) return;
    if (isInfiniteAP) {
        RemainInfiniteTime -= away;
        if (RemainInfiniteTime <= 0) SetInfiniteAP(false);
    }
    const int64_t counted = _modTime + away;
    if (counted >= APCD) {
        Apply(true, static_cast<int>(std::min<int64_t>(counted / APCD, _MaxAP)), false);
        // The point falls due on the stored clock too: what is left of the period still counts.
        _LastTime = now - counted % APCD;
        SafePrefs::SetLong(kTag, LastAddAPTime, _LastTime);
        // Set after Apply, which overwrites `_modTime`. With 400 seconds counted, 900 away and an
        // APCD of 600, the 1300 give 2 points and leave 100.
        _modTime = counted % APCD;
    } else {
        _modTime = counted;
    }
    StartTimer();
}

int64_t ActionPointManager::RemainTime() const {
    return _LastTime + APCD - TimeUtil::Timestamp();
}

// Restarts the timer after a capped gain. Tick calls Apply directly, since going through here
// would stop the sequence it is running in.
void ActionPointManager::AddAP(bool isLimit, int point, bool iscutfrom30) {
    Apply(isLimit, point, iscutfrom30);
    if (isLimit) StartTimer();
}

// The double remainder keeps `_modTime` between 0 and APCD - 1 even if the device clock is behind
// `_LastTime`: -50 with an APCD of 600 gives 550. `ChangeAP` and the count are set before the
// event, so listeners read the new values.
void ActionPointManager::Apply(bool isLimit, int point, bool iscutfrom30) {
    const int64_t now = TimeUtil::Timestamp();
    // The period's count follows the stored clock, so a gain between ticks keeps the next point's time.
    _modTime = ((now - _LastTime) % APCD + APCD) % APCD;
    if (iscutfrom30) {
        _LastTime = now;
        SafePrefs::SetLong(kTag, LastAddAPTime, _LastTime);
    }
    if (isLimit) {
        if (_CurrrntAP < _MaxAP) _CurrrntAP = std::clamp(_CurrrntAP + point, 0, _MaxAP);
        _LastTime = now;
        SafePrefs::SetLong(kTag, LastAddAPTime, _LastTime);
    } else {
        _CurrrntAP =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{_CurrrntAP} + point, 0, kMaxUncappedAP));
    }
    ChangeAP = point;
    EventManager::EventAPChange.Trigger();
    SafePrefs::SetInt(kTag, CurrentActionPoint, _CurrrntAP);
}

// Adding a period leaves the stored start alone and raises `overlaytime`, which Awake uses to work
// out the chain's length; with periods of 1800, 1000 seconds left become 2800.
void ActionPointManager::SetInfiniteAP(bool on) {
    if (!on) {
        // Ending the chain for good: a restart must not bring back what is left of it.
        isInfiniteAP = false;
        RemainInfiniteTime = 0;
        overlaytime = 0;
        SafePrefs::SetInt(kTag, Configure::OVERLAY_TIME, 0);
        SafePrefs::SetLong(kTag, LastUseInfiniteAP, 0);
        return;
    }
    isInfiniteAP = true;
    if (RemainInfiniteTime > 0) {
        RemainInfiniteTime += infiniteTime;
        overlaytime += 1;
    } else {
        RemainInfiniteTime = infiniteTime;
        overlaytime = 0;
        SafePrefs::SetLong(kTag, LastUseInfiniteAP, TimeUtil::Timestamp());
    }
    SafePrefs::SetInt(kTag, Configure::OVERLAY_TIME, overlaytime);
}

bool ActionPointManager::SpendForLevel() {
    if (isInfiniteAP) return true;
    const int cost = -Constants::PassLevelConsume;
    if (_CurrrntAP < cost) return false;
    const int before = _CurrrntAP;
    AddAP(false, Constants::PassLevelConsume, false);
    // With a cap of 30 and a cost of 5 this holds for 30 to 34, the counts that drop below the
    // cap. It follows AddAP because Apply sets `_modTime` as well.
    if (before >= _MaxAP && before < _MaxAP + cost) _modTime = 0;
    return true;
}

void ActionPointManager::StartTimer() {
    // A second loop running beside the first would count the seconds twice.
    StopSequence(timer_);
    timer_ = StartSequence(Timer());
}

Sequence ActionPointManager::Timer() {
    for (;;) {
        // Real seconds: lives keep regenerating while the game is paused or slowed.
        co_await WaitRealtime(1.0);
        Tick();
    }
}

void ActionPointManager::Tick() {
    _modTime += 1;
    EventManager::EventGrowthTimeChange.Trigger();
    if (isInfiniteAP) {
        RemainInfiniteTime -= 1;
        EventManager::EventInfiniteChange.Trigger();
        if (RemainInfiniteTime <= 0) SetInfiniteAP(false);
    }
    if (_modTime >= APCD) {
        // The timer goes on as the fresh one a capped gain starts: the loop is already at a period's start.
        Apply(true, 1, false);
        _modTime = 0;
    }
}

} // namespace cw
