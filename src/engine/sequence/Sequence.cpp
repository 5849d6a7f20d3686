/*
 * Links awaits to the running task: a child sequence becomes the leaf and starts at once, while a
 * wait is registered with the current App's runner.
 */
#include "engine/sequence/Sequence.hpp"

#include "engine/app/App.hpp"
#include "engine/sequence/SequenceRunner.hpp"

#include <cassert>

namespace cw {

bool Sequence::Awaiter::await_suspend(Handle parent) {
    SequenceTask* task = parent.promise().task;
    assert(task && "a sequence can only be awaited inside a started sequence");
    child.promise().task = task;
    child.promise().parent = parent;
    task->leaf = child;
    child.resume();
    if (child.done()) {
        // False resumes the parent at once, so it must be the leaf again.
        task->leaf = parent;
        return false;
    }
    return true;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    assert(task && "waits only work inside a started sequence");
    App::Current()->Sequences().Register(*task, kind, seconds, std::move(until));
}

} // namespace cw
