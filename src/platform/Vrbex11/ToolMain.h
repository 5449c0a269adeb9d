#pragma once
// The report tool's log-on: the program logs on once at start-up and goes on
// only when it gets a session back.

#include <chrono>
#include <memory>
#include <string>

namespace Vrbex11 {

struct ToolSession {
  std::string User;
  std::chrono::system_clock::time_point Since;
};

class ToolMain {
 public:
  // A session for the current user; nothing when the tool cannot serve.
  std::shared_ptr<ToolSession> Logon();
};

}  // namespace Vrbex11
