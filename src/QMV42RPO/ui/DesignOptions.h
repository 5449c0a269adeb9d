#pragma once
// The option dialogs of the two design report families: a grid of report
// rows, each with its Table and Graph boxes and its time specification.
// Every control array holds a control for every report index of the record;
// those of cells the grid does not show lie in a hidden holder and carry the
// record's values through the dialog unchanged.

#include <array>

#include "QMV42RPO/ui/OptionsFrame.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace controls {
class DateCalendar;
class HourSel;
}  // namespace controls

namespace QMV42RPO {

// The grid both design dialogs lay their rows in.
class DesignGrid {
 public:
  DesignGrid(QWidget& owner, const char* frameCaption);
  QWidget* Frame() const { return frame_; }
  // The holder of the controls of absent cells; never shown.
  QWidget* Hidden() const { return hidden_; }
  // One row: name, Table box, Graph box or "--", time controls or "--".
  void AddRow(QLabel* name, QCheckBox* table, QWidget* graph, QWidget* time);

 private:
  QWidget* frame_;
  QWidget* hidden_;
  QGridLayout* grid_;
  int rows_ = 1;
};

// "System Design Reports" (report family 2).
class frmSysDesOptions : public OptionsFrame {
 public:
  static constexpr int kReports = 10;
  frmSysDesOptions(OptionsHost& host, QWidget* parent = nullptr);

  std::array<QLabel*, kReports> Label1{};
  std::array<QCheckBox*, kReports> chkReportType{};
  std::array<QCheckBox*, kReports> chkGraph{};
  std::array<QCheckBox*, kReports> chkPeak{};
  std::array<controls::DateCalendar*, kReports> cboFrom{};
  std::array<QWidget*, kReports> Picture3{};
  std::array<controls::HourSel*, kReports> txtHour{};
  std::array<controls::DateCalendar*, kReports> cboTo{};
  std::array<QLabel*, 2> Label4{};

 protected:
  void TransferScreenData(bool save) override;
  void KeepRecord() override;

 private:
  bool RowTicked(int i) const;
  // Greys a row out, says why, and keeps it from being ticked.
  void ShowNotAvailable(int i);
  void ShowTimeOfRow(int i, bool shown);
  void chkPeak_Click(int i);
  void chkReportType_Click(int i);
  void chkGraph_Click(int i);
  void UpdateOutputButtons();
};

// "Plant Design Reports" (report family 3).
class frmDesPltOptions : public OptionsFrame {
 public:
  static constexpr int kReports = 3;
  frmDesPltOptions(OptionsHost& host, QWidget* parent = nullptr);

  std::array<QCheckBox*, kReports> chkReportType{};
  std::array<QCheckBox*, kReports> chkGraph{};
  std::array<controls::DateCalendar*, kReports> cboFrom{};
  std::array<controls::DateCalendar*, kReports> cboTo{};

 protected:
  void TransferScreenData(bool save) override;
  void KeepRecord() override;

 private:
  void chkReportType_Click(int i);
  void UpdateOutputButtons();
};

}  // namespace QMV42RPO
