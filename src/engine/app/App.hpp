#pragma once

#include "engine/app/Time.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace cw {

class World;
class SequenceRunner;
class Scheduler;
class TweenManager;

// A platform layer plugged into the frame: input before the fixed steps, drawing after LateUpdate.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void PollInput() {}
    virtual void Render() {}
    // Nothing to take in or show next frame (no input waiting, nothing drawn): the frame may be passed by.
    virtual bool Quiet() const { return false; }
};

// One running game: the world of objects, its clock, sequences, timers and tweens. Exactly one
// App is current at a time; game code reaches it through the static accessors.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // One frame with `realDelta` seconds of real time: input, fixed steps, Update, sequences and
    // timers, tweens, LateUpdate, render, end-of-frame work, deferred destruction, scene change.
    void Step(double realDelta);
    // The next frame of `realDelta` would run no game code: no input, no component with work, no
    // sequence or timer due, no tween starting, ending or calling back.
    bool NextFrameQuiet(double realDelta) const;
    // Moves the clock and the tweens on by one frame without running it; only when NextFrameQuiet.
    // The game then plays on exactly as if the frame had been stepped.
    void PassFrame(double realDelta);
    // Sets the tweens' targets to where the passed frames left them; before the next Step or a look
    // at the objects.
    void ShowPassedFrames();
    // Runs frames on the real clock until Quit(), capping the rate at `maxFps` (0: no cap).
    void RunRealtime(int maxFps = 60);
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Runs `action` once after this frame's destruction pass (scene changes happen there).
    void AfterFrame(std::function<void()> action) { afterFrame_.push_back(std::move(action)); }

    void AddHooks(FrameHooks* hooks) { hooks_.push_back(hooks); }
    void RemoveHooks(FrameHooks* hooks);
    // Tells every component that the application was paused or resumed, or is quitting.
    void NotifyPause(bool paused);
    void NotifyQuit();

    TimeState& Clock() { return time_; }
    World& GetWorld() { return *world_; }
    SequenceRunner& Sequences() { return *sequences_; }
    Scheduler& Timers() { return *scheduler_; }
    TweenManager& Tweens() { return *tweens_; }

    // State of this run that a part of the game keeps (AppLocal<T>, engine/app/AppLocal.hpp): made on
    // first use, gone with the App.
    template <typename T> T& Local() {
        std::shared_ptr<void>& slot = locals_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // Calls `call` on each hook there when the loop began that is still there when its turn comes (a
    // hook may remove another: its owner destroyed at once by an input or an answer).
    template <typename Call> void EachHook(Call call);

    // First, so it outlives the world: objects may still reach it while they are destroyed.
    std::map<std::type_index, std::shared_ptr<void>> locals_;
    TimeState time_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<World> world_;
    std::vector<FrameHooks*> hooks_;
    std::vector<FrameHooks*> hookScratch_; // the copy EachHook walks, kept for its capacity
    std::vector<std::function<void()>> afterFrame_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    App* previous_ = nullptr;
};

// Steps an App on a virtual clock: fixed frames, no waiting, the same result every run.
class VirtualClock {
public:
    explicit VirtualClock(App& app, double frameSeconds = 0.02) : app_(app), frame_(frameSeconds) {}
    // Frames in which nothing would happen are passed by instead of stepped: the same game, without
    // the work of frames that only wait.
    void PassQuietFrames(bool pass) { passQuiet_ = pass; }
    // Frames stepped and passed so far.
    int64_t Stepped() const { return stepped_; }
    int64_t Passed() const { return passed_; }
    void Frames(int count);
    // Frames for a caller that reads no object's transform before its next Frames or
    // App::ShowPassedFrames: tweens moved on passed frames are not shown after each of them.
    void FramesUnshown(int count);
    void Advance(double seconds);
    // Steps until `done` holds (checked after every frame) or `maxSeconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

private:
    void Frame();

    App& app_;
    double frame_;
    bool passQuiet_ = false;
    int64_t stepped_ = 0;
    int64_t passed_ = 0;
};

} // namespace cw
