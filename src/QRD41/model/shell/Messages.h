#pragma once
// Message boxes as the program asks for them. Forms and program code show
// every message and question through this interface, so tests can answer
// them; the desktop program shows them as dialogs.

#include <functional>
#include <string>
#include <string_view>

namespace QRD41 {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct Message {
  std::string text;
  std::string title;
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  bool help = false;  // shows a Help button beside the others
  std::function<void()> onHelp = nullptr;  // what the Help button shows
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MsgAnswer Show(const Message& message) = 0;
};

}  // namespace QRD41
