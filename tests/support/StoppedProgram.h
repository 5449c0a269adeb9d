#pragma once
// A real program stopped at a step of one of its claims and killed there,
// as a crash or a power cut would stop it: the step is named by the setting
// ZELKOR_TEST_STOP_IN_CLAIM ("created:<end of the marker's name>" once the
// marker is whole but has no name yet; "held:<end of the marker's name>"
// once it has), at which the program stops itself. A test program that
// uses it links zelkor_claim_stops.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace zelkor::test {

// Runs `before` and then, with the setting `stop`, `steps` in a process of
// its own, and kills it where it stops. False when it ended without
// stopping.
inline bool KilledInClaim(const std::string& stop, const std::function<void()>& before,
                          const std::function<void()>& steps) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      before();
      ::setenv("ZELKOR_TEST_STOP_IN_CLAIM", stop.c_str(), 1);
      steps();
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
  ::kill(child, SIGKILL);
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

}  // namespace zelkor::test
