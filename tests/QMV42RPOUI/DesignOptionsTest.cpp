// The system and plant design report option dialogs: the choices of each
// row reach the file and come back, the rows show their time controls only
// while they are ticked, and what the grid does not show is kept.

#include <QFocusEvent>
#include <QLabel>
#include <QTest>

#include "DialogFixture.h"
#include "QMV42RPO/ui/DesignOptions.h"
#include "controls/DateCalendar.h"
#include "controls/HourSel.h"
#include "controls/UnitFieldMessages.h"

namespace rpotest {
namespace {

using QMV42RPO::frmDesPltOptions;
using QMV42RPO::frmSysDesOptions;
using QMV42RPO::OptionsFrame;
namespace CTX = QMV42RPO::REPORT_CONTEXT;
namespace SYS = QMV42RPO::SYSTEM_REPORT_TYPES;

// Drives the system and plant design option dialogs through the fixture's Show, which runs a
// test's action while the dialog is open and returns once it has closed. An action sets or reads
// the controls and ends with Preview, Print or Cancel; the test then checks the result in the
// report options file, either by loading it through the facade or by comparing its bytes. Several
// tests first patch that file, so the dialog opens on values a user could not have set there. The
// fixture's one file serves a whole test, so what one Show saves is what the next one starts from.
frmSysDesOptions& SysDes(OptionsFrame& frame) { return static_cast<frmSysDesOptions&>(frame); }
// The cast is unchecked: the frame must be the one shown for the plant design context.
frmDesPltOptions& DesPlt(OptionsFrame& frame) { return static_cast<frmDesPltOptions&>(frame); }

class DesignOptionsTest : public DialogTest {
 protected:
  // Loads the section from the file again, so a test compares what was saved and not what the
  // dialog still holds. It uses EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::shared_ptr<QMV42RPO::CDesSysReportsStruct> StoredSystemChoice() {
    options.SetContext(CTX::SystemDesignReports);
    EXPECT_TRUE(options.Load());
    return options.GetDesSysReportsObj();
  }
};

// A row as the user sets it, and as the record must hold it after Preview.
struct RowChoice {
  const char* what;
  // The same index picks the row's controls in the dialog and its entries in the record.
  int index;
  bool table, graph, peak;
  int16_t startMonth, hour, endMonth;  // months 1 to 12
};

TEST_F(DesignOptionsTest, EachRowsChoiceIsSavedAndShownAgain) {
  const RowChoice cases[] = {
      {"system load summary for 9:00 in March", SYS::AirSystemDesignLoadSummary, true, false, false, 3, 9, 1},
      {"zone load summary at the peak", SYS::ZoneDesignLoadSummary, true, false, true, 7, 15, 1},
      {"psychrometric chart only, at the peak", SYS::SystemPsychrometrics, false, true, true, 7, 15, 1},
      {"psychrometrics table and chart for 16:00 in August", SYS::SystemPsychrometrics, true, true, false, 8, 16, 1},
      {"hourly air system loads June to August", SYS::HourlyAirSystemLoads, true, true, false, 6, 0, 8},
      {"hourly zone loads chart for January", SYS::HourlyZoneLoads, false, true, false, 1, 0, 1},
      {"ventilation sizing summary", SYS::VentilationSizingSummary, true, false, false, 1, 0, 1},
  };
  // The cases run on one file, each starting from what the one before saved. Click toggles a box
  // only when its state differs from the wanted one, so the starting state does not matter.
  for (const RowChoice& c : cases) {
    SCOPED_TRACE(c.what);
    Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
      frmSysDesOptions& d = SysDes(frame);
      Click(d.chkReportType[c.index], c.table);
      Click(d.chkGraph[c.index], c.graph);
      Click(d.chkPeak[c.index], c.peak);
      // The month controls count from 0 and the record from 1: March is 3 in the case, 2 in the
      // control and 3 again in the record. The month and hour are set on peak rows too, where they
      // are hidden, and must still be saved.
      d.cboFrom[c.index]->SetMonth(c.startMonth - 1);
      d.txtHour[c.index]->SetHour(c.hour);
      d.cboTo[c.index]->SetMonth(c.endMonth - 1);
      frame.btnPreview->click();
    });
    const auto record = StoredSystemChoice();
    EXPECT_EQ(record->Report(c.index), c.table);
    EXPECT_EQ(record->Graph(c.index), c.graph);
    EXPECT_EQ(record->ForPeakHour(c.index), c.peak);
    EXPECT_EQ(record->StartMonth(c.index), c.startMonth);
    EXPECT_EQ(record->Hour(c.index), c.hour);
    EXPECT_EQ(record->EndMonth(c.index), c.endMonth);

    // A second showing proves the way back, from the file to the controls. It ends with Cancel
    // because it only reads.
    Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
      frmSysDesOptions& d = SysDes(frame);
      EXPECT_EQ(d.chkReportType[c.index]->isChecked(), c.table);
      EXPECT_EQ(d.chkGraph[c.index]->isChecked(), c.graph);
      EXPECT_EQ(d.chkPeak[c.index]->isChecked(), c.peak);
      EXPECT_EQ(d.cboFrom[c.index]->Month(), c.startMonth - 1);
      EXPECT_EQ(d.txtHour[c.index]->Hour(), c.hour);
      EXPECT_EQ(d.cboTo[c.index]->Month(), c.endMonth - 1);
      frame.btnCancel->click();
    });
  }
}

// Fault mended: "14,5" was refused as a decimal comma, and "14.5" could not
// be typed and was refused with no reason. A report's hour is a whole hour:
// a fraction, with a comma or a point, is refused saying so with the range,
// and the hour stored is the one before.
TEST_F(DesignOptionsTest, AFractionOfAnHourIsRefusedAsNoWholeHour) {
  // Collects the refusals as text so that their number and wording can be compared.
  struct Told : controls::UnitFieldMessages {
    void Refused(QWidget&, const QString& message) override { messages << message; }
    QStringList messages;
  } told;
  controls::SetUnitFieldMessages(&told);
  const int row = SYS::AirSystemDesignLoadSummary;
  for (const char* typed : {"14,5", "14.5"}) {
    SCOPED_TRACE(typed);
    told.messages.clear();
    Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
      frmSysDesOptions& d = SysDes(frame);
      // The hour box belongs to a ticked row that is not set to the peak, so both boxes are put in
      // that state before typing.
      Click(d.chkReportType[row], true);
      Click(d.chkPeak[row], false);
      d.txtHour[row]->SetHour(9);
      // With the 9 selected, the typed text replaces it instead of being added to it.
      d.txtHour[row]->selectAll();
      QTest::keyClicks(d.txtHour[row], typed);
      EXPECT_TRUE(d.txtHour[row]->text().startsWith(typed)) << "the box keeps what was typed until it is left";
      // The entry is judged when the box loses the focus. Sending the event by hand makes that
      // happen without relying on the window system to move the focus.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(d.txtHour[row], &out);
      EXPECT_EQ(d.txtHour[row]->Hour(), 9);
      frame.btnPreview->click();
    });
    // Exactly one refusal is expected: the click on Preview that follows must not report the same
    // entry again.
    EXPECT_EQ(told.messages, QStringList{"Whole hours only. Minimum: 0  Maximum: 23"});
    EXPECT_EQ(StoredSystemChoice()->Hour(row), 9);
  }
  // The recorder is a local variable, so it is taken out before it goes out of scope.
  controls::SetUnitFieldMessages(nullptr);
}

// Controls of cells the grid does not show, and hidden month and hour of
// peak rows, carry their values through: an untouched Preview rewrites the
// section as it was.
TEST_F(DesignOptionsTest, WhatTheGridDoesNotShowIsWrittenBackUnchanged) {
  Bytes stored = ReadBytes(file);
  // Each array of the system design section holds ten two-byte values, 20 bytes in all, and an
  // entry lies at the section start, plus the array's offset, plus twice its index. StartMonth(0)
  // is thus at 104 + 80 = 184 and Hour(5) at 104 + 100 + 10 = 214.
  PutLe16(stored, DesSysAt + 80 + 2 * SYS::AirSystemSizingSummary, 5);       // StartMonth(0)
  PutLe16(stored, DesSysAt + 100 + 2 * SYS::HourlyAirSystemLoads, 11);       // Hour(5)
  PutLe16(stored, DesSysAt + 120 + 2 * SYS::AirSystemDesignLoadSummary, 9);  // EndMonth(2)
  PutLe16(stored, DesSysAt + 2 * SYS::Reserved2, -1);                        // Report(9)
  PutLe16(stored, DesSysAt + 40 + 2 * SYS::AirSystemSizingSummary, -1);      // ASCII(0)
  // The plant section has three reports, so its arrays are 6 bytes long: StartMonth begins at 18
  // and EndMonth at 24, which puts EndMonth(1) at 244 + 24 + 2 = 270.
  PutLe16(stored, DesPltAt + 18, 4);                                         // StartMonth(0) of the plant
  PutLe16(stored, DesPltAt + 24 + 2, 10);                                    // EndMonth(1) of the plant
  PutLe16(stored, DesPltAt + 4, -1);                                         // Report(2) of the plant
  WriteBytes(file, stored);
  for (const int16_t context : {CTX::SystemDesignReports, CTX::PlantDesignReports}) {
    SCOPED_TRACE(context);
    Show(context, [](OptionsFrame& frame) { frame.btnPreview->click(); });
    EXPECT_FALSE(stayedOpen) << (host.shown.empty() ? "" : host.shown[0].text);
    // The whole file is compared, so a change to any other section fails the test as well.
    EXPECT_EQ(ReadBytes(file), stored);
  }
}

// The program makes no space load summary and no zone sizing summary of its
// own: their rows say so and cannot be ticked, and a stored choice of them
// alone outputs nothing.
TEST_F(DesignOptionsTest, ReportsTheProgramDoesNotMakeAreShownAsNotAvailable) {
  Bytes stored = ReadBytes(file);
  // Clears the table and graph flags of rows 0 to 8 except the table flag of the space load
  // summary, which leaves that as the only ticked choice among the rows.
  for (int row = 0; row < SYS::Reserved2; ++row) {
    PutLe16(stored, DesSysAt + 2 * row, row == SYS::SpaceDesignLoadSummary ? -1 : 0);  // Report(row)
    PutLe16(stored, DesSysAt + 20 + 2 * row, 0);                                       // Graph(row)
  }
  WriteBytes(file, stored);
  Show(CTX::SystemDesignReports, [](OptionsFrame& frame) {
    frmSysDesOptions& d = SysDes(frame);
    for (const int row : {SYS::ZoneSizingSummary, SYS::SpaceDesignLoadSummary}) {
      SCOPED_TRACE(row);
      EXPECT_TRUE(d.Label1[row]->text().endsWith("(not available)")) << d.Label1[row]->text().toStdString();
      const bool before = d.chkReportType[row]->isChecked();
      // Clicks the box directly, because the Click helper would do nothing if the box already had
      // the wanted state, and the point is that a click has no effect here.
      d.chkReportType[row]->click();
      EXPECT_EQ(d.chkReportType[row]->isChecked(), before);
    }
    EXPECT_TRUE(d.chkReportType[SYS::SpaceDesignLoadSummary]->isChecked()) << "the stored choice is kept";
    // The space load box is ticked, yet Preview stays off, since a report that is not available
    // does not count as something to output.
    EXPECT_FALSE(frame.btnPreview->isEnabled());
    EXPECT_EQ(d.Label1[SYS::ZoneDesignLoadSummary]->text(), "Zone Load Summary");
    Click(d.chkReportType[SYS::ZoneDesignLoadSummary], true);
    EXPECT_TRUE(frame.btnPreview->isEnabled());
    frame.btnCancel->click();
  });
}

TEST_F(DesignOptionsTest, ARowShowsItsTimeOnlyWhileTickedAndNotForThePeak) {
  Show(CTX::SystemDesignReports, [](OptionsFrame& frame) {
    frmSysDesOptions& d = SysDes(frame);
    // Asks whether the control would be visible if the frame were, so the answer depends on the
    // control and its parents inside the frame, not on the state of the window.
    const auto shown = [&](QWidget* w) { return w->isVisibleTo(&frame); };
    const int chart = SYS::SystemPsychrometrics;
    // With the table box off, the chart box alone decides whether the row counts as ticked.
    Click(d.chkReportType[chart], false);
    Click(d.chkPeak[chart], true);
    Click(d.chkGraph[chart], true);
    EXPECT_TRUE(shown(d.chkPeak[chart]));
    EXPECT_FALSE(shown(d.cboFrom[chart]));
    EXPECT_FALSE(shown(d.Picture3[chart]));
    // Now neither box is ticked, so the peak box goes too, although it is still checked itself.
    Click(d.chkGraph[chart], false);
    EXPECT_FALSE(shown(d.chkPeak[chart]));
    EXPECT_FALSE(shown(d.cboFrom[chart]));
    Click(d.chkGraph[chart], true);
    Click(d.chkPeak[chart], false);
    EXPECT_TRUE(shown(d.cboFrom[chart]));
    EXPECT_TRUE(shown(d.Picture3[chart]));
    EXPECT_FALSE(shown(d.cboTo[chart])) << "a peak row has no end month";

    const int hourly = SYS::HourlyAirSystemLoads;
    Click(d.chkReportType[hourly], false);
    Click(d.chkGraph[hourly], true);
    // An hourly row covers a span of months, so its start, its label and its end must appear and
    // disappear together.
    for (QWidget* w : std::initializer_list<QWidget*>{d.cboFrom[hourly], d.Label4[0], d.cboTo[hourly]})
      EXPECT_TRUE(shown(w));
    Click(d.chkGraph[hourly], false);
    for (QWidget* w : std::initializer_list<QWidget*>{d.cboFrom[hourly], d.Label4[0], d.cboTo[hourly]})
      EXPECT_FALSE(shown(w));
    EXPECT_FALSE(shown(d.chkReportType[SYS::Reserved2])) << "the reserved report has no row";
    frame.btnCancel->click();
  });
}

TEST_F(DesignOptionsTest, PreviewAndPrintNeedATickedReportHiddenOnesIncluded) {
  // Stops before Reserved2, which has no row, so whatever the file holds for that report is left
  // in place.
  const auto clearShownRows = [](frmSysDesOptions& d) {
    for (int i = 0; i < SYS::Reserved2; ++i) {
      Click(d.chkReportType[i], false);
      Click(d.chkGraph[i], false);
    }
  };
  Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
    clearShownRows(SysDes(frame));
    EXPECT_FALSE(frame.btnPreview->isEnabled());
    EXPECT_FALSE(frame.btnPrint->isEnabled());
    Click(SysDes(frame).chkGraph[SYS::HourlyZoneLoads], true);
    EXPECT_TRUE(frame.btnPreview->isEnabled());
    frame.btnCancel->click();
  });
  Bytes stored = ReadBytes(file);
  // Graph(9) lies at 104 + 20 + 18 = 142. It is written between the two showings, so the second
  // dialog opens with a chart chosen that no row can display.
  PutLe16(stored, DesSysAt + 20 + 2 * SYS::Reserved2, -1);  // Graph(9)
  WriteBytes(file, stored);
  Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
    clearShownRows(SysDes(frame));
    // All the shown rows are cleared, so only the stored flag of the hidden report can keep
    // Preview enabled.
    EXPECT_TRUE(frame.btnPreview->isEnabled());
    frame.btnCancel->click();
  });
}

TEST_F(DesignOptionsTest, PlantChillerProfilesShowTheirMonthsWhileTicked) {
  Show(CTX::PlantDesignReports, [](OptionsFrame& frame) {
    frmDesPltOptions& d = DesPlt(frame);
    // True only when both month controls show, so a row with just one of them fails the checks
    // that use it.
    const auto monthsShown = [&] { return d.cboFrom[2]->isVisibleTo(&frame) && d.cboTo[2]->isVisibleTo(&frame); };
    Click(d.chkReportType[2], false);
    Click(d.chkGraph[2], false);
    EXPECT_FALSE(d.cboFrom[2]->isVisibleTo(&frame));
    Click(d.chkGraph[2], true);
    EXPECT_TRUE(monthsShown());
    Click(d.chkGraph[2], false);
    Click(d.chkReportType[2], true);
    EXPECT_TRUE(monthsShown());
    d.cboFrom[2]->SetMonth(5);
    d.cboTo[2]->SetMonth(3);  // an end before the start is the user's to choose
    // Clears the other two table boxes, so that the chiller row's box alone decides the buttons in
    // the checks below.
    for (int i = 0; i < 2; ++i) Click(d.chkReportType[i], false);
    EXPECT_TRUE(frame.btnPreview->isEnabled());
    Click(d.chkReportType[2], false);
    EXPECT_FALSE(frame.btnPreview->isEnabled());
    EXPECT_FALSE(frame.btnPrint->isEnabled());
    // Print was disabled with the last box cleared, and a click on a disabled button does nothing,
    // so the row is ticked again first.
    Click(d.chkReportType[2], true);
    frame.btnPrint->click();
  });
  // Print must save the choice just as Preview does, so the section is loaded from the file again.
  // The controls were set to 5 and 3, counted from 0, which the record holds as months 6 and 4.
  options.SetContext(CTX::PlantDesignReports);
  ASSERT_TRUE(options.Load());
  const auto record = options.GetDesPlantReportsObj();
  EXPECT_TRUE(record->Report(2));
  EXPECT_FALSE(record->Report(0));
  EXPECT_EQ(record->StartMonth(2), 6);
  EXPECT_EQ(record->EndMonth(2), 4);
}

// Checks only that each picture was saved; how the dialogs look is left to a person. The action
// does not close the dialog, so the fixture cancels it.
TEST_F(DesignOptionsTest, Screenshots) {
  Screenshot(CTX::SystemDesignReports, "frmSysDesOptions");
  Screenshot(CTX::PlantDesignReports, "frmDesPltOptions");
}

}  // namespace
}  // namespace rpotest
