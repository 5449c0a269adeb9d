#pragma once
// The options dialog: unit system, calculation method, validation feedback,
// library branch, advanced report options and the sales engineer's address.
// OK stores them in the option globals and the settings store.

#include <QDialog>
#include <array>

#include "KVL21/ProjectDataServer.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace QRD41 {

class MDIZelkor;

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  frmOptions(MDIZelkor& main, KVL21::ProjectDataServer& pds);

  // False when the open editor could not be committed: the dialog is not shown.
  bool Loaded() const { return loaded_; }
  int exec() override;

  QGroupBox* fraEmail;
  QLineEdit* txtEmailAddress;
  QPushButton* cmdHelp;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;
  QGroupBox* Frame1;
  QGroupBox* fraToolbar;
  QCheckBox* chkShowTime;
  QCheckBox* chkShowDate;
  QCheckBox* chkShowToolTips;
  QGroupBox* fraValidation;
  QCheckBox* chkWarn;
  QCheckBox* chkBeep;
  QGroupBox* fraCalcs;
  QRadioButton* optTFM;
  QRadioButton* optRTS;
  QGroupBox* fraMeasurements;
  std::array<QRadioButton*, 2> optUnits;
  QGroupBox* fraAdvanced;
  QCheckBox* chkDispLib;
  QCheckBox* chkAdvReports;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  bool EmailAddressAccepted();
  void cmdOK_Click();

  MDIZelkor& main_;
  KVL21::ProjectDataServer& pds_;
  bool loaded_ = false;
};

}  // namespace QRD41
