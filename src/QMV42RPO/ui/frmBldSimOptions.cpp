/*
 * Shows and stores the choices for the building simulation reports: a tick box per report, two
 * energy type lists and a date range for the use profiles. PrepareControls refills the lists
 * without a selection, and TransferScreenData then selects the record's types in them. Before a
 * save, ValidateSelection asks for a type in both lists; once the controls are in the record,
 * ConfirmSelection reads the date range back and may ask the user about its length.
 */
#include "QMV42RPO/ui/frmBldSimOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "QMV42RPO/ui/OptionsControls.h"
#include "QMV42RPO/ui/SimOptions.h"

namespace QMV42RPO {

namespace {

using BLDG = SIMBLDG_REPORT_TYPES::Type;

constexpr int kBuildingHelp = 98000;
constexpr int kBillingDetails = 0, kUseProfiles = 1;  // the two energy type boxes

// A caption's position is the index of its check box and of its report in the record, so the order
// must not change on its own. A doubled && shows as one ampersand; a single one would mark a
// shortcut key.
const char* const kCaptions[] = {"Annual Cost Summary",
                                 "Annual Energy && Emissions Summary",
                                 "Annual Component Costs",
                                 "Annual Energy Costs",
                                 "HVAC && Non - HVAC Cost Totals",
                                 "Energy Budget By System Component",
                                 "Energy Budget By Energy Type",
                                 "Monthly Component Costs",
                                 "Monthly Energy Costs",
                                 "Monthly Energy Use By System Component",
                                 "Monthly Energy Use By Energy Type",
                                 "Billing Details",
                                 "Table",
                                 "Graph",
                                 "ASCII"};

// The energy types a report can be made for, by value ("Not Used" is never offered).
const char* EnergyTypeText(int type) {
  switch (type) {
    case EFT_ELECTRIC:
      return "Electric";
    case EFT_NATURAL_GAS:
      return "Natural Gas";
    case EFT_FUEL_OIL:
      return "Fuel Oil";
    case EFT_PROPANE:
      return "Propane";
    case EFT_REMOTE_HOT_WATER:
      return "Remote Hot Water";
    case EFT_REMOTE_STEAM:
      return "Remote Steam";
    case EFT_REMOTE_CHILLED_WATER:
      return "Remote Chilled Water";
    default:
      return "Not Used";
  }
}

// Stacks the boxes in the order given, with a stretch last to take up spare height. The
// constructor relies on this layout when it inserts the billing row.
QGroupBox* Group(const char* name, const char* caption, std::initializer_list<QWidget*> boxes) {
  auto* group = Named(new QGroupBox(caption), name);
  auto* layout = new QVBoxLayout(group);
  for (QWidget* box : boxes) layout->addWidget(box);
  layout->addStretch(1);
  return group;
}

// Returns the type number stored with the entry, which need not equal its list index. 0 stands for
// no selection, a state ValidateSelection turns away before a save.
int32_t SelectedType(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

}  // namespace

frmBldSimOptions::frmBldSimOptions(OptionsHost& host, QWidget* parent)
    : OptionsFrame("frmBldSimOptions", "Building Simulation Reports", kBuildingHelp, host, parent) {
  for (int i = 0; i < kReports; ++i) chkReports[i] = Named(new QCheckBox(kCaptions[i]), Indexed("chkReports", i));
  for (int k = 0; k < 2; ++k) cboEnergyType[k] = Named(new QComboBox, Indexed("cboEnergyType", k));
  dcalFrom = DateSelector("dcalFrom", controls::DateCalendar::kMonthAndDay);
  dcalTo = DateSelector("dcalTo", controls::DateCalendar::kMonthAndDay);

  const auto& c = chkReports;
  QGroupBox* comparative = Group("fraComparativeReports", "Comparative Reports", {c[0], c[1]});
  QGroupBox* summary = Group("fraSummaryReports", "Summary Reports", {c[2], c[3], c[4], c[5], c[6]});
  QGroupBox* detailed = Group("fraDetailedReports", "Detailed Reports", {c[7], c[8], c[9], c[10]});
  auto* billing = new QHBoxLayout;
  billing->addWidget(c[BLDG::BillingDetails]);
  billing->addWidget(cboEnergyType[kBillingDetails], 1);
  // The four boxes are items 0 to 3 and the stretch is item 4, so inserting at 4 puts the billing
  // row between them. The cast holds because Group creates a QVBoxLayout.
  static_cast<QVBoxLayout*>(detailed->layout())->insertLayout(4, billing);

  auto* profiles = Named(new QGroupBox("Use Profiles"), "fraUseProfiles");
  auto* profileGrid = new QGridLayout(profiles);
  profileGrid->addWidget(cboEnergyType[kUseProfiles], 0, 0, 1, 4);
  // The use profile reports have consecutive indexes; subtracting the first gives the grid column,
  // starting at 0.
  for (int i = BLDG::TabularUseProfiles; i <= BLDG::ASCIIUseProfiles; ++i)
    profileGrid->addWidget(c[i], 1, i - BLDG::TabularUseProfiles);
  profileGrid->addWidget(Named(new QLabel("From"), "lblFrom"), 2, 0);
  profileGrid->addWidget(dcalFrom, 2, 1, 1, 3);
  profileGrid->addWidget(Named(new QLabel("To"), "lblTo"), 3, 0);
  profileGrid->addWidget(dcalTo, 3, 1, 1, 3);

  auto* left = new QVBoxLayout;
  left->addWidget(comparative);
  left->addWidget(summary, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(detailed);
  right->addWidget(profiles, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  Body().addLayout(columns);
}

// With no record there is nothing to keep, and Cancel just closes the dialog.
void frmBldSimOptions::KeepRecord() { KeepForCancel(Options().GetSimBldgReportsObj()); }

void frmBldSimOptions::PrepareControls() {
  for (QComboBox* box : cboEnergyType) {
    // The dialog is reused, so the entries of the last showing have to go first or they would
    // appear twice.
    box->clear();
    // The type number goes in as item data, so leaving out the reserved type does not renumber the
    // others.
    for (int type = EFT_ELECTRIC; type <= EFT_REMOTE_CHILLED_WATER; ++type)
      if (type != EFT_RESERVED) box->addItem(EnergyTypeText(type), type);
    // Qt selects the first entry added to an empty box; -1 undoes that, so a record type without
    // an entry shows as no choice instead of Electric.
    box->setCurrentIndex(-1);
  }
}

void frmBldSimOptions::TransferScreenData(bool save) {
  const auto record = Options().GetSimBldgReportsObj();
  if (!record) return;
  if (save) {
    for (int i = 0; i < kReports; ++i) record->SetReport(i, Ticked(chkReports[i]));
    record->SetBillDetailType(SelectedType(cboEnergyType[kBillingDetails]));
    record->SetUseProfileType(SelectedType(cboEnergyType[kUseProfiles]));
    // The calendars count months from 0 and the record from 1, so a control month of 11 is stored
    // as 12; the load below subtracts the 1 again.
    record->SetFirstDay(static_cast<int16_t>(dcalFrom->Day()));
    record->SetFirstMonth(static_cast<int16_t>(dcalFrom->Month() + 1));
    record->SetLastDay(static_cast<int16_t>(dcalTo->Day()));
    record->SetLastMonth(static_cast<int16_t>(dcalTo->Month() + 1));
    return;
  }
  for (int i = 0; i < kReports; ++i) SetTicked(chkReports[i], record->Report(i));
  // A type no entry carries leaves the box's selection as it was.
  const int billing = cboEnergyType[kBillingDetails]->findData(record->BillDetailType());
  if (billing >= 0) cboEnergyType[kBillingDetails]->setCurrentIndex(billing);
  const int profile = cboEnergyType[kUseProfiles]->findData(record->UseProfileType());
  if (profile >= 0) cboEnergyType[kUseProfiles]->setCurrentIndex(profile);
  dcalFrom->SetMonth(record->FirstMonth() - 1);
  dcalFrom->SetDay(record->FirstDay());
  dcalTo->SetMonth(record->LastMonth() - 1);
  dcalTo->SetDay(record->LastDay());
}

// The record needs one of the offered energy types in each box.
bool frmBldSimOptions::ValidateSelection() {
  // Both boxes need a choice, even when neither billing details nor use profiles are ticked. An
  // index of -1 remains when the record's type had no entry and the user chose none.
  for (const QComboBox* box : cboEnergyType)
    if (box->currentIndex() < 0) {
      Host().Message("Please choose the energy type of the billing details and of the use profiles.",
                     windowTitle().toStdString(), OptionsHost::Icon::Critical, false);
      return false;
    }
  return true;
}

// A table of use profiles over many days takes long to make: the user may
// go back.
bool frmBldSimOptions::ConfirmSelection() {
  // The controls are already in the record here, so these are the dates on the screen. Without a
  // record or a ticked table the save goes on unasked.
  const auto record = Options().GetSimBldgReportsObj();
  if (!record || !record->Report(BLDG::TabularUseProfiles)) return true;
  // Both end dates count, so the same date twice is 1 day. A range exactly as long as the limit
  // still passes.
  const int days = DaysOfRange(record->FirstMonth(), record->FirstDay(), record->LastMonth(), record->LastDay());
  if (days <= kLongestTabularDays) return true;
  return Host().Message(
      "Warning: You requested the tabular version of the Use Profiles report for a "
      "period longer than 70 days. It may take a long time to generate this report. "
      "When dealing with long sequences of time, it is usually more efficient to generate "
      "the graphical or ASCII text versions of this report. To generate the report anyway, "
      "press OK. To go back to the report selection form, press Cancel.",
      "", OptionsHost::Icon::None, true);
}

}  // namespace QMV42RPO
