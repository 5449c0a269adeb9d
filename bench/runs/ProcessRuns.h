#pragma once
// Runs of one program, each in a process of its own (the program itself,
// started again with the run's arguments), several at once, each under a
// time and a memory limit: what the bench programs that take many projects
// through the calculation and the reports (damaged_runs, station_runs) share.
// A run that hangs is ended; what it said on its standard output and error
// is kept.

#include <sys/resource.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Limits {
  int seconds = 120;
  rlim_t memoryMB = 4096;
  int jobs = 3;
};

// How one run ended: its wait status (when it was not ended for hanging),
// and everything it said.
struct RunEnd {
  int status = 0;
  bool hung = false;
  std::string said;
};

// This program's own file, which each run starts again.
std::string ThisProgram();

// Starts this program once for each argument list of `runs`, at most
// `limits.jobs` at a time, and calls `ended` with the run's position in
// `runs` as each one ends (in this process, one at a time). Each run is a
// process started anew that makes its project afresh: a process forked from
// one holding a made project spent more than half its time copying that
// project's pages as its allocations touched them.
void RunEach(const std::vector<std::vector<std::string>>& runs, const Limits& limits,
             const std::function<void(std::size_t, const RunEnd&)>& ended);

}  // namespace bench
