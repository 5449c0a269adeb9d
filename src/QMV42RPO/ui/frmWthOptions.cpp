/*
 * Builds and runs the form that picks the weather reports, giving each report index a tick box and
 * a pair of date selectors. The same index serves the captions, the controls and the options
 * record. Selectors without a visible place still exist under a hidden widget, and their values
 * pass to and from the record like the others. A tick enables that report's selectors and counts
 * towards whether output is possible. HideSimulationFrame has to be called before the ShowModal it
 * should affect.
 */
#include "QMV42RPO/ui/frmWthOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "QMV42RPO/ui/OptionsControls.h"

namespace QMV42RPO {

namespace {

using WEATHER = WEATHER_REPORT_TYPES::Type;

constexpr int kWeatherHelp = 41020;
constexpr int kMonthOnly = controls::DateCalendar::kMonthOnly;
constexpr int kMonthAndDay = controls::DateCalendar::kMonthAndDay;

// Indexed by report type, so the order must follow WEATHER_REPORT_TYPES::Type, with one entry for
// each of the kReports rows.
const char* const kCaptions[] = {"Design Parameters and MSHGs",          "Design Temperature Profiles",
                                 "Design Temperature Profile Graph",     "Design Solar Profiles",
                                 "Simulation Weather Data Summary",      "Simulation Weather Profiles",
                                 "Simulation Temperature Profile Graph", "Simulation Solar Profile Graph"};

bool IsMonthReport(int i) { return i == WEATHER::DesignTemperatureProfileGraph || i == WEATHER::DesignSolarProfiles; }
// Relies on the enum order: every index from SimulationWeatherProfiles up counts, while the data
// summary before it takes no dates.
bool IsDateRangeReport(int i) { return i >= WEATHER::SimulationWeatherProfiles; }

}  // namespace

frmWthOptions::frmWthOptions(OptionsHost& host, QWidget* parent)
    : OptionsFrame("frmWthOptions", "Weather Reports", kWeatherHelp, host, parent) {
  btnHelp->setObjectName("Command1");
  // Parent for the selectors that get no place in a grid. It belongs to the form, so they live as
  // long as the form but are not seen, and TransferScreenData can use every selector without a
  // null test.
  auto* hidden = new QWidget(this);
  hidden->hide();
  for (int i = 0; i < kReports; ++i) {
    chkDesignOptions[i] = Named(new QCheckBox(kCaptions[i]), Indexed("chkDesignOptions", i));
    cboStart[i] = DateSelector(Indexed("cboStart", i), IsMonthReport(i) ? kMonthOnly : kMonthAndDay);
    cboEnd[i] = DateSelector(Indexed("cboEnd", i), i == WEATHER::DesignSolarProfiles ? kMonthOnly : kMonthAndDay);
  }

  Frame1 = Named(new QGroupBox("&Design"), "Frame1");
  auto* design = new QGridLayout(Frame1);
  for (int i = WEATHER::DesignParametersAndMSHGs; i <= WEATHER::DesignSolarProfiles; ++i) {
    design->addWidget(chkDesignOptions[i], i, 0);
    if (IsMonthReport(i)) {
      design->addWidget(Named(new QLabel("For:"), Indexed("lblFor", i)), i, 1, Qt::AlignRight);
      design->addWidget(cboStart[i], i, 2);
    } else {
      cboStart[i]->setParent(hidden);
    }
    cboEnd[i]->setParent(hidden);
  }
  design->setColumnStretch(3, 1);

  Frame2 = Named(new QGroupBox("&Simulation"), "Frame2");
  auto* simulation = new QGridLayout(Frame2);
  for (int i = WEATHER::SimulationWeatherDataSummary; i < kReports; ++i) {
    // Grid rows count from 0 within this frame: the report after SimulationWeatherDataSummary
    // lands in row 1.
    const int row = i - WEATHER::SimulationWeatherDataSummary;
    simulation->addWidget(chkDesignOptions[i], row, 0);
    if (IsDateRangeReport(i)) {
      simulation->addWidget(Named(new QLabel("From:"), Indexed("lblFrom", i)), row, 1, Qt::AlignRight);
      simulation->addWidget(cboStart[i], row, 2);
      simulation->addWidget(Named(new QLabel("To:"), Indexed("lblTo", i)), row, 3, Qt::AlignRight);
      simulation->addWidget(cboEnd[i], row, 4);
    } else {
      cboStart[i]->setParent(hidden);
      cboEnd[i]->setParent(hidden);
    }
  }
  simulation->setColumnStretch(5, 1);
  Label1 = Named(new QLabel("Simulation Reports are not available."), "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->hide();

  Body().addWidget(Frame1);
  Body().addWidget(Frame2);
  Body().addWidget(Label1);

  for (int i = 0; i < kReports; ++i)
    connect(chkDesignOptions[i], &QCheckBox::toggled, this, [this, i] { chkDesignOptions_Click(i); });
}

// Only sets the flag; the frame and the label change when ShowModal reads it.
void frmWthOptions::HideSimulationFrame() { simulationHidden_ = true; }

// The facade hides the simulation reports for one showing only.
void frmWthOptions::ShowModal() {
  // Both are set at each showing, because an earlier one may have left the frame hidden and the
  // label shown.
  Frame2->setVisible(!simulationHidden_);
  Label1->setVisible(simulationHidden_);
  OptionsFrame::ShowModal();
  simulationHidden_ = false;
}

void frmWthOptions::KeepRecord() { KeepForCancel(Options().GetWthReportsObj()); }

void frmWthOptions::EnableDates(int i) {
  cboStart[i]->setEnabled(Ticked(chkDesignOptions[i]));
  cboEnd[i]->setEnabled(Ticked(chkDesignOptions[i]));
}

void frmWthOptions::chkDesignOptions_Click(int i) {
  EnableDates(i);
  UpdateOutputButtons();
}

// Simulation reports ticked in the file count even while the user cannot
// change them.
void frmWthOptions::UpdateOutputButtons() {
  bool any = false;
  for (QCheckBox* box : chkDesignOptions) any = any || Ticked(box);
  EnableOutput(any);
}

void frmWthOptions::InitControlStates() {
  for (int i = WEATHER::SimulationWeatherDataSummary; i < kReports; ++i)
    chkDesignOptions[i]->setEnabled(Options().Mode() != System_Design_Load);
  // Qt emits toggled only when a tick changes, so a box that kept its state would leave its
  // selectors as they were. Setting every row here brings them in line with the ticks.
  for (int i = 0; i < kReports; ++i) EnableDates(i);
  UpdateOutputButtons();
}

void frmWthOptions::TransferScreenData(bool save) {
  const auto record = Options().GetWthReportsObj();
  if (!record) return;
  if (save) {
    for (int i = 0; i < kReports; ++i) record->SetWthrReportOption(i, Ticked(chkDesignOptions[i]));
    for (int i = 0; i < kReports; ++i) {
      // The selector counts months from 0 and the record from 1: July is 6 on screen and 7 in the
      // record. Loading takes the 1 off again.
      record->SetWthrStartMonthOption(i, static_cast<int16_t>(cboStart[i]->Month() + 1));
      record->SetWthrStartDayOption(i, static_cast<int16_t>(cboStart[i]->Day()));
    }
    for (int i = 0; i < kReports; ++i) {
      record->SetWthrEndMonthOption(i, static_cast<int16_t>(cboEnd[i]->Month() + 1));
      record->SetWthrEndDayOption(i, static_cast<int16_t>(cboEnd[i]->Day()));
      // The solar profiles cover the one month chosen under "For:".
      if (i == WEATHER::DesignSolarProfiles) {
        // Replaces what was just written from the hidden end selector. The start is read back from
        // the record, so the loop that stores the starts has to run first: with July chosen, start
        // month 7 gives end month 7.
        record->SetWthrEndDayOption(i, record->WthrStartDayOption(i));
        record->SetWthrEndMonthOption(i, record->WthrStartMonthOption(i));
      }
    }
    return;
  }
  for (int i = 0; i < kReports; ++i) SetTicked(chkDesignOptions[i], record->WthrReportOption(i));
  for (int i = 0; i < kReports; ++i) {
    cboStart[i]->SetMonth(record->WthrStartMonthOption(i) - 1);
    cboStart[i]->SetDay(record->WthrStartDayOption(i));
  }
  for (int i = 0; i < kReports; ++i) {
    cboEnd[i]->SetMonth(record->WthrEndMonthOption(i) - 1);
    cboEnd[i]->SetDay(record->WthrEndDayOption(i));
  }
}

}  // namespace QMV42RPO
