#pragma once

#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Scheduler.hpp"
#include "engine/sequence/Sequence.hpp"

#include <functional>

namespace cw {

// A task started on the timer: stop it with Timer::Stop.
struct TimerHandle {
    TimerId timer;
    SequenceHandle sequence;
    explicit operator bool() const { return static_cast<bool>(timer) || static_cast<bool>(sequence); }
};

// The persistent scheduler of the UI: callbacks after a delay, at the end of the frame, repeatedly,
// or once no dialog is open. Created on first use as the object "Timer[auto]".
class Timer : public PersistentSingleton<Timer> {
public:
    static constexpr double Wait1S = 1.0;
    static constexpr double WaitDialogSecond = 0.5;
    static WaitAwaiter FrameEnd() { return ::cw::EndOfFrame(); }

    // The timer, made when there is none yet; nullptr only when no game runs.
    static Timer* Ins();

    // After `time` seconds of scaled time; at once, inside this call, when `time` <= 0.
    static TimerHandle Schedule(std::function<void()> cb, double time);
    static TimerHandle EndOfFrame(std::function<void()> cb);
    // Every `time` seconds until stopped, the first call after the first wait.
    static TimerHandle LoopTask(std::function<void()> cb, double time);
    // After a frame and `wait` seconds, once no dialog is open (checked every half second).
    static TimerHandle WaitShowDialog(std::function<void()> cb, double wait);
    // An absent or finished handle is ignored.
    static void Stop(TimerHandle handle);
    static TimerHandle StartCoroutineByThis(Sequence sequence);

    // The menu module's top page holds more than one group.
    static bool IsDialogShowed();

private:
    static Sequence WaitShowDialogRoutine(std::function<void()> cb, double wait);
};

} // namespace cw
