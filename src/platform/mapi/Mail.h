#pragma once
// A message handed to the desktop's mail program with a file attached, for
// the user to finish and send there. The mail program is started with an
// argument list ("xdg-email"), never through a command line, and only a
// plain address reaches it: an address that could pass for an option or
// carry mailto parts of its own ("?attach=...") is refused.

#include <string>
#include <vector>

namespace mapi {

struct MailMessage {
  std::string recipient;
  std::string subject;
  std::string note;
  std::string attachment;  // a file's path; empty: none
};

// One address, "name@host", without blanks, control characters or the
// characters that separate the parts of a mailto address.
bool IsPlainAddress(const std::string& address);

// The arguments of "xdg-email" for the message.
std::vector<std::string> XdgEmailArguments(const MailMessage& message);

// Starts a program with its arguments; true when it took them.
class MailLauncher {
 public:
  virtual ~MailLauncher() = default;
  virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The desktop's mail program through "xdg-email": false when it is missing
// or says no mail program is set up.
class DesktopMailLauncher : public MailLauncher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

enum class SendResult {
  Handed,         // the mail program has the message
  BadAddress,     // not a plain address: nothing started
  NoMailProgram,  // no mail program took it
};

SendResult SendEmail(const MailMessage& message, MailLauncher& launcher);

}  // namespace mapi
