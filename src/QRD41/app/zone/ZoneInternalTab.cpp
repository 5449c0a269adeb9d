// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/app/zone/ZoneInternalTab.h"
// clang-format on

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "QRD41/app/shell/Widgets.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using VTMSpaceObj10::CSpace;

constexpr int32_t kHeatRate = 27, kPowerPerArea = 30, kPercent = 61;
// The first of three consecutive text ids: 3228, 3229 and 3230 fill the fixture list in that
// order.
constexpr int32_t kFixtureNames = 3228;        // three fixture types
// ShowActivityLevel finds this level by comparing its text with the list entry, so the name in the
// activity table has to match this text apart from case and outer spaces.
constexpr int32_t kUserDefinedLevel = 3196;    // the activity level whose gains are typed
constexpr int32_t kNoFixture = 3256, kNoActivityLevel = 3257;

// A list position from a stored code, or none when the code has no entry.
int ListPosition(int code, int count) { return code >= 0 && code < count ? code : -1; }

}  // namespace

// The order matters: the custom units are defined before the build methods hand their ids to
// fields, and the captions are set once BuildPeople has created their labels.
ZoneInternalTab::ZoneInternalTab(QWidget* parent) : ZoneFieldsTab(parent) {
  setObjectName("fraInternal");
  // Custom units are shared by every converter: a local one registers them.
  units::UnitConverter units;
  // Watts and people read the same in both unit systems, hence the factor 1.
  wattsUnit_ = units.DefineUnit(1.0, "Watts", "Watts", "unimportantString");
  peopleUnit_ = units.DefineUnit(1.0, "People", "People", "unimportantString");
  // The factor is the number of square metres in a square foot: 100 ft²/person is about 9.29
  // m²/person.
  areaPerPersonUnit_ = units.DefineUnit(0.09290304, "ft²/person", "m²/person", "unimportantString");

  auto* grid = new QGridLayout(this);
  // The groups are created without a parent; adding them to this grid makes them children of the
  // page, which then owns them. People spans the two rows beside lighting and equipment, and
  // miscellaneous runs below both columns.
  grid->addWidget(BuildLighting(), 0, 0);
  grid->addWidget(BuildEquipment(), 1, 0);
  grid->addWidget(BuildPeople(), 0, 1, 2, 1);
  grid->addWidget(BuildMiscellaneous(), 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(2, 1);
  BoldFrameTitles();
  ApplyUnitCaptions();
}

// Returns a field that has no units yet. The caller adds them in list order and then calls
// UnitsAdded.
controls::csUnitDrop* ZoneInternalTab::LoadField(QWidget* parent, const char* name, const QString& tip) {
  auto* field = new controls::csUnitDrop(parent);
  field->setObjectName(name);
  field->SetUnitCnv(gobjUnitConverter);
  field->SetUnitListWidth(1500);
  SetHelpText(*field->TextBox(), tip);
  return field;
}

controls::csUnitDrop* ZoneInternalTab::WattageField(QWidget* parent, const char* name, const QString& tip) {
  controls::csUnitDrop* field = LoadField(parent, name, tip);
  // The order of the AddUnit calls defines the codes in the record: watts is list position 0,
  // watts per area is 1. Swapping them would make stored wattages read in the wrong unit. AddUnit
  // takes the high limit before the low one, the reverse of NumberField.
  field->AddUnit(wattsUnit_, limits::Watts.high, limits::Watts.low, "#######0.0", "#######0.0", 0.0);
  field->AddUnit(kPowerPerArea, limits::WattsPerArea.high, limits::WattsPerArea.low, "#######0.00", "#######0.00");
  field->UnitsAdded();
  return field;
}

QWidget* ZoneInternalTab::BuildLighting() {
  QGroupBox* group = NewGroup(nullptr, "fraOverHeadLighting", "Overhead Lighting");
  auto* grid = new QGridLayout(group);
  cboOverheadFixture_ = new QComboBox(group);
  cboOverheadFixture_->setObjectName("cboOverheadFixture");
  for (int32_t id = kFixtureNames; id < kFixtureNames + 3; ++id) cboOverheadFixture_->addItem(Qs(Text(id)));
  SetHelpText(*cboOverheadFixture_, "Select Fixture Type");
  csUnDropOverheadWattage_ = WattageField(group, "csUnDropOverheadWattage", "Enter overhead lighting wattage");
  csUnOverheadUnocc_ = NumberField(group, "csUnOverheadUnocc", kPercent, "##0.0", limits::UnoccupiedPercent.low,
                                   limits::UnoccupiedPercent.high, "Enter lighting load in unoccupied hours, percent");
  grid->addWidget(NewCaption(group, "lblFixtureType", "Fixture Type"), 0, 0);
  grid->addWidget(cboOverheadFixture_, 0, 1);
  grid->addWidget(NewCaption(group, "lblOverheadWattage", "Wattage"), 1, 0);
  grid->addWidget(csUnDropOverheadWattage_, 1, 1);
  grid->addWidget(NewCaption(group, "lblOverheadUnocc", "Unoccupied Hours"), 2, 0);
  grid->addWidget(csUnOverheadUnocc_, 2, 1);

  // The record counts fixtures from 1 and the list from 0: picking the second entry gives index 1
  // and stores 2, and Display subtracts the 1 again. Index -1 means no choice and is not stored.
  connect(cboOverheadFixture_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (IsFilling() || index < 0) return;
    space_->GetLight().SetOverheadFixture(static_cast<int16_t>(index + 1));
    Edited();
  });
  // These functions look up space_ when they are called, not when they are bound. That lets the
  // constructor bind them before there is a space, and they follow each later Display to the new
  // one.
  Bind({csUnDropOverheadWattage_, [this] { return space_->GetLight().OverheadWatt(); },
        [this](float v) { space_->GetLight().SetOverheadWatt(v); },
        [this] { return space_->GetLight().OverheadSpec(); },
        [this](int16_t u) { space_->GetLight().SetOverheadSpec(u); }, UnitListInput::kLoad});
  OnEdit(*csUnOverheadUnocc_, [this](double v) { space_->GetLight().SetOvhdUnoccDiv(static_cast<float>(v)); });
  return group;
}

QWidget* ZoneInternalTab::BuildEquipment() {
  QGroupBox* group = NewGroup(nullptr, "fraElectricalEquipment", "Electrical Equipment");
  auto* grid = new QGridLayout(group);
  csUnDropElectricalWattage_ =
      WattageField(group, "csUnDropElectricalWattage", "Enter electrical equipment wattage");
  csUnElectricalUnocc_ =
      NumberField(group, "csUnElectricalUnocc", kPercent, "##0.0", limits::UnoccupiedPercent.low,
                  limits::UnoccupiedPercent.high, "Enter equipment load in unoccupied hours, percent");
  grid->addWidget(NewCaption(group, "lblElectricalWattage", "Wattage"), 0, 0);
  grid->addWidget(csUnDropElectricalWattage_, 0, 1);
  grid->addWidget(NewCaption(group, "lblElectricalUnocc", "Unoccupied Hours"), 1, 0);
  grid->addWidget(csUnElectricalUnocc_, 1, 1);

  // Equipment has its own value and unit code in the other loads, so picking a unit here leaves
  // the lighting wattage as it is. Both are converted as loads.
  Bind({csUnDropElectricalWattage_, [this] { return space_->GetOtherLoads().ElecEqptHeatGain(); },
        [this](float v) { space_->GetOtherLoads().SetElecEqptHeatGain(v); },
        [this] { return space_->GetOtherLoads().ElecEqptSpec(); },
        [this](int16_t u) { space_->GetOtherLoads().SetElecEqptSpec(u); }, UnitListInput::kLoad});
  OnEdit(*csUnElectricalUnocc_,
         [this](double v) { space_->GetOtherLoads().SetElecUnoccDiv(static_cast<float>(v)); });
  return group;
}

QWidget* ZoneInternalTab::BuildPeople() {
  QGroupBox* group = NewGroup(nullptr, "fraPeople", "People");
  auto* grid = new QGridLayout(group);
  csUnDropPeopleOccupancy_ = LoadField(group, "csUnDropPeopleOccupancy", "Enter occupancy");
  // Position 0 is a head count and position 1 is the floor area per person; the record's occupancy
  // code is this position.
  csUnDropPeopleOccupancy_->AddUnit(peopleUnit_, limits::People.high, limits::People.low, "#######0.0", "#######0.0",
                                    1.0);
  csUnDropPeopleOccupancy_->AddUnit(areaPerPersonUnit_, limits::AreaPerPerson.high, limits::AreaPerPerson.low,
                                    "#######0.00", "#######0.00", 1.0);
  csUnDropPeopleOccupancy_->UnitsAdded();
  cboActivityLevel_ = new QComboBox(group);
  cboActivityLevel_->setObjectName("cboActivityLevel");
  // Each entry carries its row in the activity table, which ShowActivityLevel uses to look up the
  // gains. The record stores the list position instead, so the entries have to stay in table
  // order.
  for (size_t level = 0; level < gaActivityLevels.size(); ++level)
    cboActivityLevel_->addItem(Qs(gaActivityLevels[level].name), static_cast<int>(level));
  SetHelpText(*cboActivityLevel_, "Select Activity Level");
  csUnPeopleSensible_ = NumberField(group, "csUnPeopleSensible", kHeatRate, "###0.0", limits::GainPerPerson.low,
                                    limits::GainPerPerson.high, "Enter sensible heat gain per person");
  csUnPeopleLatent_ = NumberField(group, "csUnPeopleLatent", kHeatRate, "###0.0", limits::GainPerPerson.low,
                                  limits::GainPerPerson.high, "Enter latent heat gain per person");
  // The heat gains are per person: the page's own captions say so. Watts
  // show to a tenth, as Btu/h do and as the spreadsheet and the reports show
  // them.
  for (controls::csUnitNum* gain : {csUnPeopleSensible_, csUnPeopleLatent_}) {
    gain->SetLabelWidth(0);
    gain->SetFormatStringMetric("###0.0");
  }
  // Left empty here; ApplyUnitCaptions fills both labels at the end of construction and after each
  // change of units.
  lblSensibleUnits_ = NewCaption(group, "lblSensibleUnits", "");
  lblLatentUnits_ = NewCaption(group, "lblLatentUnits", "");
  csUnPeopleUnocc_ = NumberField(group, "csUnPeopleUnocc", kPercent, "##0.0", limits::UnoccupiedPercent.low,
                                 limits::UnoccupiedPercent.high, "Enter people in unoccupied hours, percent");
  grid->addWidget(NewCaption(group, "lblOccupancy", "Occupancy"), 0, 0);
  grid->addWidget(csUnDropPeopleOccupancy_, 0, 1, 1, 2);
  grid->addWidget(NewCaption(group, "lblActivityLevel", "Activity Level"), 1, 0);
  grid->addWidget(cboActivityLevel_, 1, 1, 1, 2);
  grid->addWidget(NewCaption(group, "lblSensible", "Sensible"), 2, 0);
  grid->addWidget(csUnPeopleSensible_, 2, 1);
  grid->addWidget(lblSensibleUnits_, 2, 2);
  grid->addWidget(NewCaption(group, "lblLatent", "Latent"), 3, 0);
  grid->addWidget(csUnPeopleLatent_, 3, 1);
  grid->addWidget(lblLatentUnits_, 3, 2);
  grid->addWidget(NewCaption(group, "lblPeopleUnocc", "Unoccupied Hours"), 4, 0);
  grid->addWidget(csUnPeopleUnocc_, 4, 1, 1, 2);
  grid->setRowStretch(5, 1);

  // Converted as occupancy rather than as a load, because this pair goes from a count to an area
  // per person, not to an amount per area.
  Bind({csUnDropPeopleOccupancy_, [this] { return space_->GetPeople().Occupancy(); },
        [this](float v) { space_->GetPeople().SetOccupancy(v); }, [this] { return space_->GetPeople().Spec(); },
        [this](int16_t u) { space_->GetPeople().SetSpec(u); }, UnitListInput::kOccupancy});
  connect(cboActivityLevel_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Runs before the filling test, so the gain boxes are enabled or disabled to suit the level
    // even while Display is filling the page. It also has to precede the stores below, which read
    // the new level's gains back from those boxes.
    ShowActivityLevel();
    if (IsFilling() || index < 0) return;
    VTMSpaceObj10::CPeopleStruct& people = space_->GetPeople();
    people.SetActLevel(static_cast<int16_t>(index));
    // ShowActivityLevel writes the gains to the boxes under Filling, so they are stored here
    // together with the level. For the user-defined level the boxes still hold the previous gains,
    // which become the starting point for typing.
    people.SetSensibleHeat(static_cast<float>(csUnPeopleSensible_->Value()));
    people.SetLatentHeat(static_cast<float>(csUnPeopleLatent_->Value()));
    Edited();
  });
  OnEdit(*csUnPeopleSensible_, [this](double v) { space_->GetPeople().SetSensibleHeat(static_cast<float>(v)); });
  OnEdit(*csUnPeopleLatent_, [this](double v) { space_->GetPeople().SetLatentHeat(static_cast<float>(v)); });
  OnEdit(*csUnPeopleUnocc_, [this](double v) { space_->GetPeople().SetUnoccDiv(static_cast<float>(v)); });
  return group;
}

// These four values have one unit each and no list to pick from, so they are stored through OnEdit
// alone, without Bind.
QWidget* ZoneInternalTab::BuildMiscellaneous() {
  QGroupBox* group = NewGroup(nullptr, "fraMiscellaneous", "Miscellaneous");
  auto* grid = new QGridLayout(group);
  csUnMisSensible_ = NumberField(group, "csUnMisSensible", kHeatRate, "######0.0", limits::MiscellaneousGain.low,
                                 limits::MiscellaneousGain.high, "Enter miscellaneous sensible heat gain");
  csUnMisUnoccSensible_ =
      NumberField(group, "csUnMisUnoccSensible", kPercent, "##0.0", limits::UnoccupiedPercent.low,
                  limits::UnoccupiedPercent.high, "Enter sensible gain in unoccupied hours, percent");
  csUnMisLatent_ = NumberField(group, "csUnMisLatent", kHeatRate, "######0.0", limits::MiscellaneousGain.low,
                               limits::MiscellaneousGain.high, "Enter miscellaneous latent heat gain");
  csUnMisUnoccLatent_ = NumberField(group, "csUnMisUnoccLatent", kPercent, "##0.0", limits::UnoccupiedPercent.low,
                                    limits::UnoccupiedPercent.high, "Enter latent gain in unoccupied hours, percent");
  // Watts to a tenth, as Btu/h, the spreadsheet and the reports show them.
  for (controls::csUnitNum* load : {csUnMisSensible_, csUnMisLatent_}) load->SetFormatStringMetric("######0.0");
  grid->addWidget(NewCaption(group, "lblMisSensible", "Sensible"), 0, 0);
  grid->addWidget(csUnMisSensible_, 0, 1);
  grid->addWidget(NewCaption(group, "lblMisUnoccSensible", "Unoccupied Hours"), 0, 2);
  grid->addWidget(csUnMisUnoccSensible_, 0, 3);
  grid->addWidget(NewCaption(group, "lblMisLatent", "Latent"), 1, 0);
  grid->addWidget(csUnMisLatent_, 1, 1);
  grid->addWidget(NewCaption(group, "lblMisUnoccLatent", "Unoccupied Hours"), 1, 2);
  grid->addWidget(csUnMisUnoccLatent_, 1, 3);
  grid->setColumnStretch(4, 1);

  OnEdit(*csUnMisSensible_,
         [this](double v) { space_->GetOtherLoads().SetMiscSensibleHeat(static_cast<float>(v)); });
  OnEdit(*csUnMisUnoccSensible_,
         [this](double v) { space_->GetOtherLoads().SetMiscSensUnoccDiv(static_cast<float>(v)); });
  OnEdit(*csUnMisLatent_, [this](double v) { space_->GetOtherLoads().SetMiscLatentHeat(static_cast<float>(v)); });
  OnEdit(*csUnMisUnoccLatent_,
         [this](double v) { space_->GetOtherLoads().SetMiscLatUnoccDiv(static_cast<float>(v)); });
  return group;
}

// Connects the two ways a field with a unit list can change: a typed value is stored as it is,
// while a picked unit converts the stored value. The callers pass a temporary, so both handlers
// keep copies; a captured reference would dangle once Bind returns.
void ZoneInternalTab::Bind(const UnitChoice& choice) {
  OnEdit(*choice.field, [setValue = choice.setValue](double v) { setValue(static_cast<float>(v)); });
  connect(choice.field, &controls::csUnitDrop::UnitsChange, this, [this, choice] {
    // While Display selects the stored unit, the value belongs to that unit already and must not
    // be converted.
    if (!IsFilling()) ChangeUnit(choice);
  });
}

// The value in the record is the one in the unit left (every edit is
// stored at once), so the conversion starts from it, never from a value
// kept from another field or another space.
void ZoneInternalTab::ChangeUnit(const UnitChoice& choice) {
  const auto unit = static_cast<int16_t>(choice.field->ListIndex());
  // choice.unit() still gives the unit being left, since the new one is stored further down.
  // Picking the same unit again, or none, changes nothing and does not count as an edit.
  if (unit < 0 || unit == choice.unit()) return;
  // The old value is read before anything is overwritten. The floor area takes part because one
  // unit of each pair is relative to area. An empty result means that no conversion was possible.
  const std::optional<double> converted = ValueInPickedUnit(choice.input, choice.value(), unit, space_->FloorArea());
  choice.setUnit(unit);
  // Without a conversion the record gets 0 in the new unit. Keeping the old number would change
  // its meaning: 1500 watts would turn into 1500 watts per unit of area.
  choice.setValue(static_cast<float>(converted.value_or(0.0)));
  {
    // The block ends the filling before Edited is called, so that only the change to the field
    // counts as filling.
    const Filling filling(*this);
    choice.field->SetValue(converted.value_or(0.0));
    // Without a conversion the user types the value in the new unit; the
    // empty field is refused by the save until then.
    if (!converted) choice.field->TextBox()->clear();
  }
  Edited();
  // The message comes last, when the record and the field have both taken the new unit.
  if (!converted) ShowErrorMessage(Text(UnitNotConvertedMessage(choice.input)));
}

// Sets the gain boxes to suit the chosen level. A level from the table shows its own gains and
// locks the boxes; the user-defined level unlocks them and leaves their values alone. With no
// level chosen they are locked and keep what they show.
void ZoneInternalTab::ShowActivityLevel() {
  const int level = cboActivityLevel_->currentIndex();
  const bool typed =
      level >= 0 && cboActivityLevel_->currentText().trimmed().compare(Qs(vb::Trim(Text(kUserDefinedLevel))),
                                                                        Qt::CaseInsensitive) == 0;
  csUnPeopleSensible_->setEnabled(typed);
  csUnPeopleLatent_->setEnabled(typed);
  if (typed || level < 0) return;
  const ActivityLevel& gains = gaActivityLevels[static_cast<size_t>(cboActivityLevel_->currentData().toInt())];
  // Table values are shown here, not stored: the list's handler stores them after a pick, and
  // Display replaces them with the record's own gains.
  const Filling filling(*this);
  csUnPeopleSensible_->SetValue(vb::Val(gains.sensible));
  csUnPeopleLatent_->SetValue(vb::Val(gains.latent));
}

void ZoneInternalTab::Display(CSpace& space) {
  space_ = &space;
  // Lasts to the end of the method, so the handlers that test IsFilling do not write the values
  // being shown back to the record or convert them.
  const Filling filling(*this);
  const VTMSpaceObj10::CLightStruct& light = space.GetLight();
  const VTMSpaceObj10::COtherLoadsStruct& other = space.GetOtherLoads();
  const VTMSpaceObj10::CPeopleStruct& people = space.GetPeople();
  // A stored 1 selects the first entry. A stored 0 becomes -1 and selects nothing, as does a code
  // past the end of the list, and Validate then asks for a fixture.
  cboOverheadFixture_->setCurrentIndex(ListPosition(light.OverheadFixture() - 1, cboOverheadFixture_->count()));
  // The unit is selected before the value is set, because the stored number is in that unit. The 2
  // is the number of units WattageField adds, so a further unit there needs a higher count here.
  csUnDropOverheadWattage_->SetListIndex(ListPosition(light.OverheadSpec(), 2));
  csUnDropOverheadWattage_->SetValue(light.OverheadWatt());
  csUnOverheadUnocc_->SetValue(light.OvhdUnoccDiv());
  csUnDropElectricalWattage_->SetListIndex(ListPosition(other.ElecEqptSpec(), 2));
  csUnDropElectricalWattage_->SetValue(other.ElecEqptHeatGain());
  csUnElectricalUnocc_->SetValue(other.ElecUnoccDiv());
  csUnMisSensible_->SetValue(other.MiscSensibleHeat());
  csUnMisUnoccSensible_->SetValue(other.MiscSensUnoccDiv());
  csUnMisLatent_->SetValue(other.MiscLatentHeat());
  csUnMisUnoccLatent_->SetValue(other.MiscLatUnoccDiv());
  // The same order applies here: a stored 150 means 150 people or an area of 150 per person,
  // depending on this code.
  csUnDropPeopleOccupancy_->SetListIndex(ListPosition(people.Spec(), 2));
  csUnDropPeopleOccupancy_->SetValue(people.Occupancy());
  cboActivityLevel_->setCurrentIndex(ListPosition(people.ActLevel(), cboActivityLevel_->count()));
  // Called directly because Qt sends no index change when the list already stands at this level.
  // The list starts at its first entry before the handler is connected, so a first space with
  // level 0 would otherwise leave the gain boxes in their initial state.
  ShowActivityLevel();
  // The stored gains win over the level's table values.
  csUnPeopleSensible_->SetValue(people.SensibleHeat());
  csUnPeopleLatent_->SetValue(people.LatentHeat());
  csUnPeopleUnocc_->SetValue(people.UnoccDiv());
}

// Checks in page order and stops at the first refusal, so the activity level is tested between two
// groups of fields. The lists have no entry selected when the record holds a code outside their
// range.
bool ZoneInternalTab::Validate() {
  if (cboOverheadFixture_->currentIndex() < 0) return Refuse(*cboOverheadFixture_, Text(kNoFixture));
  if (!CheckFields({csUnDropOverheadWattage_, csUnOverheadUnocc_, csUnDropElectricalWattage_, csUnElectricalUnocc_,
                    csUnDropPeopleOccupancy_}))
    return false;
  if (cboActivityLevel_->currentIndex() < 0) return Refuse(*cboActivityLevel_, Text(kNoActivityLevel));
  return CheckFields({csUnPeopleSensible_, csUnPeopleLatent_, csUnPeopleUnocc_, csUnMisSensible_,
                      csUnMisUnoccSensible_, csUnMisLatent_, csUnMisUnoccLatent_});
}

// The gain boxes follow the unit change through the base class, but their per-person captions are
// plain labels of this page and have to be set separately.
void ZoneInternalTab::UnitsChanged() {
  ZoneFieldsTab::UnitsChanged();
  ApplyUnitCaptions();
}

void ZoneInternalTab::ApplyUnitCaptions() {
  // The comparison is exact, so a value other than "ENGLISH" gives the metric caption.
  const QString perPerson = gstrUnits == "ENGLISH" ? "BTU/hr/person" : "W/person";
  lblSensibleUnits_->setText(perPerson);
  lblLatentUnits_->setText(perPerson);
}

}  // namespace QRD41
