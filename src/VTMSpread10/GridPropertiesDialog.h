#pragma once
// The settings dialog of a spreadsheet control: the "General" page edits
// its GeneralProperty record, the "Advanced" page its ButtonProperty
// record. Each page reads the control when it is shown and writes the whole
// record back when it is applied, after its checks.

#include <QDialog>
#include <array>

#include "VTMSpread10/ControlProperties.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace VTMSpread10 {

class Generic_SP_Control;
class SpreadMessages;
class ctlNumericTextBox;

class ppGeneral : public QWidget {
  Q_OBJECT

 public:
  ppGeneral(SpreadMessages* messages, QWidget* parent = nullptr);
  // Fills the fields from the control; the page is then unchanged.
  void SelectionChanged(const Generic_SP_Control& control);
  // Checks the fields and writes the record; false (after a message, with
  // the focus in the field) when a field is refused.
  bool ApplyChanges(Generic_SP_Control& control);
  bool Changed() const { return changed_; }

 private:
  bool ValidateGeneralPage();

  SpreadMessages* messages_;
  ctlNumericTextBox* txtTreeViewWidth;
  QComboBox* cboTreeViewStyle;
  QCheckBox* chkFiltervisible;
  QLineEdit* txtFilterCaption;
  QLineEdit* txtFilterLabel;
  QComboBox* cboScrollBars;
  QCheckBox* chkAllowBigSelection;
  ctlNumericTextBox* txtRowHeightMin;
  ctlNumericTextBox* txtColWidthMin;
  bool changed_ = false;
};

class ppButtonProperty : public QWidget {
  Q_OBJECT

 public:
  ppButtonProperty(SpreadMessages* messages, QWidget* parent = nullptr);
  void SelectionChanged(const Generic_SP_Control& control);
  bool ApplyChanges(Generic_SP_Control& control);
  bool Changed() const { return changed_; }

 private:
  void DefaultClicked();

  SpreadMessages* messages_;
  QCheckBox* chkDefault;
  std::array<QComboBox*, 4> cboVisible{};
  std::array<ctlNumericTextBox*, 4> txtLeft{};
  bool changed_ = false;
};

class GridPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  GridPropertiesDialog(Generic_SP_Control& control, SpreadMessages* messages, QWidget* parent = nullptr);
  ppGeneral& General() const { return *general_; }
  ppButtonProperty& Advanced() const { return *advanced_; }
  // Applies both pages; false when one refused its fields.
  bool Apply();

 private:
  Generic_SP_Control& control_;
  ppGeneral* general_;
  ppButtonProperty* advanced_;
};

}  // namespace VTMSpread10
