// The simulation report option dialogs: the system and plant dialogs (one
// implementation, two configurations) with their graph items and the
// warning on long hourly tables, and the building simulation dialog.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "DialogFixture.h"
#include "QMV42RPO/ui/SimOptions.h"
#include "QMV42RPO/ui/frmBldSimOptions.h"
#include "controls/DateCalendar.h"

namespace rpotest {
namespace {

using QMV42RPO::frmBldSimOptions;
using QMV42RPO::frmSimOptions;
using QMV42RPO::OptionsFrame;
namespace CTX = QMV42RPO::REPORT_CONTEXT;

// Runs the simulation report dialogs from click to file and back. A test sets widgets inside Show,
// presses Preview or Print, and reads the result with Stored, which loads the file through a
// CReportOptions of its own, so edits left in memory cannot pass for saved ones. The parametrised
// suite repeats its checks for the system and plant contexts and picks the matching record by
// Family(). Answers to warnings are queued in host.answers before Show, since the question comes
// up while the click on Preview is handled.
frmSimOptions& Sim(OptionsFrame& frame) { return static_cast<frmSimOptions&>(frame); }
// Valid only for a frame opened under BuildingSimulationReports, as the cast is not checked.
frmBldSimOptions& Bld(OptionsFrame& frame) { return static_cast<frmBldSimOptions&>(frame); }

struct Date {
  int month, day;  // 1 to 12, day of month
};
void SetDate(controls::DateCalendar* selector, Date date) {
  // The control counts months from 0 and days from 1, so {12, 30} becomes SetMonth(11) and
  // SetDay(30).
  selector->SetMonth(date.month - 1);
  selector->SetDay(date.day);
}

// Both families, through the same checks.
class SimOptionsTest : public DialogTest, public ::testing::WithParamInterface<int16_t> {
 protected:
  int16_t Family() const { return GetParam(); }
  // Loads the family's record and returns its output list by reference, so items a test adds land
  // in the record held by options. Nothing is written to the file here.
  QMV42RPO::COutputFlagList& Outputs() {
    options.SetContext(Family());
    EXPECT_TRUE(options.Load());
    keepContext = true;
    return Family() == CTX::SystemSimulationReports ? options.GetSimSysReportsObj()->GetOutputFlagList()
                                                    : options.GetSimPlantReportsObj()->GetOutputFlagList();
  }
  // The record as the file holds it.
  template <class F>
  auto Stored(F read) {
    // The two records are different types, so the callback is generic and must give the same
    // result type for both. The reader ends with this call, so the callback has to return values,
    // not pointers into the record.
    QMV42RPO::CReportOptions reader;
    reader.SetFileName(file);
    reader.SetContext(Family());
    EXPECT_TRUE(reader.Load());
    return Family() == CTX::SystemSimulationReports ? read(*reader.GetSimSysReportsObj())
                                                    : read(*reader.GetSimPlantReportsObj());
  }
  void Tick(frmSimOptions& d, std::initializer_list<int> rows) {
    for (int row : rows) d.List1->item(row)->setCheckState(Qt::Checked);
  }
};

TEST_P(SimOptionsTest, RowsMonthAndHourlyDatesAreSavedAndShownAgain) {
  Show(Family(), [](OptionsFrame& frame) {
    frmSimOptions& d = Sim(frame);
    Click(d.chkTable[0], false);
    Click(d.chkASCII[0], true);
    Click(d.chkTable[1], true);
    // Index 8 is the ninth entry, stored as FirstMonth(1) = 9: the list counts from 0, the record
    // from 1.
    d.cboMonth->setCurrentIndex(8);
    Click(d.chkASCII[2], true);
    // The range runs over the year end. Both dates are expected back as given, 12/30 and 1/3, not
    // swapped into calendar order.
    SetDate(d.dcFrom, {12, 30});
    SetDate(d.dcTo, {1, 3});
    Click(d.chkTable[3], true);
    frame.btnPrint->click();
  });
  EXPECT_FALSE(stayedOpen);
  EXPECT_TRUE(options.SendToPrinter());
  // Table and ASCII are separate flags of one row, so row 0 is saved with the first off and the
  // second on.
  EXPECT_FALSE(Stored([](auto& r) { return r.Report(0); }));
  EXPECT_TRUE(Stored([](auto& r) { return r.ASCII(0); }));
  EXPECT_TRUE(Stored([](auto& r) { return r.Report(1); }));
  EXPECT_EQ(Stored([](auto& r) { return r.FirstMonth(1); }), 9);
  EXPECT_TRUE(Stored([](auto& r) { return r.ASCII(2); }));
  EXPECT_EQ(Stored([](auto& r) {
              return std::array{r.FirstMonth(2), r.FirstDay(2), r.LastMonth(2), r.LastDay(2)};
            }),
            (std::array<int16_t, 4>{12, 30, 1, 3}));
  EXPECT_TRUE(Stored([](auto& r) { return r.Report(3); }));

  Show(Family(), [](OptionsFrame& frame) {
    frmSimOptions& d = Sim(frame);
    EXPECT_EQ(d.cboMonth->currentIndex(), 8);
    EXPECT_EQ(d.dcFrom->Day(), 30);
    // isVisibleTo asks whether the widget would show if the frame did, so the answer does not
    // depend on the frame being on screen.
    EXPECT_TRUE(d.cboMonth->isVisibleTo(&frame));
    Click(d.chkTable[1], false);
    EXPECT_FALSE(d.cboMonth->isVisibleTo(&frame)) << "the daily month shows only while row 1 is ticked";
    EXPECT_TRUE(d.dcFrom->isVisibleTo(&frame));
    // Row 2 was ticked through its ASCII box alone, so clearing that box leaves the row unchosen
    // and its dates hide.
    Click(d.chkASCII[2], false);
    EXPECT_FALSE(d.dcFrom->isVisibleTo(&frame));
    EXPECT_FALSE(d.dcTo->isVisibleTo(&frame));
    frame.btnCancel->click();
  });
}

// One selection in the item list, with the message it brings and the slots it fills.
struct GraphItemCase {
  const char* what;
  std::vector<int> ticked;  // list rows
  const char* message;      // nullptr: passes
  // Item IDs in row order, 0 for an empty slot, as the record in memory holds them right after the
  // click. Rows 0, 1, 2 give 12, 3, 7. A refused choice has values too: four items leave all slots
  // at 0, while two units are refused with 12 and 20 already in place.
  std::array<int16_t, 3> flags;
};

TEST_P(SimOptionsTest, GraphItemsUpToThreeInOneUnit) {
  // The IDs are neither in order nor equal to the row numbers, so a slot holding a row number or a
  // sorted ID would show up.
  QMV42RPO::COutputFlagList& outputs = Outputs();
  // ID, caption, monthly unit, hourly unit
  outputs.Add(12, "Supply air temperature", 1, 1);
  outputs.Add(3, "Return air temperature", 1, 1);
  // Shares the monthly unit of the first two items but not the hourly one; choosing all three must
  // still pass.
  outputs.Add(7, "Mixed air temperature", 1, 2);
  // The opposite case: its hourly unit equals that of row 0, but the monthly unit differs, and
  // that is enough for a refusal.
  outputs.Add(20, "Cooling coil load", 2, 1);
  const GraphItemCase cases[] = {
      {"one item", {3}, nullptr, {20, 0, 0}},
      {"three in one monthly unit, whatever the hourly", {0, 1, 2}, nullptr, {12, 3, 7}},
      {"four items", {0, 1, 2, 3}, "You may select a maximum of 3 items for the graph.", {0, 0, 0}},
      {"two units", {0, 3}, "All data items must have the same units of measure.", {12, 20, 0}},
  };
  for (const GraphItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.shown.clear();
    std::array<int16_t, 3> flags{};
    Show(Family(), [&](OptionsFrame& frame) {
      frmSimOptions& d = Sim(frame);
      // A failed ASSERT returns from this lambda only; the checks after Show still run.
      ASSERT_EQ(d.List1->count(), 4);
      EXPECT_EQ(d.List1->item(0)->checkState(), Qt::Unchecked) << "stored items are not ticked again";
      for (int row : c.ticked) d.List1->item(row)->setCheckState(Qt::Checked);
      frame.btnPreview->click();
      // Read from memory inside the callback, because a refused choice keeps the dialog open and
      // the file is compared only for choices that pass.
      for (int16_t slot = 0; slot < 3; ++slot)
        flags[slot] = Family() == CTX::SystemSimulationReports ? options.GetSimSysReportsObj()->GraphFlags(slot)
                                                               : options.GetSimPlantReportsObj()->GraphFlags(slot);
    });
    EXPECT_EQ(stayedOpen, c.message != nullptr);
    EXPECT_EQ(flags, c.flags);
    if (c.message) {
      ASSERT_EQ(host.shown.size(), 1u);
      EXPECT_EQ(host.shown[0].text, std::string(c.message) + "\r\nPlease make corrections and try again.");
      EXPECT_EQ(host.shown[0].title, "Incorrect data selections.");
    } else {
      EXPECT_EQ(Stored([](auto& r) { return std::array{r.GraphFlags(0), r.GraphFlags(1), r.GraphFlags(2)}; }), c.flags);
    }
  }
}

TEST_P(SimOptionsTest, WithoutOutputsTheGraphColumnIsOffAndSavedOff) {
  Bytes stored = ReadBytes(file);
  const std::size_t at = Family() == CTX::SystemSimulationReports ? SimSysAt : SimPlantAt;
  // Byte offset of Graph(0) within the record: six 16-bit values come before it in the system
  // record, five in the plant record.
  const std::size_t graphs = Family() == CTX::SystemSimulationReports ? 12 : 10;
  PutLe16(stored, at + graphs, -1);  // Graph(0)
  WriteBytes(file, stored);
  // No outputs were added, so the Graph(0) tick just put in the file has nothing to draw. The box
  // comes up cleared and disabled, and Preview then writes the flag as off.
  Show(Family(), [](OptionsFrame& frame) {
    frmSimOptions& d = Sim(frame);
    EXPECT_FALSE(d.fraGraphSpecs->isEnabled());
    EXPECT_FALSE(d.chkGraph[0]->isEnabled());
    EXPECT_FALSE(d.chkGraph[0]->isChecked());
    frame.btnPreview->click();
  });
  EXPECT_FALSE(Stored([](auto& r) { return r.Graph(0); }));
}

// A date range and whether it brings up the warning; the hourly table test and the use profile
// test share it.
struct RangeCase {
  Date from, to;
  // False means that the table is not ticked; such a range is not warned of, even for a whole
  // year.
  bool table;
  bool warned;
};

TEST_P(SimOptionsTest, ALongHourlyTableIsWarnedOfAndTheUserMayGoBack) {
  // Both end days count: 1/1 to 1/5 is 5 days and passes, 1/6 makes 6 and is warned of. 12/30 to
  // 1/3 runs over the year end and is 5 days as well, while 1/3 to 12/30 is 362.
  const RangeCase cases[] = {
      {{1, 1}, {1, 5}, true, false},  {{1, 1}, {1, 6}, true, true},  {{12, 30}, {1, 3}, true, false},
      {{1, 3}, {12, 30}, true, true}, {{7, 4}, {7, 4}, true, false}, {{1, 1}, {12, 31}, false, false},
  };
  const Bytes before = ReadBytes(file);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.month) + "/" + std::to_string(c.from.day) + " to " + std::to_string(c.to.month) +
                 "/" + std::to_string(c.to.day));
    host.shown.clear();
    // Assigned afresh for each case, because a case without a warning leaves its answer unused.
    host.answers = {false};  // go back
    Show(Family(), [&](OptionsFrame& frame) {
      frmSimOptions& d = Sim(frame);
      Click(d.chkTable[2], c.table);
      // Takes the opposite state of the table box, so row 2 is chosen in every case and its dates
      // are in use.
      Click(d.chkASCII[2], !c.table);
      SetDate(d.dcFrom, c.from);
      SetDate(d.dcTo, c.to);
      frame.btnPreview->click();
    });
    EXPECT_EQ(stayedOpen, c.warned);
    // A confirmed text-file report adds the facade's note on where it goes.
    const auto warnings = std::count_if(host.shown.begin(), host.shown.end(), [](auto& m) { return m.withCancel; });
    ASSERT_EQ(warnings, c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_NE(host.shown[0].text.find("period longer than 5 days"), std::string::npos);
      EXPECT_EQ(ReadBytes(file), before) << "going back writes nothing";
    }
    // Cases without a warning save their dates, so the original bytes are put back before the next
    // case compares against them.
    WriteBytes(file, before);
  }
}

TEST_P(SimOptionsTest, TheFamilysOwnRowsAndWhatItLeavesAlone) {
  const bool plant = Family() == CTX::PlantSimulationReports;
  Bytes stored = ReadBytes(file);
  const std::size_t at = plant ? SimPlantAt : SimSysAt;
  // The system record leaves index 5 unused and the plant record index 4. The dialog offers no box
  // for it, so the flag must come through a save unchanged.
  PutLe16(stored, at + 2 * (plant ? 4 : 5), -1);  // Report of the unused index
  WriteBytes(file, stored);
  Show(Family(), [&](OptionsFrame& frame) {
    frmSimOptions& d = Sim(frame);
    EXPECT_EQ(frame.windowTitle(), plant ? "Plant Simulation Reports" : "Air System Simulation Reports");
    EXPECT_EQ(d.chkTable[4] != nullptr, !plant);
    EXPECT_EQ(frame.findChild<QLabel*>("lblFOO(0)") != nullptr, plant);
    EXPECT_EQ(d.lblTime[2]->text(), plant ? "To" : "to");
    frame.btnPreview->click();
  });
  // Preview without an edit has to write back exactly the bytes it read, the unused flag included.
  EXPECT_EQ(ReadBytes(file), stored);
}

TEST_P(SimOptionsTest, Screenshot) {
  QMV42RPO::COutputFlagList& outputs = Outputs();
  outputs.Add(1, "Supply air temperature", 1, 1);
  outputs.Add(2, "Zone air temperature", 1, 1);
  Screenshot(Family(), Family() == CTX::SystemSimulationReports ? "frmSysSimOptions" : "frmPltSimOptions");
  // The report rows keep one pitch, the rows with time controls too.
  Show(Family(), [&](QMV42RPO::OptionsFrame& frame) {
    // Sizing, showing and running the event loop settle the layout; row positions read earlier
    // could still be those from before it.
    frame.adjustSize();
    frame.show();
    QApplication::processEvents();
    frmSimOptions& d = Sim(frame);
    std::vector<int> pitches;
    // Stops at the first null label. Four rows give three distances between neighbours, the fewest
    // the check below accepts.
    for (int i = 1; i < 5 && d.lblRptList[i]; ++i)
      pitches.push_back(d.lblRptList[i]->geometry().center().y() - d.lblRptList[i - 1]->geometry().center().y());
    ASSERT_GE(pitches.size(), 3u);
    // Label centres are whole pixels, so rounding may move a distance by one.
    for (int pitch : pitches) EXPECT_NEAR(pitch, pitches.front(), 1);
  });
}

INSTANTIATE_TEST_SUITE_P(Families, SimOptionsTest,
                         ::testing::Values(CTX::SystemSimulationReports, CTX::PlantSimulationReports),
                         [](const auto& info) {
                           // Becomes the last part of the test name, so a failure tells which
                           // family it belongs to; the names must differ.
                           return info.param == CTX::SystemSimulationReports ? "System" : "Plant";
                         });

class BldSimOptionsTest : public DialogTest {
 protected:
  // Loads the file through a reader of its own. The shared pointer keeps the record alive after
  // that reader is gone.
  std::shared_ptr<QMV42RPO::CSimBldgReportsStruct> Stored() {
    QMV42RPO::CReportOptions reader;
    reader.SetFileName(file);
    reader.SetContext(CTX::BuildingSimulationReports);
    EXPECT_TRUE(reader.Load());
    return reader.GetSimBldgReportsObj();
  }
};

TEST_F(BldSimOptionsTest, ReportsEnergyTypesAndDatesAreSaved) {
  Show(CTX::BuildingSimulationReports, [](OptionsFrame& frame) {
    frmBldSimOptions& d = Bld(frame);
    EXPECT_EQ(d.cboEnergyType[0]->currentText(), "Electric");
    ASSERT_EQ(d.cboEnergyType[1]->count(), 7);
    EXPECT_EQ(d.cboEnergyType[1]->findText("Not Used"), -1);
    Click(d.chkReports[11], true);
    // Entries are found by their text because the list leaves out "Not Used", so a row number need
    // not equal the stored energy type.
    d.cboEnergyType[0]->setCurrentIndex(d.cboEnergyType[0]->findText("Natural Gas"));
    d.cboEnergyType[1]->setCurrentIndex(d.cboEnergyType[1]->findText("Remote Chilled Water"));
    Click(d.chkReports[13], true);
    SetDate(d.dcalFrom, {12, 1});
    SetDate(d.dcalTo, {1, 31});
    frame.btnPreview->click();
  });
  const auto record = Stored();
  EXPECT_TRUE(record->Report(11));
  EXPECT_TRUE(record->Report(13));
  // The first list goes to BillDetailType and the second to UseProfileType; two different choices
  // reveal a mix-up.
  EXPECT_EQ(record->BillDetailType(), QMV42RPO::EFT_NATURAL_GAS);
  EXPECT_EQ(record->UseProfileType(), QMV42RPO::EFT_REMOTE_CHILLED_WATER);
  EXPECT_EQ((std::array{record->FirstMonth(), record->FirstDay(), record->LastMonth(), record->LastDay()}),
            (std::array<int16_t, 4>{12, 1, 1, 31}));
}

TEST_F(BldSimOptionsTest, ALongUseProfileTableIsWarnedOf) {
  // The limit is 70 days with both ends counted: 1/1 to 3/11 is 31 + 28 + 11 = 70 and passes, one
  // day more is warned of. 12/1 to 1/31 is 62 days over the year end.
  const RangeCase cases[] = {
      {{1, 1}, {3, 11}, true, false},
      {{1, 1}, {3, 12}, true, true},
      {{12, 1}, {1, 31}, true, false},
      {{1, 1}, {12, 31}, false, false},
  };
  for (const RangeCase& c : cases) {
    host.shown.clear();
    host.answers = {false};
    Show(CTX::BuildingSimulationReports, [&](OptionsFrame& frame) {
      frmBldSimOptions& d = Bld(frame);
      Click(d.chkReports[12], c.table);
      SetDate(d.dcalFrom, c.from);
      SetDate(d.dcalTo, c.to);
      frame.btnPreview->click();
    });
    EXPECT_EQ(stayedOpen, c.warned);
    // The whole message list is counted here, so a range that passes must bring up no message of
    // any kind.
    ASSERT_EQ(host.shown.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_NE(host.shown[0].text.find("period longer than 70 days"), std::string::npos);
    }
  }
}

TEST_F(BldSimOptionsTest, AnEnergyTypeNoEntryCarriesMustBeChosenAgain) {
  Bytes stored = ReadBytes(file);
  // A stored type that the list does not offer selects no entry, hence the index of -1 below.
  PutLe16(stored, SimBldgAt + 42, 2);       // BillDetailType "Not Used"
  PutLe16(stored, SimBldgAt + 2 * 17, -1);  // Report(17), reserved
  WriteBytes(file, stored);
  Show(CTX::BuildingSimulationReports, [](OptionsFrame& frame) {
    frmBldSimOptions& d = Bld(frame);
    EXPECT_EQ(d.cboEnergyType[0]->currentIndex(), -1);
    // The first Preview is refused and leaves the dialog open; after a choice the second goes
    // through in the same showing. The single message counted below belongs to the first.
    frame.btnPreview->click();
    EXPECT_TRUE(frame.isVisible());
    d.cboEnergyType[0]->setCurrentIndex(0);
    frame.btnPreview->click();
  });
  ASSERT_EQ(host.shown.size(), 1u);
  const auto record = Stored();
  EXPECT_EQ(record->BillDetailType(), QMV42RPO::EFT_ELECTRIC);
  EXPECT_TRUE(record->Report(17)) << "the reserved reports are kept";
}

TEST_F(BldSimOptionsTest, Screenshot) { Screenshot(CTX::BuildingSimulationReports, "frmBldSimOptions"); }

}  // namespace
}  // namespace rpotest
