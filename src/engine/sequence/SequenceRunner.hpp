#pragma once

#include "engine/sequence/Sequence.hpp"

#include <memory>
#include <vector>

namespace cw {

class Component;
struct TimeState;

// A started sequence: its root coroutine, the innermost one now waiting, and what it waits for.
struct SequenceTask {
    uint64_t id = 0;
    Sequence root;
    Sequence::Handle leaf;
    const Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    double period = 0; // of a poll
    std::function<bool()> until;
    uint64_t registeredFrame = 0;
    uint64_t registeredFixedStep = 0;
    int executing = 0; // > 0 while its code is on the stack: it can only be torn down afterwards
    bool stopped = false;
    bool finished = false;
};

// Runs every sequence of an App at its point in the frame.
class SequenceRunner {
public:
    explicit SequenceRunner(const TimeState& time) : time_(time) {}
    ~SequenceRunner();

    SequenceHandle Start(const Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(SequenceHandle handle) const;
    int Count() const;

    // Called by the App: after Update, after each fixed step, and after the frame is drawn.
    void RunFrame();
    void RunFixedStep();
    void RunEndOfFrame();
    // Every sequence waits for a time later than a frame at these times whose last fixed step (if any:
    // else minus infinity) is at `lastFixedTime`.
    bool QuietAt(double time, double realtime, double lastFixedTime) const;
    // A frame at `time` passed by (only when QuietAt held): the polls due in it check again later.
    void PassFrame(double time);

    // Used by the awaitables to record what the current sequence waits for.
    void Register(SequenceTask& task, WaitKind kind, double seconds, std::function<bool()> until);

private:
    bool Ready(const SequenceTask& task) const;
    bool PollDue(const SequenceTask& task, double time) const;
    void PollAgain(SequenceTask& task);
    void Resume(SequenceTask& task);
    void Stop(SequenceTask& task);
    void TearDown(SequenceTask& task);
    void RunCollected(WaitKind kind);
    void Compact();

    const TimeState& time_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<SequenceTask*> due_; // RunCollected's list, kept for its capacity
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

} // namespace cw
