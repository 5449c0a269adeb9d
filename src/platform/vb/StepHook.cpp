/*
 * Holds one process-wide callback and runs it at each step reached.
 */
#include "vb/StepHook.h"

namespace vb {
namespace {

std::function<void(std::string_view)>& Hook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

}  // namespace

void SetStepHook(std::function<void(std::string_view)> hook) { Hook() = std::move(hook); }

void ReachStep(std::string_view step) {
  // Calling an empty std::function throws, so it is tested first.
  if (Hook()) Hook()(step);
}

}  // namespace vb
