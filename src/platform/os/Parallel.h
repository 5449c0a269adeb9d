#pragma once

#include <cstddef>
#include <functional>

namespace os {

// How many threads a parallel loop uses: the machine's hardware threads, at
// least one. The environment variable ZELKOR_THREADS (a positive number)
// overrides it, so a run can be made serial to compare or profile it.
unsigned WorkerCount();

// Calls task(i) once for every i in [0, count), spread over WorkerCount()
// threads, and returns when every call has finished. Calls may run in any
// order and at the same time: a task must write only what belongs to its own
// index. The calling thread works too, so a single worker runs everything in
// order on the caller's thread. When a task throws, no new index is started
// and the first exception is thrown again on the calling thread once all
// running calls have ended.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& task);

// Calls task(i) for every i in [0, count) as ParallelFor does, and take(i) on
// the calling thread for every i in order, each as soon as task(i) has
// finished: a caller combines the items' results in item order while later
// items are still being worked on. The calling thread runs tasks itself while
// the next item is not ready, so a single worker calls task(0), take(0),
// task(1), take(1), ... in turn. What the caller sees of a failure is what
// that serial loop would show: when task(i) throws, the items before it are
// still taken, then its exception is thrown again; when take(i) throws, that
// exception is. Either way no new index is started, and the exception leaves
// only once every running task has ended.
void ParallelForInOrder(std::size_t count, const std::function<void(std::size_t)>& task,
                        const std::function<void(std::size_t)>& take);

}  // namespace os
