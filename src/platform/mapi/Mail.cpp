#include "mapi/Mail.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <string_view>

namespace mapi {

namespace {
// Characters that end an address or start another part of a mailto address.
constexpr std::string_view kSeparators = "?&#<>\"'(),;:\\[]/%=";

bool Unsafe(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' || u == 0x7F || kSeparators.find(c) != std::string_view::npos;
}
}  // namespace

bool IsPlainAddress(const std::string& address) {
  if (address.empty() || address.front() == '-') return false;
  if (std::any_of(address.begin(), address.end(), Unsafe)) return false;
  const auto at = address.find('@');
  return at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
}

std::vector<std::string> XdgEmailArguments(const MailMessage& message) {
  std::vector<std::string> arguments{"--utf8", "--subject", message.subject, "--body", message.note};
  if (!message.attachment.empty()) {
    arguments.push_back("--attach");
    arguments.push_back(message.attachment);
  }
  arguments.push_back(message.recipient);
  return arguments;
}

bool DesktopMailLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // The mail program may stay open with the message: the process outlives
  // this call and is let go of when it ends.
  auto* process = new QProcess;
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->start(QString::fromStdString(program), list);
  if (!process->waitForStarted(5000)) {
    delete process;
    return false;
  }
  // "xdg-email" hands the message over and ends; a failure ends it at once
  // with a code (no mail program, or none set up).
  if (process->waitForFinished(3000)) return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  return true;
}

SendResult SendEmail(const MailMessage& message, MailLauncher& launcher) {
  if (!IsPlainAddress(message.recipient)) return SendResult::BadAddress;
  return launcher.Start("xdg-email", XdgEmailArguments(message)) ? SendResult::Handed : SendResult::NoMailProgram;
}

}  // namespace mapi
