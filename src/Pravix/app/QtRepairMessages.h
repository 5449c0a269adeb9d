#pragma once
// The utility's messages as message boxes over its window.

#include "Pravix/model/RepairUtility.h"

namespace Pravix {

class QtRepairMessages : public RepairMessages {
 public:
  void Show(const std::string& text, const std::string& title, MsgIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
};

}  // namespace Pravix
