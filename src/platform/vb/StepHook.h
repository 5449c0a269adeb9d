#pragma once
// Named moments of the writes that must leave sound files however a process
// ends: tests stop a child process at one of them (with SIGKILL) to show
// what a kill there leaves. Tests also count the moments of work that must
// not happen at all ("XML parse": a document parsed whole). Nothing happens
// at them otherwise.

#include <functional>
#include <string_view>

namespace vb {

// Called at every named step of the process; empty by default.
void SetStepHook(std::function<void(std::string_view step)> hook);

void ReachStep(std::string_view step);

}  // namespace vb
