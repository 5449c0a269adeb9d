// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/app/zone/ZoneOutdoorTab.h"
// clang-format on

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QRD41/app/shell/Widgets.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "units/UnitTable.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using VTMSpaceObj10::CInfiltrationStruct;
using VTMSpaceObj10::CSpace;

using units::kAirflow, units::kAirflowPerArea;
// These are ids handed to Text(), not values kept in the space. The user-defined usage is
// recognised by comparing the list's caption with the text of 3223, so UserDefinedUsage depends on
// that text matching the name in the usage list.
constexpr int32_t kUserDefinedUsage = 3223, kFirstUsageEntry = 3227, kNoSpaceUsage = 3258;
constexpr int kForms = 3;
// Maps a column of the infiltration grid to the input form it stands for. BuildInfiltration,
// ShowInfiltration and Validate index both this array and RowFields with the same number, so the
// two orders must change together; ApplyEnabledStates also relies on index 1 being the airflow per
// wall area.
constexpr int16_t kFormOrder[kForms] = {kInfiltrationAirflow, kInfiltrationPerWallArea, kInfiltrationAirChanges};

// Picks the number of one input form from the computed set. A spec that is neither the airflow nor
// the airflow per wall area falls to air changes per hour.
float Form(const InfiltrationForms& forms, int16_t spec) {
  switch (spec) {
    case kInfiltrationAirflow: return forms.cfm;
    case kInfiltrationPerWallArea: return forms.cfmPerSqft;
    default: return forms.ach;
  }
}

// Turns the global unit system into the row set of the usage database. A gstrUnits that is neither
// of the two words gives 0, whereas the captions below treat everything but "ENGLISH" as metric.
int SpaceUsageUnitsSystem() {
  if (gstrUnits == "ENGLISH") return SpaceUsageDatabase::kEnglishRows;
  if (gstrUnits == "METRIC") return SpaceUsageDatabase::kMetricRows;
  return 0;
}

}  // namespace

// The widgets are built first because LoadSpaceUsages fills the usage list and ApplyUnitCaptions
// writes to labels that the two Build methods create. No space is attached yet: the edit handlers
// dereference space_, so Display has to run before the user can edit.
ZoneOutdoorTab::ZoneOutdoorTab(const std::filesystem::path& spaceUsageDatabase, QWidget* parent)
    : ZoneFieldsTab(parent), spaceUsageDatabase_(spaceUsageDatabase) {
  setObjectName("fraOutDoor");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildOutdoorAir());
  layout->addWidget(BuildInfiltration());
  layout->addStretch();
  BoldFrameTitles();
  LoadSpaceUsages();
  ApplyUnitCaptions();
}

// The order of the AddUnit calls is part of the stored data: the space keeps the list index plus 1
// as the requirement's spec. Airflow is 1, airflow per area 2, per person 3 and percent of supply
// air 4, so a unit inserted in between would change the meaning of specs already stored.
controls::csUnitDrop* ZoneOutdoorTab::RequirementField(QWidget* parent, const char* name) {
  auto* field = new controls::csUnitDrop(parent);
  field->setObjectName(name);
  field->SetUnitCnv(gobjUnitConverter);
  // AddUnit takes the high limit before the low one, the reverse of NumberField further down.
  field->AddUnit(kAirflow, limits::OutdoorAirflow.high, limits::OutdoorAirflow.low, "#######0.0", "#######0.0");
  field->AddUnit(kAirflowPerArea, limits::OutdoorAirPerArea.high, limits::OutdoorAirPerArea.low, "#######0.00",
                 "#######0.00");
  field->AddUnit(gnUnitCFMPerPerson, limits::OutdoorAirPerPerson.high, limits::OutdoorAirPerPerson.low, "#######0.0",
                 "#######0.0", 0);
  field->AddUnit(gnUnitPercentSupplyAir, limits::OutdoorAirOfSupply.high, limits::OutdoorAirOfSupply.low, "#######0",
                 "#######0", 0);
  field->UnitsAdded();
  field->SetUnitListWidth(1900);  // "% of supply air" in full
  SetHelpText(*field->TextBox(), "Enter outdoor air requirement");
  return field;
}

QWidget* ZoneOutdoorTab::BuildOutdoorAir() {
  QGroupBox* group = NewGroup(this, "framVentReq", "Outdoor Air");
  auto* grid = new QGridLayout(group);
  cboSpaceUsage_ = new QComboBox(group);
  cboSpaceUsage_->setObjectName("cboSpaceUsage");
  cboSpaceUsage_->setMinimumContentsLength(40);
  cboSpaceUsage_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  SetHelpText(*cboSpaceUsage_, "Select Space Usage");
  for (int requirement = 0; requirement < 2; ++requirement) {
    const std::string name = "csUnDropOARequirement" + std::to_string(requirement + 1);
    csUnDropOARequirement_[requirement] = RequirementField(group, name.c_str());
  }
  csUnDirectExhaustAir_ = NumberField(group, "csUnDirectExhaustAir", kAirflow, "######0.0", limits::Airflow.low,
                                      limits::Airflow.high, "Enter direct exhaust airflow");
  grid->addWidget(NewCaption(group, "lblSpaceUsage", "Space Usage"), 0, 0);
  grid->addWidget(cboSpaceUsage_, 0, 1);
  grid->addWidget(NewCaption(group, "lblOARequirement1", "Outdoor Air Requirement 1"), 1, 0);
  grid->addWidget(csUnDropOARequirement_[0], 1, 1);
  grid->addWidget(NewCaption(group, "lblOARequirement2", "Outdoor Air Requirement 2"), 2, 0);
  grid->addWidget(csUnDropOARequirement_[1], 2, 1);
  grid->addWidget(NewCaption(group, "lblDirectExhaustAir", "Direct Exhaust Airflow"), 3, 0);
  grid->addWidget(csUnDirectExhaustAir_, 3, 1);
  grid->setColumnStretch(2, 1);

  // Qt emits currentIndexChanged for changes made by code as well as by the user. The IsFilling
  // test keeps Display and LoadSpaceUsages from being taken for a choice, which would overwrite
  // the requirements of the space.
  connect(cboSpaceUsage_, &QComboBox::currentIndexChanged, this, [this] {
    if (!IsFilling()) ChooseSpaceUsage();
  });
  for (int requirement = 0; requirement < 2; ++requirement) {
    controls::csUnitDrop* field = csUnDropOARequirement_[requirement];
    // The number shown is converted with the spec the space holds at that moment, so the spec has
    // to be stored before a value typed in a new unit arrives here. ChangeRequirementUnit and
    // ChooseSpaceUsage see to that.
    OnEdit(*field, [this, requirement](double shown) {
      CSpace& space = *space_;
      if (requirement == 0) {
        space.SetOAReq1Value(StoredRequirement(space.OAReq1Spec(), shown));
      } else {
        space.SetOAReq2Value(StoredRequirement(space.OAReq2Spec(), shown));
      }
    });
    connect(field, &controls::csUnitDrop::UnitsChange, this, [this, requirement] {
      if (!IsFilling()) ChangeRequirementUnit(requirement);
    });
  }
  OnEdit(*csUnDirectExhaustAir_,
         [this](double v) { space_->GetInfiltration().SetDirExhaustAir(static_cast<float>(v)); });
  return group;
}

QWidget* ZoneOutdoorTab::BuildInfiltration() {
  QGroupBox* group = NewGroup(this, "fraInfiltration", "Infiltration");
  auto* grid = new QGridLayout(group);
  grid->addWidget(NewCaption(group, "lblEnterInfiltration", "Enter infiltration rate in any column"), 0, 0, 1, 4);
  lblCFM_ = NewCaption(group, "lblCFM", "");
  lblCFMsqft_ = NewCaption(group, "lblCFMsqft", "");
  grid->addWidget(lblCFM_, 1, 1);
  grid->addWidget(lblCFMsqft_, 1, 2);
  grid->addWidget(NewCaption(group, "lblACH", "ACH"), 1, 3);
  const char* rowNames[2] = {"Cooling", "Heating"};
  const char* rowCaptions[2] = {"Design Cooling", "Design Heating"};
  for (int row = 0; row < 2; ++row) {
    const std::string name = rowNames[row];
    RowFields& fields = infiltration_[row];
    const QString what = QString(rowNames[row]).toLower();
    fields[0] = NumberField(group, ("csUn" + name + "CFM").c_str(), kAirflow, "######0.0", limits::Airflow.low,
                            limits::Airflow.high, "Enter design " + what + " infiltration airflow");
    fields[1] = NumberField(group, ("csun" + name + "CfmSqft").c_str(), kAirflowPerArea, "##0.00",
                            limits::InfiltrationPerWallArea.low, limits::InfiltrationPerWallArea.high,
                            "Enter design " + what + " infiltration per exterior wall area");
    fields[1]->SetFormatStringMetric("##0.00");  // L/s/m²: 0.25 for 0.05 CFM/ft², not 0.3
    fields[2] =
        NumberField(group, ("csUn" + name + "ACH").c_str(), 0, "##0.00", limits::AirChangesPerHour.low,
                    limits::AirChangesPerHour.high, "Enter design " + what + " infiltration in air changes per hour");
    grid->addWidget(NewCaption(group, ("lblDesign" + name).c_str(), rowCaptions[row]), row + 2, 0);
    for (int form = 0; form < kForms; ++form) {
      fields[form]->SetLabelWidth(0);  // the column captions name the units
      grid->addWidget(fields[form], row + 2, form + 1);
      // Row and form are captured by value because the loop variables are gone when the user
      // types. The column decides the form: typing in the third field passes kFormOrder[2], air
      // changes per hour.
      OnEdit(*fields[form], [this, row, form](double value) {
        TypeInfiltration(static_cast<Row>(row), kFormOrder[form], value);
      });
    }
  }
  auto* occurs = new QWidget(group);
  occurs->setObjectName("fraCalcFanOn");
  auto* options = new QHBoxLayout(occurs);
  options->setContentsMargins(0, 0, 0, 0);
  optAllHours_ = new QRadioButton("All Hours", occurs);
  optAllHours_->setObjectName("OptCalcFanOn(1)");
  optFanOff_ = new QRadioButton("Only When Fan Off", occurs);
  optFanOff_->setObjectName("OptCalcFanOn(0)");
  SetHelpText(*optAllHours_, "Infiltration occurs in all hours");
  SetHelpText(*optFanOff_, "Infiltration occurs only while the fan is off");
  options->addWidget(optAllHours_);
  options->addWidget(optFanOff_);
  options->addStretch();
  // Right under the design heating values.
  lblHeatingNotCounted_ =
      NewCaption(group, "lblHeatingInfiltrationNotCounted", Qs(Text(MsgHeatingInfiltrationNotCounted)));
  lblHeatingNotCounted_->setWordWrap(true);
  grid->addWidget(lblHeatingNotCounted_, 4, 1, 1, 4);
  grid->addWidget(NewCaption(group, "lblInfiltrationOccurs", "Infiltration occurs"), 5, 0);
  grid->addWidget(occurs, 5, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  // The note under the heating row is worked out from the infiltration record, so the record is
  // changed before the note is refreshed.
  OnChoose(*optAllHours_, [this] {
    space_->GetInfiltration().SetCalcWhenFanOn(true);
    ShowHeatingNotCounted();
  });
  OnChoose(*optFanOff_, [this] {
    space_->GetInfiltration().SetCalcWhenFanOn(false);
    ShowHeatingNotCounted();
  });
  return group;
}

// Filling covers the whole load because adding the first item to an empty combo box selects it,
// and that signal would otherwise reach ChooseSpaceUsage while there is no space. The first entry
// is added ahead of the database read, so it is in the list whatever the read yields.
void ZoneOutdoorTab::LoadSpaceUsages() {
  const Filling filling(*this);
  cboSpaceUsage_->clear();
  cboSpaceUsage_->addItem(Qs(Text(kFirstUsageEntry)), 0);
  Trapped("frmZone", "LoadSpaceUsage", [this] {
    const SpaceUsageList list = SpaceUsageDatabase(spaceUsageDatabase_).Usages(SpaceUsageUnitsSystem());
    for (const SpaceUsageEntry& usage : list.usages) cboSpaceUsage_->addItem(Qs(usage.name), usage.id);
    RaiseLeftOutUsages(list.refused);
  });
  // Leaves nothing selected until Display looks up the usage of a space.
  cboSpaceUsage_->setCurrentIndex(-1);
}

// Goes by the caption, not by the id. With nothing selected the answer is false.
bool ZoneOutdoorTab::UserDefinedUsage() const {
  return cboSpaceUsage_->currentIndex() >= 0 && cboSpaceUsage_->currentText().trimmed() == Qs(Text(kUserDefinedUsage));
}

// Takes over the usage picked in the list. For a usage from the database its two requirements are
// put into the fields first, and the space is then written from the fields, so both hold the same
// units and values. For the user-defined usage the database is not read, and the numbers already
// shown become the starting values.
void ZoneOutdoorTab::ChooseSpaceUsage() {
  const int32_t id = cboSpaceUsage_->currentData().toInt();
  if (!UserDefinedUsage()) {
    const bool taken = Trapped("frmZone", "LoadOARequirements", false, [&] {
      const auto requirements = SpaceUsageDatabase(spaceUsageDatabase_).Requirements(id);
      // A usage without requirements still counts as taken: the fields keep what they show, and
      // that is what gets stored below.
      if (!requirements) return true;
      const Filling filling(*this);
      for (int requirement = 0; requirement < 2; ++requirement) {
        const OutdoorAirRequirement& stored = requirement == 0 ? requirements->first : requirements->second;
        // Units count from 1 in the database and from 0 in the list, so stored units of 3 select
        // index 2.
        csUnDropOARequirement_[requirement]->SetListIndex(stored.units - 1);
        csUnDropOARequirement_[requirement]->SetValue(stored.value);
      }
      return true;
    });
    // A usage whose row is damaged is not taken: the space keeps its own.
    if (!taken) {
      // Going back to the old usage must not count as a new choice, hence the guard. The return
      // comes before the space is written and before Edited(), so the refused choice leaves the
      // space as it was.
      const Filling filling(*this);
      cboSpaceUsage_->setCurrentIndex(cboSpaceUsage_->findData(space_->SpaceUsage()));
      return;
    }
  }
  // Has to follow the choice, because whether the requirement fields accept typing depends on the
  // usage now selected.
  ApplyEnabledStates();
  CSpace& space = *space_;
  space.SetSpaceUsage(id);
  // The reverse of the step above: list index 2 is stored as spec 3. The same spec is then passed
  // to StoredRequirement, so unit and value stay a matching pair.
  const auto spec1 = static_cast<int16_t>(csUnDropOARequirement_[0]->ListIndex() + 1);
  space.SetOAReq1Spec(spec1);
  space.SetOAReq1Value(StoredRequirement(spec1, csUnDropOARequirement_[0]->Value()));
  const auto spec2 = static_cast<int16_t>(csUnDropOARequirement_[1]->ListIndex() + 1);
  space.SetOAReq2Spec(spec2);
  space.SetOAReq2Value(StoredRequirement(spec2, csUnDropOARequirement_[1]->Value()));
  Edited();
}

// Another unit makes the number typed meaningless: it starts again at 0.
void ZoneOutdoorTab::ChangeRequirementUnit(int requirement) {
  controls::csUnitDrop& field = *csUnDropOARequirement_[requirement];
  const auto spec = static_cast<int16_t>(field.ListIndex() + 1);
  // The spec counts from 1 while ValueInPickedUnit takes the unit counted from 0: picking the
  // second unit gives spec 2 and passes 1. Where it has no value to offer, the field starts at 0.
  const double value = ValueInPickedUnit(UnitListInput::kOutdoorAirRequirement, field.Value(),
                                         static_cast<int16_t>(spec - 1), space_->FloorArea())
                           .value_or(0.0);
  if (requirement == 0) {
    space_->SetOAReq1Spec(spec);
    space_->SetOAReq1Value(StoredRequirement(spec, value));
  } else {
    space_->SetOAReq2Spec(spec);
    space_->SetOAReq2Value(StoredRequirement(spec, value));
  }
  {
    // The braces end the guard before Edited(), so the new value is shown as the page's own write
    // while the change itself is still reported as the user's.
    const Filling filling(*this);
    field.SetValue(value);
  }
  Edited();
}

// Two independent rules. The requirements can be typed only under the user-defined usage, and the
// airflow per wall area only where the space has exterior wall area to apply it to. Validate skips
// infiltration fields that are disabled here, so a change to this rule also changes what gets
// checked.
void ZoneOutdoorTab::ApplyEnabledStates() {
  const bool typed = UserDefinedUsage();
  for (controls::csUnitDrop* field : csUnDropOARequirement_) field->setEnabled(typed);
  const bool walls = space_ && ExteriorWallArea(*space_) > 0;
  for (const RowFields& fields : infiltration_) fields[1]->setEnabled(walls);
}

void ZoneOutdoorTab::TypeInfiltration(Row row, int16_t spec, double value) {
  CInfiltrationStruct& infiltration = space_->GetInfiltration();
  if (row == kCooling) {
    infiltration.SetCoolCFM(static_cast<float>(value));
    infiltration.SetCoolSpec(spec);
  } else {
    infiltration.SetHeatCFM(static_cast<float>(value));
    infiltration.SetHeatSpec(spec);
  }
  ShowInfiltration(row, spec);
}

// Each row follows its own input form: the heating row is computed from the
// heating value as entered, whatever form the cooling row was entered in.
void ZoneOutdoorTab::ShowInfiltration(Row row, int16_t typed) {
  const CInfiltrationStruct& infiltration = space_->GetInfiltration();
  const int16_t spec = row == kCooling ? infiltration.CoolSpec() : infiltration.HeatSpec();
  const float value = row == kCooling ? infiltration.CoolCFM() : infiltration.HeatCFM();
  // The conversion needs the floor area, the average height and the exterior wall area, so the
  // computed columns go stale when one of these changes, although the stored value does not.
  const InfiltrationForms forms =
      CalculateCFMACH(value, spec, space_->FloorArea(), space_->AvgHeight(), ExteriorWallArea(*space_));
  // Marks the writes below as the page's own. Taken for typing, a computed column would replace
  // the form the user really entered.
  const Filling filling(*this);
  for (int form = 0; form < kForms; ++form) {
    // The field being typed in keeps the user's text.
    if (kFormOrder[form] != typed) infiltration_[row][form]->SetValue(Form(forms, kFormOrder[form]));
  }
}

// Keeps a pointer to the space, not a copy: later edits go straight into it, so it must outlive
// its time on this page.
void ZoneOutdoorTab::Display(CSpace& space) {
  space_ = &space;
  const Filling filling(*this);
  // An id that is not in the list gives -1 and clears the selection, which Validate then refuses
  // as a missing usage.
  cboSpaceUsage_->setCurrentIndex(cboSpaceUsage_->findData(space.SpaceUsage()));
  const int16_t specs[2] = {space.OAReq1Spec(), space.OAReq2Spec()};
  const double values[2] = {space.OAReq1Value(), space.OAReq2Value()};
  for (int requirement = 0; requirement < 2; ++requirement) {
    controls::csUnitDrop* field = csUnDropOARequirement_[requirement];
    // Specs from 1 up to the length of the list are valid, so spec 4 selects index 3. A spec of 0
    // or one past the end selects nothing instead of a wrong unit.
    field->SetListIndex(specs[requirement] >= 1 && specs[requirement] <= field->ListCount() ? specs[requirement] - 1
                                                                                              : -1);
    field->SetValue(ShownRequirement(specs[requirement], values[requirement]));
  }
  const CInfiltrationStruct& infiltration = space.GetInfiltration();
  csUnDirectExhaustAir_->SetValue(infiltration.DirExhaustAir());
  ShowInfiltration(kCooling);
  ShowInfiltration(kHeating);
  (infiltration.CalcWhenFanOn() ? optAllHours_ : optFanOff_)->setChecked(true);
  ShowHeatingNotCounted();
  // Runs last because it reads both the selected usage and the walls of the space set above.
  ApplyEnabledStates();
}

// Reads the record rather than the radio buttons, so callers store the new setting first.
void ZoneOutdoorTab::ShowHeatingNotCounted() {
  lblHeatingNotCounted_->setVisible(!HeatingInfiltrationCounted(space_->GetInfiltration()));
}

// The page can be shown before it has a space, and then there is nothing to refresh. Otherwise the
// computed columns and the enabled states are renewed; the values as entered stay untouched in the
// record.
void ZoneOutdoorTab::showEvent(QShowEvent* event) {
  ZoneFieldsTab::showEvent(event);
  if (!space_) return;
  ShowInfiltration(kCooling);
  ShowInfiltration(kHeating);
  ApplyEnabledStates();
}

// Stops at the first refusal, in the order usage, requirements, infiltration, direct exhaust, so
// the user deals with one message at a time.
bool ZoneOutdoorTab::Validate() {
  if (cboSpaceUsage_->currentText().trimmed().isEmpty()) return Refuse(*cboSpaceUsage_, Text(kNoSpaceUsage));
  if (!CheckFields({csUnDropOARequirement_[0], csUnDropOARequirement_[1]})) return false;
  // Only the field of the form each row was entered in is checked; the
  // airflow per wall area only while there is wall area to give it.
  const CInfiltrationStruct& infiltration = space_->GetInfiltration();
  // If cooling was entered as an airflow and heating as air changes, the loops check the cooling
  // field in the first column and the heating field in the third, and pass over the other four.
  const int16_t specs[2] = {infiltration.CoolSpec(), infiltration.HeatSpec()};
  for (int form = 0; form < kForms; ++form) {
    for (int row = 0; row < 2; ++row) {
      controls::csUnitNum* field = infiltration_[row][form];
      if (specs[row] != kFormOrder[form] || !field->isEnabled()) continue;
      if (!CheckFields({field})) return false;
    }
  }
  return CheckFields({csUnDirectExhaustAir_});
}

// The column captions are plain labels that belong to this page, so they are renewed here after
// the base class has done its part.
void ZoneOutdoorTab::UnitsChanged() {
  ZoneFieldsTab::UnitsChanged();
  ApplyUnitCaptions();
}

void ZoneOutdoorTab::ApplyUnitCaptions() {
  const bool english = gstrUnits == "ENGLISH";
  lblCFM_->setText(english ? "CFM" : "L/s");
  lblCFMsqft_->setText(english ? "CFM/ft²" : "L/s/m²");
}

}  // namespace QRD41
