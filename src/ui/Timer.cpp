/*
 * Starts delayed, end-of-frame, repeating and dialog-waiting callbacks for the UI. Plain callbacks
 * go to the application's timers and coroutines to the component's sequences, so a TimerHandle
 * carries one of the two ids. Starts that have to wait go through Ins, which creates the component
 * on demand; without a game the handle comes back empty.
 */
#include "ui/Timer.hpp"

#include "ui/UIMod.hpp"

#include "engine/app/App.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Timer);

Timer* Timer::Ins() {
    if (Timer* timer = PersistentSingleton<Timer>::Ins()) return timer;
    if (!App::Current()) return nullptr;
    GameObject::Create("Timer[auto]")->AddComponent<Timer>();
    return PersistentSingleton<Timer>::Ins();
}

TimerHandle Timer::Schedule(std::function<void()> cb, double time) {
    // This runs even without a game, and the empty handle leaves nothing to stop.
    if (time <= 0) {
        if (cb) cb();
        return {};
    }
    Timer* timer = Ins();
    if (!timer) return {};
    return {App::Current()->Timers().After(time, std::move(cb), timer->LifeToken()), {}};
}

TimerHandle Timer::EndOfFrame(std::function<void()> cb) {
    Timer* timer = Ins();
    if (!timer) return {};
    return {App::Current()->Timers().AtEndOfFrame(std::move(cb), timer->LifeToken()), {}};
}

TimerHandle Timer::LoopTask(std::function<void()> cb, double time) {
    Timer* timer = Ins();
    if (!timer) return {};
    return {App::Current()->Timers().Every(time, std::move(cb), timer->LifeToken()), {}};
}

TimerHandle Timer::WaitShowDialog(std::function<void()> cb, double wait) {
    return StartCoroutineByThis(WaitShowDialogRoutine(std::move(cb), wait));
}

// cb is taken by value, so the coroutine's frame keeps it alive across the waits.
Sequence Timer::WaitShowDialogRoutine(std::function<void()> cb, double wait) {
    co_await NextFrame();
    if (wait > 0) co_await Wait(wait);
    // Checked again after each wait: a dialog closing 0.1 s after a check is noticed about 0.4 s
    // later.
    while (IsDialogShowed())
        co_await Wait(WaitDialogSecond);
    if (cb) cb();
}

void Timer::Stop(TimerHandle handle) {
    App* app = App::Current();
    if (!app) return;
    if (handle.timer) app->Timers().Cancel(handle.timer);
    if (handle.sequence) app->Sequences().Stop(handle.sequence);
}

TimerHandle Timer::StartCoroutineByThis(Sequence sequence) {
    Timer* timer = Ins();
    if (!timer) return {};
    return {{}, timer->StartSequence(std::move(sequence))};
}

bool Timer::IsDialogShowed() {
    const UIMod* menu = UIMod::Dialogs();
    if (!menu || menu->Pages.empty()) return false;
    // A top page with one group gives false, with two true.
    return menu->Pages.back().size() > 1;
}

} // namespace cw
