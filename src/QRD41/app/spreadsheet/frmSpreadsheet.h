#pragma once
// The multi-space spreadsheet: the chosen spaces side by side in the
// spreadsheet grid control, one column per space; an edit is checked with
// the zone form's rules, and OK saves every space in one step; Print shows
// the spreadsheet input report of the columns on show.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"

class QFrame;
class QLabel;
class QProgressBar;

namespace VTMSpread10 {
class Generic_SP_Control;
class SpreadMessages;
}  // namespace VTMSpread10

namespace QRD41 {

class frmSpreadsheet : public QDialog {
  Q_OBJECT
 public:
  // spaces: the nIndex of the spaces to show; empty: every space. The
  // program folder holds the space usage database.
  frmSpreadsheet(std::filesystem::path workFolder, const std::filesystem::path& programFolder,
                 std::vector<int16_t> spaces, QWidget* parent = nullptr);
  ~frmSpreadsheet() override;

  // Whether OK saved any space.
  bool Changed() const { return changed_; }
  // The spaces the grid shows, in column order.
  const std::vector<int16_t>& Spaces() const { return editor_.SpaceIndexes(); }
  // Builds the grid the first time the form is shown; false (after the
  // message) when the project could not be read.
  bool Form_Activate();

  VTMSpread10::Generic_SP_Control* Generic_SP_Control1;
  // The frame shown while the report is made.
  QFrame* fraReport;
  QLabel* lblReport;
  QProgressBar* pbrReport;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OKClick();
  void PrintClick(const QString& strXML);

  SpreadsheetEditor editor_;
  std::unique_ptr<VTMSpread10::SpreadMessages> messages_;
  bool built_ = false;  // the grid shows the spaces
  bool changed_ = false;
};

}  // namespace QRD41
