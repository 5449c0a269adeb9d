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

}  // namespace os
