#pragma once
// The program's message boxes as toolkit dialogs over the active window.

#include "QRD41/model/shell/Messages.h"

namespace QRD41 {

class QtMessages : public MessageService {
 public:
  MsgAnswer Show(const Message& message) override;
};

}  // namespace QRD41
