/*
 * Runs the dialog that edits one air system on two tabs, general data and plenum with safety
 * factors. Build creates the widgets once; Open then makes the model, loads a system, and Display
 * copies its values into the fields. User edits pass through Edited, which sets changed_ and marks
 * the fields again, and SaveData gathers the fields with Collect, validates them and hands them to
 * the model. The flag eventsActive_ tells a user's edit from a value the form sets itself, so it
 * is off while Display runs. Object names given to the fields matter: validation failures name a
 * control, and the form finds it by that name.
 */
#include "QRD41/app/system/frmSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/Widgets.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "controls/ChoiceRule.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "units/UnitTable.h"

namespace QRD41 {
namespace {

namespace limits = VTMSystemObj10::AirSystemLimits;

using VTMSystemObj10::System_Types;

// Unit codes of the converter.
using units::kAirflow, units::kAirflowPerArea, units::kTemperature, units::kBrakeHorsepower, units::kStaticPressure,
    units::kPercent;

// The tip for the name field in ShowTipsOnFocus states this length in words, so a change here
// needs the same change there.
constexpr int32_t kNameLength = 32;

// Makes a number field owned by its parent. The object name is what findChild looks up when a
// validation failure names a control, so renaming a field breaks its marking and focus. Units 0 is
// passed for numbers such as the bypass factor and the hours. One format serves both unit systems
// here; ApplyFanUnits later sets a separate metric format for the fan fields.
controls::csUnitNum* NumberField(QWidget* parent, const char* name, int32_t units, const char* format, double min,
                                 double max) {
  auto* field = new controls::csUnitNum(parent);
  field->setObjectName(name);
  field->SetUnits(units);
  field->SetFormatString(format);
  field->SetFormatStringMetric(format);
  field->SetMin(min);
  field->SetMax(max);
  field->SetUnitCnv(gobjUnitConverter);
  return field;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// Builds the widgets but loads nothing: the model is made in Open, which is why ChosenType, Reload
// and SaveData each check for a missing one.
frmSystem::frmSystem(QWidget* parent) : EditorDialog(false, parent) {
  setObjectName("frmSystem");
  Build();
}

frmSystem::~frmSystem() = default;

// The order of the two addTab calls is a rule: general data is tab 0 and the plenum tab 1.
// HelpContextId picks its topic by that index, and SaveData switches to a failure's tab by casting
// it to the index. ShowTipsOnFocus comes last because it reads the field pointers both tab
// builders set.
void frmSystem::Build() {
  tabSystem_ = new QTabWidget(this);
  tabSystem_->setObjectName("tabSystem");
  fraTabGeneral_ = BuildGeneralTab();
  fraTabPlenum_ = BuildPlenumTab();
  tabSystem_->addTab(fraTabGeneral_, Qs(Text(3026)));
  tabSystem_->addTab(fraTabPlenum_, Qs(Text(3027)));
  controls::KeepTabsOffLists(*tabSystem_);
  lblRefusedValues_ = controls::NewRefusedNotice(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabSystem_);
  layout->addWidget(lblRefusedValues_);
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpContext(HelpContextId()); });
  ShowTipsOnFocus();
}

// Follows the tab on show, so the help shortcut opens a different topic for each of the two tabs.
int32_t frmSystem::HelpContextId() const {
  constexpr int32_t kGeneralTopic = 70010, kPlenumTopic = 70120;
  return tabSystem_->currentIndex() == 0 ? kGeneralTopic : kPlenumTopic;
}

// Creates the general tab in three steps: the fields and their groups, the grid that places the
// groups, and last the signal connections. The combo boxes with fixed lists are filled before they
// are connected, because adding the first item to an empty combo box changes its current index and
// would already run the handlers.
QWidget* frmSystem::BuildGeneralTab() {
  // Made without a parent; addTab in Build passes its ownership to the tab widget.
  auto* tab = new QWidget;
  tab->setObjectName("fraTabGeneral");
  auto* grid = new QGridLayout(tab);

  txtAirSystemName_ = new QLineEdit(tab);
  txtAirSystemName_->setObjectName("txtAirSystemName");
  txtAirSystemName_->setMaxLength(kNameLength);
  txtAirSystemName_->setValidator(NewNameValidator(*txtAirSystemName_));
  cboAirSystemType_ = new QComboBox(tab);
  cboAirSystemType_->setObjectName("cboAirSystemType");
  // The list holds the types of SystemTypeChoices for the system shown (Display).
  cboVentilationSizingMethod_ = new QComboBox(tab);
  cboVentilationSizingMethod_->setObjectName("cboVentilationSizingMethod");
  // The item's position is the value itself: Display selects by ventilationSizingMethod and
  // Collect stores the current index, so the order of the two texts must not change.
  cboVentilationSizingMethod_->addItems({Qs(Text(3033)), Qs(Text(3034))});
  lblVentilationSizingMethod_ = Caption(tab, "lblVentilationSizingMethod", "Ventilation sizing:");
  csUnSystemStartup_ =
      NumberField(tab, "csUnSystemStartup", 0, "#0", limits::StartupHour.low, limits::StartupHour.high);
  csUnDurationofOperation_ = NumberField(tab, "csUnDurationofOperation", 0, "##0", limits::HoursOfOperation.low,
                                         limits::HoursOfOperation.high);
  csUnDurationofOperation_->UnitLabel()->setText("hr");
  // The system runs whole hours: the record keeps no fraction of one.
  for (controls::csUnitNum* hours : {csUnSystemStartup_, csUnDurationofOperation_}) hours->SetWholeNumbersOf("hours");

  grid->addWidget(Caption(tab, "lblAirSystemName", "Air system name:"), 0, 0);
  grid->addWidget(txtAirSystemName_, 0, 1);
  grid->addWidget(Caption(tab, "lblAirSystemType", "Air system type:"), 1, 0);
  grid->addWidget(cboAirSystemType_, 1, 1);
  grid->addWidget(lblVentilationSizingMethod_, 2, 0);
  grid->addWidget(cboVentilationSizingMethod_, 2, 1);
  grid->addWidget(Caption(tab, "lblSystemStartup", "System starts at hour:"), 0, 2);
  grid->addWidget(csUnSystemStartup_, 0, 3);
  grid->addWidget(Caption(tab, "lblDurationOfOperation", "Hours of operation:"), 1, 2);
  grid->addWidget(csUnDurationofOperation_, 1, 3);

  auto* cooling = new QGroupBox("Central Cooling", tab);
  cooling->setObjectName("fraCoolingUsed");
  auto* coolingGrid = new QGridLayout(cooling);
  chkCoolingUsed_ = new QCheckBox("Cooling Used?", cooling);
  chkCoolingUsed_->setObjectName("chkCoolingUsed");
  csUnDCoolingSupplyAir_ = new controls::csUnitDrop(cooling);
  csUnDCoolingSupplyAir_->setObjectName("csUnDCoolingSupplyAir");
  csUnDCoolingSupplyAir_->SetUnitCnv(gobjUnitConverter);
  // The order of the AddUnit calls fixes the unit's list index: 0 temperature, 1 airflow, 2
  // airflow per area. The same index selects the limits in CoolingSupply, is kept as
  // coolingSupplyUnit, and is the 0 that ApplyLayout falls back to. AddUnit takes the high limit
  // before the low one, the reverse of NumberField.
  csUnDCoolingSupplyAir_->AddUnit(kTemperature, limits::CoolingSupply(0).high, limits::CoolingSupply(0).low, "##0.0",
                                  "##0.0");
  csUnDCoolingSupplyAir_->AddUnit(kAirflow, limits::CoolingSupply(1).high, limits::CoolingSupply(1).low, "######0.0",
                                  "######0.0");
  csUnDCoolingSupplyAir_->AddUnit(kAirflowPerArea, limits::CoolingSupply(2).high, limits::CoolingSupply(2).low,
                                  "##0.00", "##0.00");
  csUnDCoolingSupplyAir_->UnitsAdded();
  csUnCoolingCoilBypassFactor_ = NumberField(cooling, "csUnCoolingCoilBypassFactor", 0, "#0.000",
                                             limits::CoilBypassFactor.low, limits::CoilBypassFactor.high);
  coolingGrid->addWidget(chkCoolingUsed_, 0, 0, 1, 2);
  coolingGrid->addWidget(Caption(cooling, "lblCoolingSupplyAir", "Supply air:"), 1, 0);
  coolingGrid->addWidget(csUnDCoolingSupplyAir_, 1, 1);
  coolingGrid->addWidget(Caption(cooling, "lblCoolingCoilByPassFactor", "Coil bypass factor:"), 2, 0);
  coolingGrid->addWidget(csUnCoolingCoilBypassFactor_, 2, 1);

  fraHeatingUsed_ = new QGroupBox("Central Heating", tab);
  fraHeatingUsed_->setObjectName("fraHeatingUsed");
  auto* heatingGrid = new QGridLayout(fraHeatingUsed_);
  chkHeatingUsed_ = new QCheckBox(Qs(Text(3024)), fraHeatingUsed_);
  chkHeatingUsed_->setObjectName("chkHeatingUsed");
  csUnitNumHeatingSupplyAir_ = NumberField(fraHeatingUsed_, "csUnitNumHeatingSupplyAir", kTemperature, "###0.0",
                                           limits::SupplyTemperature.low, limits::SupplyTemperature.high);
  heatingGrid->addWidget(chkHeatingUsed_, 0, 0, 1, 2);
  heatingGrid->addWidget(Caption(fraHeatingUsed_, "lblHeatingSupplyAir(0)", "Supply air:"), 1, 0);
  heatingGrid->addWidget(csUnitNumHeatingSupplyAir_, 1, 1);

  fraReheatCoils_ = new QGroupBox("Zone Reheat", tab);
  fraReheatCoils_->setObjectName("fraReheatCoils");
  auto* reheatGrid = new QGridLayout(fraReheatCoils_);
  chkReheatCoilUsed_ = new QCheckBox("Zone Reheat Used?", fraReheatCoils_);
  chkReheatCoilUsed_->setObjectName("chkReheatCoilUsed");
  csUnReheatHeatingSupplyAir_ = NumberField(fraReheatCoils_, "csUnReheatHeatingSupplyAir", kTemperature, "###0.0",
                                            limits::SupplyTemperature.low, limits::SupplyTemperature.high);
  csUnDMinimumAirFlow_ = new controls::csUnitDrop(fraReheatCoils_);
  csUnDMinimumAirFlow_->setObjectName("csUnDMinimumAirFlow");
  csUnDMinimumAirFlow_->SetUnitCnv(gobjUnitConverter);
  // The loop index is the unit's list index, the argument of MinimumAirflowLimits and the value
  // kept as minimumAirflowUnit, so both arrays must stay in that order. For example, unit 3 is
  // percent of supply air: it gets code gnUnitPercentSupplyAir, the format without decimals and
  // the limits of index 3. A new unit needs an entry in each array and a higher loop bound.
  for (int unit = 0; unit < 5; ++unit) {
    const int32_t codes[] = {kAirflow, kAirflowPerArea, gnUnitCFMPerPerson, gnUnitPercentSupplyAir, gnUnitACH};
    const char* formats[] = {"#######0.0", "#######0.00", "#######0.00", "#######0", "#######0.00"};
    const FieldLimits limits = MinimumAirflowLimits(unit);
    csUnDMinimumAirFlow_->AddUnit(codes[unit], limits.max, limits.min, formats[unit], formats[unit]);
  }
  csUnDMinimumAirFlow_->UnitsAdded();
  csUnDMinimumAirFlow_->SetUnitListWidth(2000);  // "% of supply air" in full
  reheatGrid->addWidget(chkReheatCoilUsed_, 0, 0, 1, 2);
  reheatGrid->addWidget(Caption(fraReheatCoils_, "lblHeatingSupplyAir(1)", "Supply air:"), 1, 0);
  reheatGrid->addWidget(csUnReheatHeatingSupplyAir_, 1, 1);
  reheatGrid->addWidget(Caption(fraReheatCoils_, "lblMinimumAirFlow", "Minimum airflow:"), 2, 0);
  reheatGrid->addWidget(csUnDMinimumAirFlow_, 2, 1);

  auto* fan = new QGroupBox("Supply Fan", tab);
  fan->setObjectName("fraSupplyFan");
  auto* fanGrid = new QGridLayout(fan);
  cboConfiguration_ = new QComboBox(fan);
  cboConfiguration_->setObjectName("cboConfiguration");
  // The positions match the table in ApplyFanUnits: 0 brake horsepower, 1 static pressure, 2
  // kilowatts. The index is also what is stored as fanPerformanceUnit.
  cboConfiguration_->addItems({"BHP", Qs(Text(3022)), Qs(Text(3023))});
  // Starts with the unit and limits of list index 0; ApplyFanUnits replaces them when a system is
  // shown or another unit is chosen.
  csUnConfiguration_ = NumberField(fan, "csUnConfiguration", kBrakeHorsepower, "##0.0", limits::FanPerformance(0).low,
                                   limits::FanPerformance(0).high);
  lblConfigurationUnit_ = csUnConfiguration_->UnitLabel();
  // A container of their own lets ApplyLayout hide both buttons in one call, and it makes them
  // exclude each other, since Qt groups radio buttons by their parent widget.
  fraConfiguration_ = new QWidget(fan);
  fraConfiguration_->setObjectName("fraConfiguration");
  auto* configuration = new QHBoxLayout(fraConfiguration_);
  configuration->setContentsMargins(0, 0, 0, 0);
  optDrawThru_ = new QRadioButton(Qs(Text(3574)), fraConfiguration_);
  optDrawThru_->setObjectName("optConfiguration(0)");
  optBlowThru_ = new QRadioButton(Qs(Text(3575)), fraConfiguration_);
  optBlowThru_->setObjectName("optConfiguration(1)");
  configuration->addWidget(optDrawThru_);
  configuration->addWidget(optBlowThru_);
  fanGrid->addWidget(Caption(fan, "lblFanPerformance", "Performance:"), 0, 0);
  fanGrid->addWidget(cboConfiguration_, 0, 1);
  fanGrid->addWidget(csUnConfiguration_, 1, 1);
  fanGrid->addWidget(fraConfiguration_, 2, 0, 1, 2);

  // The return fan of a system that has one: the calculation runs it.
  fraReturnFan_ = new QGroupBox("Return Fan", tab);
  fraReturnFan_->setObjectName("fraReturnFan");
  auto* returnGrid = new QGridLayout(fraReturnFan_);
  // The return fan has no unit list on the form. Its unit comes with the loaded values, and
  // Display applies it through ApplyFanUnits in place of the static pressure set here.
  csUnReturnFan_ = NumberField(fraReturnFan_, "csUnReturnFan", kStaticPressure, "##0.00", limits::FanPerformance(1).low,
                               limits::FanPerformance(1).high);
  returnGrid->addWidget(Caption(fraReturnFan_, "lblReturnFanPerformance", "Performance:"), 0, 0);
  returnGrid->addWidget(csUnReturnFan_, 0, 1);

  auto* thermostat = new QGroupBox("Zone Thermostat", tab);
  thermostat->setObjectName("fraThermostat");
  auto* tstatGrid = new QGridLayout(thermostat);
  csUnCoolingTStatOCC_ = NumberField(thermostat, "csUnCoolingTStatOCC", kTemperature, "##0.0",
                                     limits::OccupiedCooling.low, limits::OccupiedCooling.high);
  // The thermostat limits given here are starting values. The Change handlers below narrow three
  // of the four fields to the set points entered, so the bounds depend on one another at run time.
  csUnCoolingTStatUNOCC_ =
      NumberField(thermostat, "csUnCoolingTStatUNOCC", kTemperature, "##0.0", 0, limits::OccupiedCooling.high);
  csUnHeatingTStatOCC_ = NumberField(thermostat, "csUnHeatingTStatOCC", kTemperature, "##0.0",
                                     limits::OccupiedHeating(0).low, limits::OccupiedCooling.high);
  csUnHeatingTStatUNOCC_ = NumberField(thermostat, "csUnHeatingTStatUNOCC", kTemperature, "##0.0",
                                       limits::UnoccupiedHeating(0).low, limits::OccupiedCooling.high);
  tstatGrid->addWidget(Caption(thermostat, "lblOccupied", "Occupied"), 0, 1);
  tstatGrid->addWidget(Caption(thermostat, "lblUnoccupied", "Unoccupied"), 0, 2);
  tstatGrid->addWidget(Caption(thermostat, "lblCoolingTStat", "Cooling:"), 1, 0);
  tstatGrid->addWidget(csUnCoolingTStatOCC_, 1, 1);
  tstatGrid->addWidget(csUnCoolingTStatUNOCC_, 1, 2);
  tstatGrid->addWidget(Caption(thermostat, "lblHeatingTStat", "Heating:"), 2, 0);
  tstatGrid->addWidget(csUnHeatingTStatOCC_, 2, 1);
  tstatGrid->addWidget(csUnHeatingTStatUNOCC_, 2, 2);

  grid->addWidget(cooling, 3, 0, 1, 2);
  grid->addWidget(fan, 3, 2, 1, 2);
  grid->addWidget(fraHeatingUsed_, 4, 0, 1, 2);
  grid->addWidget(fraReheatCoils_, 5, 0, 1, 2);
  grid->addWidget(fraReturnFan_, 4, 2, 1, 2);
  grid->addWidget(thermostat, 5, 2, 2, 2);
  // The thermostat group spans rows 5 and 6, so the empty row 7 takes the spare height and the
  // groups keep together at the top.
  grid->setRowStretch(7, 1);

  // The layout is applied before the edit is reported, so the fields that depend on the box are
  // already enabled or disabled when Edited marks refused values. ApplyLayout also reads the
  // plenum widgets, which exist only after BuildPlenumTab, so no box may be toggled between this
  // connection and that call.
  for (QCheckBox* box : {chkCoolingUsed_, chkHeatingUsed_, chkReheatCoilUsed_})
    connect(box, &QCheckBox::toggled, this, [this, box] { ApplyLayout(); Edited(*box); });
  connect(txtAirSystemName_, &QLineEdit::textEdited, this, [this] { Edited(*txtAirSystemName_); });
  connect(cboAirSystemType_, &QComboBox::currentIndexChanged, this, [this] { ChangeType(); });
  connect(cboVentilationSizingMethod_, &QComboBox::currentIndexChanged, this,
          [this] { Edited(*cboVentilationSizingMethod_); });
  // Shared by the user's choice and by Display. With eventsActive_ off the number is left alone,
  // and Display sets the stored one afterwards. The user's choice clears the number before
  // ApplyFanUnits brings in the new limits, so 5 horsepower is not read as a static pressure of 5.
  connect(cboConfiguration_, &QComboBox::currentIndexChanged, this, [this] {
    // Another performance unit makes the old number meaningless.
    if (eventsActive_) csUnConfiguration_->SetValue(0);
    ApplyFanUnits(*csUnConfiguration_, cboConfiguration_->currentIndex());
    Edited(*cboConfiguration_);
  });
  // One button is enough: the two exclude each other, so choosing blow-through also toggles this
  // one off.
  connect(optDrawThru_, &QRadioButton::toggled, this, [this] { Edited(*fraConfiguration_); });
  // Keeps the set points in order by moving the neighbours' limits. With occupied cooling at 75,
  // unoccupied cooling may not go below 75 and occupied heating may not go above 75; with occupied
  // heating then at 70, the next handler caps unoccupied heating at 70.
  connect(csUnCoolingTStatOCC_, &controls::UnitEntry::Change, this, [this] {
    csUnCoolingTStatUNOCC_->SetMin(csUnCoolingTStatOCC_->Value());
    csUnHeatingTStatOCC_->SetMax(csUnCoolingTStatOCC_->Value());
  });
  connect(csUnHeatingTStatOCC_, &controls::UnitEntry::Change, this,
          [this] { csUnHeatingTStatUNOCC_->SetMax(csUnHeatingTStatOCC_->Value()); });
  // Must stay below the thermostat connections. Qt calls slots in the order they were connected,
  // so the neighbours' limits have moved before Edited marks the fields against them. It must also
  // follow the creation of the fields, because the search finds only children that exist now; a
  // field added later would change without being noticed.
  for (controls::UnitEntry* field : tab->findChildren<controls::UnitEntry*>())
    connect(field, &controls::UnitEntry::Change, this, [this, field] { Edited(*field); });
  // A change of unit is a signal of its own, so it is connected besides Change for the two fields
  // with a unit list.
  for (controls::csUnitDrop* field : {csUnDCoolingSupplyAir_, csUnDMinimumAirFlow_})
    connect(field, &controls::csUnitDrop::UnitsChange, this, [this, field] { Edited(*field); });
  return tab;
}

// Creates the plenum tab. The three load shares belong to the ceiling plenum choice: ApplyLayout
// enables them with it, and a ducted return sets them to 0.
QWidget* frmSystem::BuildPlenumTab() {
  auto* tab = new QWidget;
  tab->setObjectName("fraTabPlenum");
  auto* layout = new QHBoxLayout(tab);

  auto* plenum = new QGroupBox("Return Duct or Plenum Data", tab);
  plenum->setObjectName("fravplenum(1)");
  auto* plenumGrid = new QGridLayout(plenum);
  optDuctedReturn_ = new QRadioButton(Qs(Text(3588)), plenum);
  optDuctedReturn_->setObjectName("optReturnAir(0)");
  optCeilingPlenum_ = new QRadioButton(Qs(Text(3587)), plenum);
  optCeilingPlenum_->setObjectName("optReturnAir(1)");
  csUnPerRoofLoad_ = NumberField(plenum, "csUnPerRoofLoad", kPercent, "##0", limits::Percent.low, limits::Percent.high);
  csUnPerLightLoad_ =
      NumberField(plenum, "csUnPerLightLoad", kPercent, "##0", limits::Percent.low, limits::Percent.high);
  csUnPerWallLoad_ = NumberField(plenum, "csUnPerWallLoad", kPercent, "##0", limits::Percent.low, limits::Percent.high);
  plenumGrid->addWidget(optDuctedReturn_, 0, 0, 1, 2);
  plenumGrid->addWidget(optCeilingPlenum_, 1, 0, 1, 2);
  plenumGrid->addWidget(Caption(plenum, "lblPerRoofLoad", "Roof load to plenum:"), 2, 0);
  plenumGrid->addWidget(csUnPerRoofLoad_, 2, 1);
  plenumGrid->addWidget(Caption(plenum, "lblPerLightLoad", "Lighting load to plenum:"), 3, 0);
  plenumGrid->addWidget(csUnPerLightLoad_, 3, 1);
  plenumGrid->addWidget(Caption(plenum, "lblPerWallLoad", "Wall load to plenum:"), 4, 0);
  plenumGrid->addWidget(csUnPerWallLoad_, 4, 1);
  plenumGrid->setRowStretch(5, 1);

  auto* safety = new QGroupBox("Safety Factors", tab);
  safety->setObjectName("fravplenum(2)");
  auto* safetyGrid = new QGridLayout(safety);
  csUnCoolSensibleFactor_ =
      NumberField(safety, "csUnCoolSensibleFactor", kPercent, "###0", limits::Percent.low, limits::Percent.high);
  csUnCoolLatentFactor_ =
      NumberField(safety, "csUnCoolLatentFactor", kPercent, "###0", limits::Percent.low, limits::Percent.high);
  csUnHeatFactor_ = NumberField(safety, "csUnHeatFactor", kPercent, "###0", limits::Percent.low, limits::Percent.high);
  safetyGrid->addWidget(Caption(safety, "lblCoolSensibleFactor", "Cooling sensible:"), 0, 0);
  safetyGrid->addWidget(csUnCoolSensibleFactor_, 0, 1);
  safetyGrid->addWidget(Caption(safety, "lblCoolLatentFactor", "Cooling latent:"), 1, 0);
  safetyGrid->addWidget(csUnCoolLatentFactor_, 1, 1);
  safetyGrid->addWidget(Caption(safety, "lblHeatFactor", "Heating:"), 2, 0);
  safetyGrid->addWidget(csUnHeatFactor_, 2, 1);
  safetyGrid->setRowStretch(3, 1);

  layout->addWidget(plenum);
  layout->addWidget(safety);

  // Connected to clicked, not toggled, so that it answers the user alone: setChecked in Display or
  // ApplyLayout raises no clicked, and the stored shares are not replaced while a system is being
  // shown. ChooseReturnAir works on a copy of the form's values, and only the three shares are
  // taken back from it.
  connect(optCeilingPlenum_, &QRadioButton::clicked, this, [this] {
    SystemFormValues v = Collect();
    ChooseReturnAir(v, true);
    csUnPerRoofLoad_->SetValue(v.roofLoadToPlenum);
    csUnPerLightLoad_->SetValue(v.lightLoadToPlenum);
    csUnPerWallLoad_->SetValue(v.wallLoadToPlenum);
    ApplyLayout();
  });
  // A ducted return takes no load into a plenum, so the shares are cleared before ApplyLayout
  // disables their fields; Collect reads disabled fields too and would otherwise save the old
  // shares.
  connect(optDuctedReturn_, &QRadioButton::clicked, this, [this] {
    for (controls::csUnitNum* share : {csUnPerRoofLoad_, csUnPerLightLoad_, csUnPerWallLoad_}) share->SetValue(0);
    ApplyLayout();
  });
  for (controls::UnitEntry* field : tab->findChildren<controls::UnitEntry*>())
    connect(field, &controls::UnitEntry::Change, this, [this, field] { Edited(*field); });
  return tab;
}

// Makes a new model for the work folder and loads the system with this index. False means that the
// load failed and the user has seen the message; the fields are then not filled.
bool frmSystem::Open(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
                     const dao::Database& db, int16_t index) {
  model_ = std::make_unique<SystemForm>(workFolder, programFolder, db);
  // Connected before Load, so an error the system object raises while loading is already reported.
  reported_ = model_->System().OnError.Connect(
      [](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view member) {
        ShowObjectError(e, Text(3030) + "\r\n" + Text(3031) + Text(3032), lib, cls, member);
      });
  if (!model_->Load(index)) {
    ShowErrorMessage(Text(3029));
    return false;
  }
  ShowLoaded();
  return true;
}

// Reads the same system again and shows it, dropping what was typed. It returns false with the
// fields untouched when nothing was opened, when the index is not positive or when the load fails;
// unlike Open it shows no message of its own.
bool frmSystem::Reload() {
  if (!model_) return false;
  const auto index = static_cast<int16_t>(model_->System().Index());
  if (index <= 0 || !model_->Load(index)) return false;
  ShowLoaded();
  return true;
}

void frmSystem::ShowLoaded() {
  Display();
  ShowRefusedValues();
  // Values of fields the form does not show that it replaced differ from the
  // stored ones: the system as held is one to save.
  changed_ = !model_->ReplacedValues().empty();
}

// Copies the model's values into the fields. The order matters: a unit is chosen before its
// number, so the number meets the limits and format of its own unit, and the layout is applied
// once the type, boxes and buttons are set. Edited returns at once while eventsActive_ is off, so
// showing a system does not mark the project as modified.
void frmSystem::Display() {
  eventsActive_ = false;
  const SystemFormValues v = model_->Values();
  txtAirSystemName_->setText(Qs(v.name));
  ListTypes(v.type);
  cboVentilationSizingMethod_->setCurrentIndex(v.ventilationSizingMethod);
  csUnSystemStartup_->SetValue(v.startupHour);
  csUnDurationofOperation_->SetValue(v.hoursOfOperation);
  chkCoolingUsed_->setChecked(v.coolingUsed);
  csUnDCoolingSupplyAir_->SetListIndex(v.coolingSupplyUnit);
  csUnDCoolingSupplyAir_->SetValue(v.coolingSupply);
  csUnCoolingCoilBypassFactor_->SetValue(v.coilBypassFactor);
  chkHeatingUsed_->setChecked(v.heatingUsed);
  csUnitNumHeatingSupplyAir_->SetValue(v.heatingSupplyTemp);
  chkReheatCoilUsed_->setChecked(v.reheatUsed);
  csUnReheatHeatingSupplyAir_->SetValue(v.reheatSupplyTemp);
  csUnDMinimumAirFlow_->SetListIndex(v.minimumAirflowUnit);
  csUnDMinimumAirFlow_->SetValue(v.minimumAirflow);
  (v.drawThru ? optDrawThru_ : optBlowThru_)->setChecked(true);
  cboConfiguration_->setCurrentIndex(v.fanPerformanceUnit);
  // Called here as well as from the combo box's handler, because setCurrentIndex raises no signal
  // when the index stays the same, and the field would then keep its earlier units.
  ApplyFanUnits(*csUnConfiguration_, cboConfiguration_->currentIndex());
  csUnConfiguration_->SetValue(v.fanPerformance);
  // The form has no control for these return fan facts, so the shown flag and the unit are kept in
  // members and Collect gives them back unchanged.
  returnFanShown_ = v.returnFanShown;
  fraReturnFan_->setVisible(returnFanShown_);
  returnFanUnit_ = v.returnFanPerformanceUnit;
  ApplyFanUnits(*csUnReturnFan_, returnFanUnit_);
  csUnReturnFan_->SetValue(v.returnFanPerformance);
  // Occupied cooling goes first and occupied heating before unoccupied heating, the order in which
  // their Change handlers pass limits on.
  csUnCoolingTStatOCC_->SetValue(v.occupiedCooling);
  csUnCoolingTStatUNOCC_->SetValue(v.unoccupiedCooling);
  csUnHeatingTStatOCC_->SetValue(v.occupiedHeating);
  csUnHeatingTStatUNOCC_->SetValue(v.unoccupiedHeating);
  (v.ceilingPlenum ? optCeilingPlenum_ : optDuctedReturn_)->setChecked(true);
  csUnPerRoofLoad_->SetValue(v.roofLoadToPlenum);
  csUnPerLightLoad_->SetValue(v.lightLoadToPlenum);
  csUnPerWallLoad_->SetValue(v.wallLoadToPlenum);
  csUnCoolSensibleFactor_->SetValue(v.sensibleSafety);
  csUnCoolLatentFactor_->SetValue(v.latentSafety);
  csUnHeatFactor_->SetValue(v.heatingSafety);
  // Needed even though the check boxes call it when toggled: a box already in the right state
  // raises no signal, yet the type may have changed.
  ApplyLayout();
  eventsActive_ = true;
}

// Fills the list with the types offered for the type shown, each carrying its enum value as item
// data, so the position in the list means nothing. Signals are blocked because clear and the first
// addItem change the current index and would each run ChangeType on a half-filled list.
void frmSystem::ListTypes(System_Types shown) {
  const QSignalBlocker filling(cboAirSystemType_);
  cboAirSystemType_->clear();
  for (System_Types type : SystemTypeChoices(shown))
    cboAirSystemType_->addItem(Qs(SystemTypeText(type)), static_cast<int>(type));
  cboAirSystemType_->setCurrentIndex(cboAirSystemType_->findData(static_cast<int>(shown)));
}

// Reads the type from the item's data, never from its position. With no item selected it falls
// back to the model's type, and before Open to the first of SystemFormTypes, so callers get a
// valid type in each case.
System_Types frmSystem::ChosenType() const {
  const QVariant chosen = cboAirSystemType_->currentData();
  if (chosen.isValid()) return static_cast<System_Types>(chosen.toInt());
  return model_ ? model_->System().GetAirSystem().SystemType() : SystemFormTypes[0];
}

// Brings the form in line with the type and the check boxes: the type decides which groups are
// visible and which choices exist, the boxes and the plenum button decide which fields accept
// input. It can be called repeatedly, and it also changes values: a type without a ceiling plenum
// is switched to ducted return, and one with a fixed cooling supply unit to unit 0.
void frmSystem::ApplyLayout() {
  const SystemLayout layout = ShownLayout(ChosenType());
  lblVentilationSizingMethod_->setVisible(layout.ventilationSizingShown);
  cboVentilationSizingMethod_->setVisible(layout.ventilationSizingShown);
  fraHeatingUsed_->setVisible(layout.centralHeatingShown);
  fraReheatCoils_->setVisible(layout.zoneReheatShown);
  fraConfiguration_->setVisible(layout.fanConfigurationShown);
  // A caption id of 0 leaves the present caption as it is.
  if (layout.heatingCaptionId != 0) chkHeatingUsed_->setText(Qs(Text(layout.heatingCaptionId)));
  // setChecked does not raise clicked, so the handler that clears the shares for a ducted return
  // does not run and they are cleared here.
  if (!layout.ceilingPlenumAllowed && optCeilingPlenum_->isChecked()) {
    optDuctedReturn_->setChecked(true);
    for (controls::csUnitNum* share : {csUnPerRoofLoad_, csUnPerLightLoad_, csUnPerWallLoad_}) share->SetValue(0);
  }
  optCeilingPlenum_->setEnabled(layout.ceilingPlenumAllowed);
  if (!layout.coolingSupplyUnitChoosable) csUnDCoolingSupplyAir_->SetListIndex(0);
  // The list needs both conditions. With cooling used but a fixed unit, the number can be typed
  // while the list stays locked at temperature.
  csUnDCoolingSupplyAir_->UnitList()->setEnabled(layout.coolingSupplyUnitChoosable && chkCoolingUsed_->isChecked());
  csUnDCoolingSupplyAir_->setEnabled(chkCoolingUsed_->isChecked());
  csUnCoolingCoilBypassFactor_->setEnabled(chkCoolingUsed_->isChecked());
  csUnitNumHeatingSupplyAir_->setEnabled(chkHeatingUsed_->isChecked());
  csUnReheatHeatingSupplyAir_->setEnabled(chkReheatCoilUsed_->isChecked());
  csUnDMinimumAirFlow_->setEnabled(chkReheatCoilUsed_->isChecked());
  for (controls::csUnitNum* share : {csUnPerRoofLoad_, csUnPerLightLoad_, csUnPerWallLoad_})
    share->setEnabled(optCeilingPlenum_->isChecked());
  // Comes last, when the visible groups and thus the size the tab needs are settled.
  GrowWindowToFit(*fraTabGeneral_);
}

// Gives a fan field the code, formats and limits of one performance unit; it serves the supply fan
// and the return fan. Only static pressure differs between the systems: two decimals in English
// units, none in metric. The field's number is not touched, so callers set or clear it themselves.
void frmSystem::ApplyFanUnits(controls::csUnitNum& field, int index) const {
  struct FanUnit {
    int32_t code;
    const char* english;
    const char* metric;
  };
  const FanUnit units[] = {{kBrakeHorsepower, "##0.0", "##0.0"}, {kStaticPressure, "##0.00", "##0"},
                           {units::kKilowatts, "##0.0", "##0.0"}};
  // An empty combo box selection gives index -1, which becomes 0 here, so the table is never read
  // outside its three rows.
  index = std::clamp(index, 0, 2);
  const FieldLimits limits = FanPerformanceLimits(index);
  field.SetUnits(units[index].code);
  field.SetFormatString(units[index].english);
  field.SetFormatStringMetric(units[index].metric);
  field.SetMin(limits.min);
  field.SetMax(limits.max);
  // The field has no caption of its own: a refusal names it by the unit chosen.
  field.setAccessibleName(cboConfiguration_->itemText(index));
  field.Refresh();
}

// A choice by the user makes the model change the system to the new type, and Display then shows
// the result. Only the name is taken over from the fields first, so other entries not yet saved
// give way to what the model holds after the change. Display ends with eventsActive_ on and does
// not set changed_, hence the assignment after it.
void frmSystem::ChangeType() {
  if (!eventsActive_) return ApplyLayout();
  const System_Types type = ChosenType();
  // The name being typed survives the change; the template's does not.
  model_->System().GetAirSystem().SetName(txtAirSystemName_->text().toStdString());
  model_->ChangeSystemType(type);
  Display();
  changed_ = true;
}

// Reads the whole form without changing it, hidden and disabled fields included, so validation and
// saving see the same set of values as the marks do. It works before a model exists, since
// ChosenType has a fallback. A new field needs a line here and one in Display, or its value is
// lost on saving.
SystemFormValues frmSystem::Collect() const {
  SystemFormValues v;
  v.name = txtAirSystemName_->text().toStdString();
  v.type = ChosenType();
  v.ventilationSizingMethod = static_cast<int16_t>(std::max(0, cboVentilationSizingMethod_->currentIndex()));
  v.startupHour = csUnSystemStartup_->Value();
  v.hoursOfOperation = csUnDurationofOperation_->Value();
  v.coolingUsed = chkCoolingUsed_->isChecked();
  v.coolingSupplyUnit = csUnDCoolingSupplyAir_->ListIndex();
  v.coolingSupply = csUnDCoolingSupplyAir_->Value();
  v.coilBypassFactor = csUnCoolingCoilBypassFactor_->Value();
  v.heatingUsed = chkHeatingUsed_->isChecked();
  v.heatingSupplyTemp = csUnitNumHeatingSupplyAir_->Value();
  v.reheatUsed = chkReheatCoilUsed_->isChecked();
  v.reheatSupplyTemp = csUnReheatHeatingSupplyAir_->Value();
  v.minimumAirflowUnit = csUnDMinimumAirFlow_->ListIndex();
  v.minimumAirflow = csUnDMinimumAirFlow_->Value();
  v.drawThru = optDrawThru_->isChecked();
  v.fanPerformanceUnit = cboConfiguration_->currentIndex();
  v.fanPerformance = csUnConfiguration_->Value();
  v.returnFanShown = returnFanShown_;
  v.returnFanPerformanceUnit = returnFanUnit_;
  v.returnFanPerformance = csUnReturnFan_->Value();
  v.occupiedCooling = csUnCoolingTStatOCC_->Value();
  v.unoccupiedCooling = csUnCoolingTStatUNOCC_->Value();
  v.occupiedHeating = csUnHeatingTStatOCC_->Value();
  v.unoccupiedHeating = csUnHeatingTStatUNOCC_->Value();
  v.ceilingPlenum = optCeilingPlenum_->isChecked();
  v.roofLoadToPlenum = csUnPerRoofLoad_->Value();
  v.lightLoadToPlenum = csUnPerLightLoad_->Value();
  v.wallLoadToPlenum = csUnPerWallLoad_->Value();
  v.sensibleSafety = csUnCoolSensibleFactor_->Value();
  v.latentSafety = csUnCoolLatentFactor_->Value();
  v.heatingSafety = csUnHeatFactor_->Value();
  return v;
}

// The common end of the edit signals. Fields are marked again as a whole, not just the one edited,
// because a rule between two fields can start or cease to fail at the other one.
void frmSystem::Edited(QWidget& control) {
  if (!eventsActive_) return;
  changed_ = true;
  SetProjectModified(*this, control);
  MarkRefusedFields();
}

// A unit entry holds its own text box, and that box is what takes the focus, so the tip is put on
// both and the focus is watched on the box. Other controls are watched directly.
void frmSystem::ShowTipsOnFocus() {
  const std::pair<QWidget*, const char*> tips[] = {
      {txtAirSystemName_, "Enter the air system name. Maximum input is 32 chars"},
      {cboAirSystemType_, "Select the air system type"},
      {cboVentilationSizingMethod_, "Select the ventilation sizing method"},
      {csUnSystemStartup_, "Hour at which the system starts"},
      {csUnDurationofOperation_, "Hours the system operates from its start"},
      {chkCoolingUsed_, "Select when the system has a central cooling coil"},
      {csUnDCoolingSupplyAir_, "Cooling supply air temperature or airflow"},
      {csUnCoolingCoilBypassFactor_, "Fraction of the air that passes the cooling coil untreated"},
      {chkHeatingUsed_, "Select when the system has central heating"},
      {csUnitNumHeatingSupplyAir_, "Heating supply air temperature"},
      {chkReheatCoilUsed_, "Select when the zones have reheat coils"},
      {csUnReheatHeatingSupplyAir_, "Zone reheat supply air temperature"},
      {csUnDMinimumAirFlow_, "Minimum airflow to each zone"},
      {cboConfiguration_, "Select how the supply fan's performance is given"},
      {csUnConfiguration_, "Supply fan performance"},
      {csUnReturnFan_, "Return fan performance"},
      {optDrawThru_, "The supply fan draws air through the cooling coil"},
      {optBlowThru_, "The supply fan blows air through the cooling coil"},
      {csUnCoolingTStatOCC_, "Cooling thermostat set point, occupied hours"},
      {csUnCoolingTStatUNOCC_, "Cooling thermostat set point, unoccupied hours"},
      {csUnHeatingTStatOCC_, "Heating thermostat set point, occupied hours"},
      {csUnHeatingTStatUNOCC_, "Heating thermostat set point, unoccupied hours"},
      {optDuctedReturn_, "Return air is ducted back to the system"},
      {optCeilingPlenum_, "Return air passes through a ceiling plenum"},
      {csUnPerRoofLoad_, "Share of the roof load that goes to the plenum"},
      {csUnPerLightLoad_, "Share of the lighting load that goes to the plenum"},
      {csUnPerWallLoad_, "Share of the wall load that goes to the plenum"},
      {csUnCoolSensibleFactor_, "Safety factor on the cooling sensible loads"},
      {csUnCoolLatentFactor_, "Safety factor on the cooling latent loads"},
      {csUnHeatFactor_, "Safety factor on the heating loads"},
  };
  for (auto [control, tip] : tips) {
    control->setToolTip(tip);
    auto* field = qobject_cast<controls::UnitEntry*>(control);
    if (field) field->TextBox()->setToolTip(tip);
    ShowTipOnFocus(field ? *field->TextBox() : *control);
  }
}

void frmSystem::UnitsShown() {
  // The hours are no unit of the converter: the refresh leaves their caption empty.
  csUnDurationofOperation_->UnitLabel()->setText("hr");
  // A rule's marks, and their texts, in the unit system now shown.
  MarkRefusedFields();
}

// The rule between supply temperature and set point has its text in three consecutive messages:
// the sentence is built as message, supply temperature, message + 1, occupied cooling set point,
// message + 2. The temperatures are taken from the text boxes, not from Value, so they read
// exactly as displayed.
std::string frmSystem::RefusalText(int32_t messageId) const {
  if (messageId == MsgInvalidNumber) return gstrInvalidValueMsg;
  if (messageId != MsgSupplyNotBelowSetPoint) return Text(messageId);
  // Both temperatures as the user reads them, in the unit system shown.
  const auto shown = [](const controls::UnitEntry& field, const QString& unit) {
    return (field.TextBox()->text().trimmed() + " " + unit).toStdString();
  };
  return Text(messageId) + shown(*csUnDCoolingSupplyAir_, csUnDCoolingSupplyAir_->UnitList()->currentText()) +
         Text(messageId + 1) + shown(*csUnCoolingTStatOCC_, csUnCoolingTStatOCC_->UnitLabel()->text()) +
         Text(messageId + 2);
}

// Returns true when the form may close or move on, which includes having nothing to save; false
// keeps it open with the reason shown. The fields are validated first, then the model may still
// refuse on saving. changed_ is cleared only after a successful save, so a refused one can be
// tried again.
bool frmSystem::SaveData() {
  if (!model_ || !CommitChecks(changed_, !model_->HeldRefusals().empty())) return true;
  const SystemFormValues values = Collect();
  if (const std::optional<ValidationFailure> failure = Validate(values)) {
    // The tab is brought forward before the field gets the focus, since a field on a hidden page
    // could not be seen to have it.
    tabSystem_->setCurrentIndex(static_cast<int>(failure->tab));
    QWidget* field = findChild<QWidget*>(Qs(failure->control));
    // A value outside its limits is named with the field, its limits and unit.
    ShowRefusal(field, RefusalText(failure->messageId));
    if (field) field->setFocus();
    return false;
  }
  if (!model_->Save(values)) {
    if (!model_->HeldRefusals().empty()) {
      // A value the form's fields do not hold to (a zone's other than the
      // first, a rule between fields): said once, the form kept open.
      ShowRefusedValues();
      ShowErrorMessage(model_->RefusedValuesText());
      return false;
    }
    // Reached when the save failed with no refused values held; the user is sent back to the name
    // on the general tab.
    ShowErrorMessage(Text(3041) + "\r\n" + Text(3042) + "\r\n" + Text(3043));
    tabSystem_->setCurrentIndex(0);
    txtAirSystemName_->setFocus();
    return false;
  }
  ShowRefusedValues();  // the system stored holds none
  changed_ = false;
  return true;
}

// The values the system was stored with that its limits refuse: each field
// showing one marked, with its limits, and the notice below the tabs
// listing them all (a zone's other than the first too).
void frmSystem::ShowRefusedValues() {
  // Marks come from the values now in the fields, while the notice comes from what the model
  // holds, so the two can differ while the user is typing; Edited renews only the marks.
  MarkRefusedFields();
  const QString text = Qs(model_->RefusedValuesText());
  lblRefusedValues_->setText(text);
  lblRefusedValues_->setVisible(!text.isEmpty());
}

// With the values now typed: a field outside its own limits, and both
// fields a rule between them names, each with why.
void frmSystem::MarkRefusedFields() {
  // Clears the marks on both tabs first, so a field that has been corrected loses its mark without
  // any record of which fields were marked before.
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) controls::MarkRefused(*field->TextBox(), {});
  for (const ValidationFailure& outside : ValuesOutsideLimits(Collect())) {
    const QString why = Qs(RefusalText(outside.messageId));
    // The field's own range goes first: when MarkIfOutOfRange returns true, the rule's text is not
    // put over it. When it returns false, the field is within its own limits but breaks a rule,
    // and it gets that rule's text. The other field the rule names is treated the same way below.
    if (auto* field = findChild<controls::UnitEntry*>(Qs(outside.control)); field && !field->MarkIfOutOfRange())
      controls::MarkRefused(*field->TextBox(), why);
    if (auto* other = findChild<controls::UnitEntry*>(Qs(outside.otherControl)); other && !other->MarkIfOutOfRange())
      controls::MarkRefused(*other->TextBox(), why);
  }
}

}  // namespace QRD41
