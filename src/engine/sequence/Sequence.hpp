#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace cw {

struct SequenceTask;

// Work that runs across frames: a coroutine returning Sequence, started on a component with
// StartSequence and suspended with the awaitables below. Write sequences as member or free
// functions taking parameters by value (a lambda's captures dangle after the first suspension).
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle Raw() const { return h_; }
    void Reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }

    // `co_await other()` runs the other sequence to its end inside this one. The child starts at
    // once and, when it finishes without waiting, the parent goes on in the same call: no
    // symmetric transfer, so long chains of instant children cannot grow the stack.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// Identifies a started sequence, to stop it or ask whether it still runs.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Time, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Poll };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of scaled game time, measured from the frame it was awaited in.
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Time, seconds, {}}; }
// Resumes after `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::Realtime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes after this frame has been drawn.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// Resumes at the first later fixed step whose time has reached `time` (game time, not a delay): a
// loop on fixed steps whose steps before then do nothing that is seen lets a headless clock pass them.
inline WaitAwaiter FixedStepAt(double time) { return {WaitKind::FixedStep, time, {}}; }
// Checks the predicate once a frame from the next frame on; resumes when it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

// Checks `done` every `seconds` of scaled game time from now on, as a loop of Wait(seconds) would, and
// resumes at the first check where it holds. A headless clock may pass the checks that fail.
inline WaitAwaiter Poll(double seconds, std::function<bool()> done) {
    return {WaitKind::Poll, seconds, std::move(done)};
}

} // namespace cw
