#pragma once
// The zone global replace dialog: a tab of items, the item, the new value and
// whether only the zones holding an old value get it; Apply runs the replace
// over the chosen zones and stays open, OK runs it and closes. The items and
// the run are the model's (model/replace); the dialog shows and collects.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/replace/ReplaceItems.h"
// clang-format on

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace controls {
class csUnitNum;
}

namespace QRD41 {

class frmReplaceZone : public QDialog {
 public:
  // The zones are the record indices of the spaces chosen in the tree.
  frmReplaceZone(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
                 std::vector<int16_t> zones, QWidget* parent = nullptr);
  ~frmReplaceZone() override;

  // After every run that saved zones: their record indices.
  std::function<void(const std::vector<int16_t>&)> onReplaced;

  QTabBar* SSReplace;
  QComboBox* cmbTypeData;
  QRadioButton* optYes;
  QRadioButton* optNo;
  QLabel* lblOldValue;
  QComboBox* cboOldValue;
  QComboBox* cboNewValue;
  controls::csUnitNum* csUnOldValue;
  controls::csUnitNum* csUnNewValue;
  QLabel* lblUnits[2];
  QProgressBar* pbarReplace;
  QPushButton* cmdOK;
  QPushButton* cmdApply;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

 private:
  void Build();
  void SSReplace_Click();
  void cmbTypeData_Click();
  void ShowOldValueRow();
  void EnableApplyButtons();
  replace::ReplaceValues Values() const;
  // The checks before a run; false after the refusal was shown.
  bool ValidateData();
  // Runs the replace; false when nothing was run or it was rolled back.
  bool ReplaceZone(int32_t completionFirstText);
  const replace::ReplaceItem* Item() const;

  std::filesystem::path workFolder_;
  std::filesystem::path programFolder_;
  std::vector<int16_t> zones_;
  dao::Database index_;
  std::vector<replace::ReplaceItem> items_;
};

}  // namespace QRD41
