#pragma once
// "Building Simulation Reports" (report family 6): the annual, monthly and
// use profile reports, the energy type of the billing details and of the use
// profiles, and the dates the use profiles cover.

#include <array>

#include "QMV42RPO/ui/OptionsFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace controls {
class DateCalendar;
}

namespace QMV42RPO {

class frmBldSimOptions : public OptionsFrame {
 public:
  static constexpr int kReports = 15;  // the reserved reports after them have no box
  static constexpr int kLongestTabularDays = 70;
  frmBldSimOptions(OptionsHost& host, QWidget* parent = nullptr);

  std::array<QCheckBox*, kReports> chkReports{};
  std::array<QComboBox*, 2> cboEnergyType{};
  controls::DateCalendar* dcalFrom;
  controls::DateCalendar* dcalTo;

 protected:
  void TransferScreenData(bool save) override;
  void KeepRecord() override;
  void PrepareControls() override;
  bool ValidateSelection() override;
  bool ConfirmSelection() override;
};

}  // namespace QMV42RPO
