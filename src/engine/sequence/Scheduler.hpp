#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cw {

struct TimeState;

struct TimerId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// One-shot and repeating timers and end-of-frame callbacks. A timer given an owner's life token
// (any GameObject's or Component's LifeToken()) ends silently when its owner is destroyed.
class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}

    TimerId After(double seconds, std::function<void()> fn, std::weak_ptr<char> owner = {}, bool unscaled = false);
    // Calls `fn` every `interval` seconds, without drift, until cancelled.
    TimerId Every(double interval, std::function<void()> fn, std::weak_ptr<char> owner = {},
                  bool unscaled = false);
    // Calls `fn` once after the current frame has been drawn.
    TimerId AtEndOfFrame(std::function<void()> fn, std::weak_ptr<char> owner = {});
    void Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    void CancelAll();

    // Called by the App after the frame's sequences, and after drawing.
    void RunFrame();
    void RunEndOfFrame();
    // No timer would run in a frame at these times.
    bool QuietAt(double time, double realtime) const;

private:
    struct Entry {
        uint64_t id;
        double due;
        double interval; // 0: once
        bool unscaled;
        bool endOfFrame;
        bool hasOwner;
        std::weak_ptr<char> owner;
        std::function<void()> fn;
        bool cancelled = false;
    };
    double Now(bool unscaled) const;
    TimerId Add(Entry entry);
    void Run(bool endOfFrame);

    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;
};

} // namespace cw
