/*
 * Makes a new session from the USER environment variable, with an empty name when unset, and the
 * current time.
 */
#include "Vrbex11/ToolMain.h"

#include <cstdlib>

namespace Vrbex11 {

std::shared_ptr<ToolSession> ToolMain::Logon() {
  auto session = std::make_shared<ToolSession>();
  const char* user = std::getenv("USER");
  session->User = user ? user : "";
  session->Since = std::chrono::system_clock::now();
  return session;
}

}  // namespace Vrbex11
