#pragma once
// The air system editor: one air system of the open project on two tabs
// (general inputs; return air and safety factors). The rules live in
// SystemForm; this form shows its values, offers the fields of the system
// type, and hands the entries back when it saves.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/system/SystemForm.h"
#include "dao/Database.h"
#include "vb/Event.h"
// clang-format on

#include "QRD41/app/editors/EditorDialog.h"

#include <filesystem>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace controls {
class csUnitDrop;
class csUnitNum;
}  // namespace controls

namespace QRD41 {

class frmSystem : public EditorDialog {
 public:
  explicit frmSystem(QWidget* parent = nullptr);
  ~frmSystem() override;

  // Binds the form to the project (its working folder and open index
  // database) and shows system `index` (0: a new one from the project's
  // default). False after the failure was shown.
  bool Open(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
            const dao::Database& db, int16_t index);
  // Checks and stores the edits; true when there were none. False after
  // the refusal was shown, on the tab and field that needs correcting.
  bool SaveData() override;
  // Reads the stored system again and shows it, dropping what the form held
  // (another command stored the system meanwhile). False when it could not
  // be read; the form then keeps what it showed.
  bool Reload();

  // The help topic of the tab shown.
  int32_t HelpContextId() const;

  SystemForm& Model() { return *model_; }

 private:
  void Build();
  QWidget* BuildGeneralTab();
  QWidget* BuildPlenumTab();
  // Shows the system just loaded: its values, what its limits refuse and
  // what the form replaced.
  void ShowLoaded();
  void Display();
  // Fills the type list for a system of type `shown` and selects that type.
  void ListTypes(VTMSystemObj10::System_Types shown);
  // The type the list shows.
  VTMSystemObj10::System_Types ChosenType() const;
  void ApplyLayout();
  void ShowRefusedValues();
  // Marks every field showing a value its limits refuse, and both fields of
  // a rule between fields the values now typed break.
  void MarkRefusedFields();
  // Gives a fan's performance field the unit, picture and limits of
  // performance unit `index` (0 brake horsepower, 1 total static pressure,
  // 2 motor input kW).
  void ApplyFanUnits(controls::csUnitNum& field, int index) const;
  void ChangeType();
  SystemFormValues Collect() const;
  // A change of `control`: an edit of the user's unless the form is filling it.
  void Edited(QWidget& control);
  // The status bar shows the tip of the control that gets the focus.
  void ShowTipsOnFocus();
  void UnitsShown() override;
  // The message of a refused entry, with the values it names.
  std::string RefusalText(int32_t messageId) const;

  std::unique_ptr<SystemForm> model_;
  bool changed_ = false;
  vb::Connection reported_;

  QTabWidget* tabSystem_ = nullptr;
  QWidget* fraTabGeneral_ = nullptr;
  QWidget* fraTabPlenum_ = nullptr;
  QLineEdit* txtAirSystemName_ = nullptr;
  QComboBox* cboAirSystemType_ = nullptr;
  QLabel* lblRefusedValues_ = nullptr;  // the stored values the limits refuse, each with its limits
  QLabel* lblVentilationSizingMethod_ = nullptr;
  QComboBox* cboVentilationSizingMethod_ = nullptr;
  controls::csUnitNum* csUnSystemStartup_ = nullptr;
  controls::csUnitNum* csUnDurationofOperation_ = nullptr;
  QCheckBox* chkCoolingUsed_ = nullptr;
  controls::csUnitDrop* csUnDCoolingSupplyAir_ = nullptr;
  controls::csUnitNum* csUnCoolingCoilBypassFactor_ = nullptr;
  QGroupBox* fraHeatingUsed_ = nullptr;
  QCheckBox* chkHeatingUsed_ = nullptr;
  controls::csUnitNum* csUnitNumHeatingSupplyAir_ = nullptr;
  QGroupBox* fraReheatCoils_ = nullptr;
  QCheckBox* chkReheatCoilUsed_ = nullptr;
  controls::csUnitNum* csUnReheatHeatingSupplyAir_ = nullptr;
  controls::csUnitDrop* csUnDMinimumAirFlow_ = nullptr;
  QComboBox* cboConfiguration_ = nullptr;
  controls::csUnitNum* csUnConfiguration_ = nullptr;
  QLabel* lblConfigurationUnit_ = nullptr;
  QWidget* fraConfiguration_ = nullptr;
  QRadioButton* optDrawThru_ = nullptr;
  QRadioButton* optBlowThru_ = nullptr;
  QGroupBox* fraReturnFan_ = nullptr;
  controls::csUnitNum* csUnReturnFan_ = nullptr;
  bool returnFanShown_ = false;
  int returnFanUnit_ = 0;  // the return fan's performance unit, which its record fixes
  controls::csUnitNum* csUnCoolingTStatOCC_ = nullptr;
  controls::csUnitNum* csUnCoolingTStatUNOCC_ = nullptr;
  controls::csUnitNum* csUnHeatingTStatOCC_ = nullptr;
  controls::csUnitNum* csUnHeatingTStatUNOCC_ = nullptr;
  QRadioButton* optDuctedReturn_ = nullptr;
  QRadioButton* optCeilingPlenum_ = nullptr;
  controls::csUnitNum* csUnPerRoofLoad_ = nullptr;
  controls::csUnitNum* csUnPerLightLoad_ = nullptr;
  controls::csUnitNum* csUnPerWallLoad_ = nullptr;
  controls::csUnitNum* csUnCoolSensibleFactor_ = nullptr;
  controls::csUnitNum* csUnCoolLatentFactor_ = nullptr;
  controls::csUnitNum* csUnHeatFactor_ = nullptr;
};

}  // namespace QRD41
