/*
 * Drives started coroutines through three passes: timed, next-frame, predicate and poll waits in
 * RunFrame, the others after fixed steps and at the end of the frame. Resuming a task runs its
 * leaf until that code registers a new wait or the root finishes, and errors climb from child to
 * parent. Stopped tasks free their coroutines once none of their code is on the stack. Task
 * records are erased when the pass depth is back at zero, so passes can nest and still hold
 * references.
 */
#include "engine/sequence/SequenceRunner.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace cw {
namespace {
// Frame times are sums of float steps: 5 × 0.02 must count as 0.1.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

SequenceRunner::~SequenceRunner() { StopEverything(); }

SequenceHandle SequenceRunner::Start(const Component* owner, Sequence sequence) {
    if (!sequence.Valid() || sequence.Done()) return {};
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->leaf = sequence.Raw();
    task->leaf.promise().task = task.get();
    task->root = std::move(sequence);
    SequenceTask& t = *task;
    tasks_.push_back(std::move(task));
    // Raises the depth so that a stop or start made by the sequence's first stretch cannot erase
    // t, which is still read below.
    ++passDepth_;
    Resume(t);
    --passDepth_;
    const SequenceHandle handle = t.finished ? SequenceHandle{} : SequenceHandle{t.id};
    if (passDepth_ == 0) Compact();
    return handle;
}

void SequenceRunner::Register(SequenceTask& task, WaitKind kind, double seconds, std::function<bool()> until) {
    task.wait = kind;
    task.until = std::move(until);
    task.registeredFrame = time_.frameCount;
    task.registeredFixedStep = time_.fixedStepCount;
    if (kind == WaitKind::Time || kind == WaitKind::Poll) task.wakeAt = time_.time + seconds;
    task.period = seconds;
    if (kind == WaitKind::Realtime) task.wakeAt = time_.realtime + seconds;
    // For a fixed step this is an absolute game time, not a delay; NextFixedStep passes 0, leaving
    // the step count to decide.
    if (kind == WaitKind::FixedStep) task.wakeAt = seconds;
}

bool SequenceRunner::Ready(const SequenceTask& task) const {
    if (task.stopped || task.finished || task.executing > 0) return false;
    // Even Wait(0) lasts until a later frame than the one it was awaited in.
    if (task.registeredFrame >= time_.frameCount) return false;
    switch (task.wait) {
    case WaitKind::Time: return time_.time + kTimeEpsilon >= task.wakeAt;
    case WaitKind::Realtime: return time_.realtime + kTimeEpsilon >= task.wakeAt;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !task.until || task.until();
    // Polls are handled in RunFrame, fixed-step and end-of-frame waits in RunCollected.
    default: return false;
    }
}

bool SequenceRunner::PollDue(const SequenceTask& task, double time) const {
    return task.wait == WaitKind::Poll && !task.stopped && !task.finished && time + kTimeEpsilon >= task.wakeAt;
}

// What the loop of waits does when its check fails: wait again from this frame.
void SequenceRunner::PollAgain(SequenceTask& task) {
    task.registeredFrame = time_.frameCount;
    task.registeredFixedStep = time_.fixedStepCount;
    // Counts from the current frame, not the missed due time: a 0.5 s poll due at 1.0 but checked
    // at 1.03 is next due at 1.53.
    task.wakeAt = time_.time + task.period;
}

// Does not call the predicates, because QuietAt has already seen the due ones fail.
void SequenceRunner::PassFrame(double time) {
    for (auto& t : tasks_)
        if (PollDue(*t, time)) PollAgain(*t);
}

void SequenceRunner::Resume(SequenceTask& task) {
    ++task.executing;
    // Cleared before resuming, because the code may register its next wait during the call and a
    // later reset would wipe it.
    task.wait = WaitKind::None;
    task.until = nullptr;
    Sequence::Handle h = task.leaf;
    for (;;) {
        h.resume();
        if (!h.done()) break;
        // A finished child hands control to its parent, whose await_resume rethrows the child's
        // error, so an uncaught one ends at the root.
        Sequence::Handle parent = h.promise().parent;
        if (!parent) {
            task.finished = true;
            break;
        }
        task.leaf = parent;
        h = parent;
    }
    --task.executing;
    if (task.finished && task.root.Raw().promise().error) {
        try {
            std::rethrow_exception(task.root.Raw().promise().error);
        } catch (const std::exception& e) {
            Log::Error("[Sequence] stopped by an error: {}", e.what());
        } catch (...) {
            Log::Error("[Sequence] stopped by an unknown error");
        }
    }
    if (task.finished || task.stopped) TearDown(task);
}

void SequenceRunner::TearDown(SequenceTask& task) {
    // While the task's own code runs, its frames cannot be destroyed; Resume calls this again once
    // that code has returned.
    if (task.executing > 0 || !task.root.Valid()) return;
    task.stopped = true;
    needsCompact_ = true;
    // Destroying the frames may run destructors that start or stop other sequences.
    Sequence root = std::move(task.root);
    task.until = nullptr;
    root.Reset();
}

void SequenceRunner::Stop(SequenceTask& task) {
    if (task.stopped) return;
    task.stopped = true;
    TearDown(task);
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_)
        if (t->id == handle.id) {
            Stop(*t);
            // Leaving the loop matters: destructors run by Stop can append to tasks_ and
            // invalidate its iterators.
            break;
        }
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::StopAll(const Component* owner) {
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == owner) Stop(*tasks_[i]);
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::StopEverything() {
    for (size_t i = 0; i < tasks_.size(); ++i) Stop(*tasks_[i]);
    if (passDepth_ == 0) Compact();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->id == handle.id && !t->stopped && !t->finished;
    });
}

int SequenceRunner::Count() const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped && !t->finished; }));
}

void SequenceRunner::RunFrame() {
    ++passDepth_;
    // Sequences started during this pass wait for a later frame; index access because starts append.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.wait == WaitKind::Poll && t.executing == 0 && t.registeredFrame < time_.frameCount &&
            PollDue(t, time_.time)) {
            // A failed check leaves the coroutine suspended; a poll without a predicate resumes at
            // its first due time.
            if (t.until && !t.until())
                PollAgain(t);
            else
                Resume(t);
        } else if (Ready(t)) {
            Resume(t);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

// Answers for a frame that has not run, so it compares against the given times and not time_. With
// lastFixedTime at minus infinity, fixed-step waits count as quiet.
bool SequenceRunner::QuietAt(double time, double realtime, double lastFixedTime) const {
    return std::all_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        if (t->stopped || t->finished) return true;
        if (t->wait == WaitKind::Time) return time + kTimeEpsilon < t->wakeAt;
        if (t->wait == WaitKind::Realtime) return realtime + kTimeEpsilon < t->wakeAt;
        if (t->wait == WaitKind::FixedStep) return lastFixedTime + kTimeEpsilon < t->wakeAt;
        // A check that fails only waits again.
        if (t->wait == WaitKind::Poll) return !PollDue(*t, time) || (t->until && !t->until());
        return false;
    });
}

void SequenceRunner::RunCollected(WaitKind kind) {
    ++passDepth_;
    // Collected first so a sequence that waits again in this pass waits for the next one. Tasks are
    // only erased once no pass runs, so the pointers stay valid.
    // A pass nested in a resumed sequence collects into a list of its own.
    std::vector<SequenceTask*> due = std::move(due_);
    due.clear();
    // A fixed-step wait registered at step count 7 is first eligible at count 8. End-of-frame
    // waits have no such test, so one awaited earlier in the frame ends in that same frame.
    for (auto& t : tasks_)
        if (!t->stopped && !t->finished && t->executing == 0 && t->wait == kind &&
            (kind != WaitKind::FixedStep ||
             (t->registeredFixedStep < time_.fixedStepCount && time_.time + kTimeEpsilon >= t->wakeAt)))
            due.push_back(t.get());
    for (SequenceTask* t : due) {
        // Re-check: an earlier one may have stopped this one.
        if (!t->stopped && !t->finished && t->executing == 0 && t->wait == kind) Resume(*t);
    }
    due_ = std::move(due);
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::RunFixedStep() { RunCollected(WaitKind::FixedStep); }

void SequenceRunner::RunEndOfFrame() { RunCollected(WaitKind::EndOfFrame); }

void SequenceRunner::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(tasks_, [](const auto& t) { return (t->stopped || t->finished) && t->executing == 0; });
}

} // namespace cw
