#pragma once
// A message service for tests: records every box the program shows and
// answers each with the next scripted answer (OK, or Yes for questions, when
// the script is used up). A hook can run once while the next box is shown,
// as a user could start another command then.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "QRD41/model/shell/Messages.h"

namespace zelkor::test {

class ScriptedMessages : public QRD41::MessageService {
 public:
  QRD41::MsgAnswer Show(const QRD41::Message& message) override {
    shown.push_back(message);
    if (whileShown) std::exchange(whileShown, nullptr)();
    if (!answers.empty()) {
      const QRD41::MsgAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return message.buttons == QRD41::MsgButtons::OK || message.buttons == QRD41::MsgButtons::OKCancel
               ? QRD41::MsgAnswer::OK
               : QRD41::MsgAnswer::Yes;
  }

  std::vector<QRD41::Message> shown;
  std::deque<QRD41::MsgAnswer> answers;
  std::function<void()> whileShown;
};

}  // namespace zelkor::test
