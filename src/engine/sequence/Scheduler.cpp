/*
 * Keeps one-shot, repeating and end-of-frame callbacks in a single list and runs the due ones in
 * two separate passes, one for timed entries and one for the end of the frame. Cancelling, an
 * expired owner or a finished one-shot only sets a flag, and the list is purged when the outermost
 * pass ends. That keeps entries at their index and address while callbacks add, cancel or start a
 * nested pass.
 */
#include "engine/sequence/Scheduler.hpp"

#include "engine/app/Time.hpp"

#include <algorithm>

namespace cw {
namespace {
constexpr double kTimeEpsilon = 1e-7;
}

double Scheduler::Now(bool unscaled) const { return unscaled ? time_.realtime : time_.time; }

TimerId Scheduler::Add(Entry entry) {
    entry.id = nextId_++;
    // An empty weak_ptr also reads as expired, so this flag tells a timer without an owner from
    // one whose owner died later.
    entry.hasOwner = !entry.owner.expired();
    entries_.push_back(std::make_unique<Entry>(std::move(entry)));
    return TimerId{entries_.back()->id};
}

TimerId Scheduler::After(double seconds, std::function<void()> fn, std::weak_ptr<char> owner, bool unscaled) {
    return Add({0, Now(unscaled) + seconds, 0, unscaled, false, false, std::move(owner), std::move(fn)});
}

TimerId Scheduler::Every(double interval, std::function<void()> fn, std::weak_ptr<char> owner, bool unscaled) {
    // Run takes an interval of 0 as one-shot, so the 1 ms floor keeps the timer repeating.
    interval = std::max(interval, 1e-3);
    return Add({0, Now(unscaled) + interval, interval, unscaled, false, false, std::move(owner), std::move(fn)});
}

TimerId Scheduler::AtEndOfFrame(std::function<void()> fn, std::weak_ptr<char> owner) {
    return Add({0, 0, 0, false, true, false, std::move(owner), std::move(fn)});
}

void Scheduler::Cancel(TimerId id) {
    for (auto& e : entries_)
        if (e->id == id.id) e->cancelled = true;
}

bool Scheduler::IsPending(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == id.id && !e->cancelled && !(e->hasOwner && e->owner.expired());
    });
}

void Scheduler::CancelAll() {
    for (auto& e : entries_) e->cancelled = true;
}

void Scheduler::Run(bool endOfFrame) {
    ++running_;
    const size_t count = entries_.size(); // timers added while running wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.endOfFrame != endOfFrame) continue;
        if (e.hasOwner && e.owner.expired()) {
            e.cancelled = true;
            continue;
        }
        if (!endOfFrame && Now(e.unscaled) + kTimeEpsilon < e.due) continue;
        if (e.interval > 0) {
            // Counts from the old due time: with interval 0.1 and due 1.0, a frame at 1.25 calls
            // it once and leaves 1.1, so later frames catch up one call each.
            e.due += e.interval;
        } else {
            e.cancelled = true;
        }
        auto fn = e.fn; // the callback may cancel or add timers
        fn();
    }
    --running_;
    if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

bool Scheduler::QuietAt(double time, double realtime) const {
    return std::none_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        if (e->cancelled || (e->hasOwner && e->owner.expired())) return false;
        return e->endOfFrame || (e->unscaled ? realtime : time) + kTimeEpsilon >= e->due;
    });
}

void Scheduler::RunFrame() { Run(false); }

void Scheduler::RunEndOfFrame() { Run(true); }

} // namespace cw
