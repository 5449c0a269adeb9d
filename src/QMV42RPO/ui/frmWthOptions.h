#pragma once
// "Weather Reports" (report family 1): the four design weather reports and
// the four simulation weather reports, each with the month or the dates it
// covers. The simulation reports can be changed only in the full program's
// mode, and are not shown at all for a project without a simulation weather
// city.

#include <array>

#include "QMV42RPO/ui/OptionsFrame.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace controls {
class DateCalendar;
}

namespace QMV42RPO {

class frmWthOptions : public OptionsFrame, public IWeatherOptionsDialog {
 public:
  static constexpr int kReports = 8;
  frmWthOptions(OptionsHost& host, QWidget* parent = nullptr);

  void SetOptions(CReportOptions& options) override { OptionsFrame::SetOptions(options); }
  void ShowModal() override;
  bool Cancel() const override { return OptionsFrame::Cancel(); }
  bool SendToPrinter() const override { return OptionsFrame::SendToPrinter(); }
  void HideSimulationFrame() override;

  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QLabel* Label1;
  std::array<QCheckBox*, kReports> chkDesignOptions{};
  std::array<controls::DateCalendar*, kReports> cboStart{};
  std::array<controls::DateCalendar*, kReports> cboEnd{};

 protected:
  void TransferScreenData(bool save) override;
  void KeepRecord() override;
  void InitControlStates() override;

 private:
  void chkDesignOptions_Click(int i);
  void EnableDates(int i);
  void UpdateOutputButtons();

  bool simulationHidden_ = false;
};

}  // namespace QMV42RPO
