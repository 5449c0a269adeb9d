// Test programs stop themselves at a step of a claim, to be killed there as
// a crash or a power cut would stop them: the setting
// ZELKOR_TEST_STOP_IN_CLAIM holds the step and the end of the marker's name
// ("created:.Office.replacing" stops once the marker is whole but has no
// name; "held:.KJA.writing" once it has). Linked into test programs only:
// the program's own claims go on at every step.

#include <csignal>
#include <cstdlib>
#include <string>

#include "os/Leftovers.h"

namespace os {

void ClaimStepReached(const std::filesystem::path& marker, std::string_view step) {
  const char* setting = std::getenv("ZELKOR_TEST_STOP_IN_CLAIM");
  if (!setting) return;
  const std::string_view stop(setting);
  if (stop.size() > step.size() && stop.starts_with(step) && stop[step.size()] == ':' &&
      marker.filename().string().ends_with(stop.substr(step.size() + 1)))
    ::raise(SIGSTOP);
}

}  // namespace os
