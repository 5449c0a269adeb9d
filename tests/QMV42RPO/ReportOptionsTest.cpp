// The report options facade: choosing a family, loading (with the file made
// when missing), saving, restoring, and driving a family's dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "QMV42RPO/CReportOptions.h"
#include "Support.h"
#include "support/TempDir.h"

namespace {

using namespace QMV42RPO;
using namespace rpotest;
namespace RC = REPORT_CONTEXT;
namespace fs = std::filesystem;

TEST(ReportOptions, FileNameComesFromTheProgramCode) { EXPECT_EQ(ReportOptionsFileName("QRD41"), "QRD41RPT.DAT"); }

TEST(ReportOptions, MissingFileIsCreatedWithDefaults) {
  zelkor::test::TempDir dir;
  const fs::path path = dir / "QRD41RPT.DAT";
  CReportOptions options;
  ErrorLog errors(options.OnError);
  options.SetContext(RC::SystemDesignReports);
  options.SetFileName(path);
  ASSERT_TRUE(options.Load());
  EXPECT_EQ(fs::file_size(path), NewFileLength);
  const auto system = options.GetDesSysReportsObj();
  ASSERT_NE(system, nullptr);
  // These two values are defaults from the new file, read back through the record: report 2 is on
  // and its hour is 15.
  EXPECT_TRUE(system->Report(2));
  EXPECT_EQ(system->Hour(2), 15);
  EXPECT_TRUE(errors.empty());
}

TEST(ReportOptions, LoadWithoutFamilyOrFileNameCreatesNothing) {
  zelkor::test::TempDir dir;
  const fs::path path = dir / "QRD41RPT.DAT";
  CReportOptions options;
  ErrorLog errors(options.OnError);
  options.SetFileName(path);
  // No family has been chosen yet. The two loads below try the explicit "none" and then 7, a
  // number that belongs to no family.
  EXPECT_FALSE(options.Load());
  options.SetContext(RC::NoReportContext);
  EXPECT_FALSE(options.Load());
  options.SetContext(7);
  EXPECT_FALSE(options.Load());
  EXPECT_FALSE(fs::exists(path));

  options.SetContext(RC::WeatherReports);
  options.SetFileName("");
  EXPECT_FALSE(options.Load());
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // These cases return false without raising an error, unlike a file that cannot be created or
  // read.
  EXPECT_TRUE(errors.empty());
}

TEST(ReportOptions, FileThatCannotBeMadeIsReported) {
  zelkor::test::TempDir dir;
  CReportOptions options;
  ErrorLog errors(options.OnError);
  options.SetContext(RC::WeatherReports);
  options.SetFileName(dir / "missing folder" / "QRD41RPT.DAT");
  EXPECT_FALSE(options.Load());
  // The failure is reported twice, first by the step that creates the file and then by the Load
  // that called it. The absent folder is not created along the way.
  EXPECT_EQ(errors.Procedures(), (std::vector<std::string>{"CreateDefaultFile()", "Load()"}));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ReportOptions, ExistingFileIsFoundWithoutRegardToCase) {
  zelkor::test::TempDir dir;
  const auto path = NewReportFile(dir.path());
  Bytes bytes = ReadBytes(path);
  // 9 differs from the default of 15, so a file newly made under the requested name could not pass
  // for the existing one.
  PutLe16(bytes, DesSysAt + 104, 9);  // Hour(2)
  WriteBytes(path, bytes);
  fs::rename(path, dir / "qrd41rpt.dat");

  CReportOptions options;
  options.SetContext(RC::SystemDesignReports);
  options.SetFileName(dir / "QRD41RPT.DAT");
  ASSERT_TRUE(options.Load());
  EXPECT_EQ(options.GetDesSysReportsObj()->Hour(2), 9);
  // One directory entry means that no second file appeared beside the lower-case one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReportOptions, LoadedRecordsStayUntilTheirFamilyLoadsAgain) {
  zelkor::test::TempDir dir;
  CReportOptions options;
  options.SetFileName(NewReportFile(dir.path()));
  options.SetContext(RC::SystemDesignReports);
  ASSERT_TRUE(options.Load());
  const auto system = options.GetDesSysReportsObj();
  EXPECT_EQ(options.GetWthReportsObj(), nullptr);

  options.SetContext(RC::WeatherReports);
  // Choosing another family neither drops the records already loaded nor loads the new family;
  // only Load does the latter.
  EXPECT_EQ(options.GetDesSysReportsObj(), system);
  EXPECT_EQ(options.GetWthReportsObj(), nullptr);
  ASSERT_TRUE(options.Load());
  EXPECT_NE(options.GetWthReportsObj(), nullptr);

  options.SetContext(RC::SystemDesignReports);
  ASSERT_TRUE(options.Load());
  // Loading a family again puts a new object in place of the old, so a host has to fetch the
  // record again after each Load. The pointer kept in `system` does not follow.
  EXPECT_NE(options.GetDesSysReportsObj(), system);
}

TEST(ReportOptions, LoadedRecordsErrorsAreTheFacades) {
  zelkor::test::TempDir dir;
  CReportOptions options;
  ErrorLog errors(options.OnError);
  options.SetFileName(NewReportFile(dir.path()));
  options.SetContext(RC::SystemSimulationReports);
  ASSERT_TRUE(options.Load());
  // System simulation has six reports, 0 to 5, so 9 is out of range. The next line fails because
  // the list is empty; its error travels from the list through the record to the facade and keeps
  // the list's class name.
  options.GetSimSysReportsObj()->Report(9);
  options.GetSimSysReportsObj()->GetOutputFlagList().Item("1");
  ASSERT_EQ(errors.entries.size(), 2u);
  EXPECT_EQ(errors.entries[0].cls, "CSimSysReportsStruct");
  EXPECT_EQ(errors.entries[1].cls, "COutputFlagList");
}

TEST(ReportOptions, RestoreResetsTheRecordButNotTheFile) {
  zelkor::test::TempDir dir;
  const auto path = NewReportFile(dir.path());
  CReportOptions options;
  options.SetFileName(path);
  options.SetContext(RC::BuildingSimulationReports);
  ASSERT_TRUE(options.Load());
  const auto building = options.GetSimBldgReportsObj();
  building->SetReport(14, true);
  ASSERT_TRUE(options.Save());
  const Bytes saved = ReadBytes(path);

  options.Restore();
  // `building` was fetched before Restore and sees the reset, so Restore changes the record in
  // place, where Load replaces it.
  EXPECT_FALSE(building->Report(14));
  EXPECT_EQ(ReadBytes(path), saved);
}

TEST(ReportOptions, SaveNeedsTheFile) {
  zelkor::test::TempDir dir;
  const fs::path path = dir / "QRD41RPT.DAT";
  CReportOptions options;
  ErrorLog errors(options.OnError);
  options.SetFileName(path);
  // Without a family Save fails silently, which is why just one error is expected at the end.
  EXPECT_FALSE(options.Save());  // no family chosen
  options.SetContext(RC::WeatherReports);
  options.Restore();
  // Unlike Load, Save does not create the file but reports it as not found.
  EXPECT_FALSE(options.Save());
  EXPECT_EQ(errors.Procedures(), (std::vector<std::string>{"Save()"}));
  EXPECT_EQ(errors.entries[0].number, vb::err::FileNotFound);
  EXPECT_FALSE(fs::exists(path));
}

// Dialogs as the desktop program will provide them, reduced to what the
// facade sees: the dialog runs `onShow` (its load and its buttons) and then
// reports its two flags.
class FakeDialog : public IWeatherOptionsDialog {
 public:
  // Has to be called before ShowModal, which hands the stored pointer on to onShow.
  void SetOptions(CReportOptions& options) override { options_ = &options; }
  void ShowModal() override {
    ++shown;
    // Without an onShow the dialog counts as cancelled, and the options pointer is not touched.
    cancel_ = !onShow || !onShow(*options_);
  }
  bool Cancel() const override { return cancel_; }
  bool SendToPrinter() const override { return print; }
  void HideSimulationFrame() override { ++hidden; }

  std::function<bool(CReportOptions&)> onShow;  // answers whether the selection was saved
  bool print = false;
  int shown = 0;
  int hidden = 0;

 private:
  CReportOptions* options_ = nullptr;
  bool cancel_ = true;
};

// Hands out the same dialog for every family and records which one was asked for, so a test can
// check the choice through `contexts`.
class FakeDialogs : public IReportOptionsDialogs {
 public:
  IWeatherOptionsDialog& WeatherDialog() override {
    contexts.push_back(RC::WeatherReports);
    return dialog;
  }
  IReportOptionsDialog& Dialog(int16_t context) override {
    contexts.push_back(context);
    return dialog;
  }
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back({text, title});
    log->push_back("message");
  }

  FakeDialog dialog;
  std::vector<int16_t> contexts;
  std::vector<std::pair<std::string, std::string>> messages;
  // Must be set before a message is shown, since ShowMessage writes through it; the fixture points
  // it at its own event list.
  std::vector<std::string>* log = nullptr;
};

// Plays the host: answers the facade's questions and gathers what happens in `events`, so that the
// order of callbacks and messages can be compared as one list.
class ReportOptionsShow : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs.log = &events;
    options.SetDialogs(&dialogs);
    options.SetFileName(NewReportFile(dir.path()));
    pathInfo = options.OnGetPDSPathInfo.Connect([this](std::string& folder, std::string& code) {
      folder = "/opt/zelkor";
      code = "QRD41";
      events.push_back("path info");
    });
    // Leaves no entry in `events`; its answer is visible in the message text instead.
    jobPath = options.OnGetJobPath.Connect([](std::string& folder) { folder = "/projects/Office"; });
    beforePrint = options.OnBeforePrint.Connect([this] { events.push_back("before print"); });
  }

  // A dialog that loads, applies `edit` and saves, as Preview or Print does.
  void ConfirmWith(std::function<void(CReportOptions&)> edit, bool print) {
    dialogs.dialog.print = print;
    // Captures `edit` by value because the dialog runs it only later, in Show, when the parameter
    // of this method is gone. A failed Load or Save answers false, which the dialog reports as a
    // cancel.
    dialogs.dialog.onShow = [edit](CReportOptions& o) {
      if (!o.Load()) return false;
      edit(o);
      return o.Save();
    };
  }

  zelkor::test::TempDir dir;
  CReportOptions options;
  FakeDialogs dialogs;
  std::vector<std::string> events;
  // Declared last, so they are destroyed first, before the options and the event list that their
  // handlers use.
  vb::Connection pathInfo, jobPath, beforePrint;
};

TEST_F(ReportOptionsShow, PrintConfirmsAndAsksForPrinting) {
  options.SetContext(RC::PlantDesignReports);
  ConfirmWith([](CReportOptions& o) { o.GetDesPlantReportsObj()->SetReport(2, true); }, true);
  EXPECT_EQ(options.Show(), CReportOptions::ShowConfirmed);
  EXPECT_TRUE(options.SendToPrinter());
  EXPECT_EQ(dialogs.contexts, (std::vector<int16_t>{RC::PlantDesignReports}));
  // The path question comes before the dialog, and the notice before printing follows once the
  // dialog was confirmed. No message stands between them, as no text file was selected.
  EXPECT_EQ(events, (std::vector<std::string>{"path info", "before print"}));
  EXPECT_EQ(options.AppExePath(), "/opt/zelkor");
  EXPECT_EQ(options.AppPDSG(), "QRD41");

  // A second facade reads the file, so the selection is proven to be on disk and not merely in the
  // first one's record.
  CReportOptions reread;
  reread.SetContext(RC::PlantDesignReports);
  reread.SetFileName(options.FileName());
  ASSERT_TRUE(reread.Load());
  EXPECT_TRUE(reread.GetDesPlantReportsObj()->Report(2));
}

TEST_F(ReportOptionsShow, CancelledDialogAsksForNothing) {
  options.SetContext(RC::BuildingSimulationReports);
  const Bytes before = ReadBytes(options.FileName());
  // The dialog asks for printing and is cancelled all the same; the cancel must win.
  dialogs.dialog.print = true;
  dialogs.dialog.onShow = [](CReportOptions& o) {
    EXPECT_TRUE(o.Load());
    // Resets the record in memory only, so the file has to be unchanged after the cancel.
    o.Restore();  // Restore Defaults, then Cancel
    return false;
  };
  EXPECT_EQ(options.Show(), CReportOptions::ShowCancelled);
  EXPECT_FALSE(options.SendToPrinter());
  EXPECT_EQ(events, (std::vector<std::string>{"path info"}));
  EXPECT_EQ(ReadBytes(options.FileName()), before);
}

TEST_F(ReportOptionsShow, TextFileSelectionIsAnnouncedBeforePrinting) {
  struct Case {
    int16_t context;
    std::function<void(CReportOptions&)> edit;
    bool announced;
  };
  // The message depends on the family and on the index: ASCII 2 for system simulation and 3 for
  // plant simulation bring it up, 5 and 4 do not. In building simulation it hangs on report 14, an
  // ordinary report flag. The system design case stays quiet.
  const Case cases[] = {
      {RC::SystemSimulationReports, [](CReportOptions& o) { o.GetSimSysReportsObj()->SetASCII(2, true); }, true},
      {RC::SystemSimulationReports, [](CReportOptions& o) { o.GetSimSysReportsObj()->SetASCII(5, true); }, false},
      {RC::PlantSimulationReports, [](CReportOptions& o) { o.GetSimPlantReportsObj()->SetASCII(3, true); }, true},
      {RC::PlantSimulationReports, [](CReportOptions& o) { o.GetSimPlantReportsObj()->SetASCII(4, true); }, false},
      {RC::BuildingSimulationReports, [](CReportOptions& o) { o.GetSimBldgReportsObj()->SetReport(14, true); }, true},
      {RC::BuildingSimulationReports, [](CReportOptions& o) { o.GetSimBldgReportsObj()->SetReport(13, true); }, false},
      {RC::SystemDesignReports, [](CReportOptions& o) { o.GetDesSysReportsObj()->SetASCII(0, true); }, false},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    events.clear();
    dialogs.messages.clear();
    // Each case gets a new file. With a shared one, the ASCII flag saved by the first case would
    // be loaded in the second and bring up a message that is not expected there.
    options.SetFileName(NewReportFile(dir.path() / std::to_string(++run)));
    options.SetContext(c.context);
    // Printing is off in every case, so the message does not depend on output going to the
    // printer.
    ConfirmWith(c.edit, false);
    EXPECT_EQ(options.Show(), CReportOptions::ShowConfirmed);
    if (!c.announced) {
      EXPECT_TRUE(dialogs.messages.empty());
      continue;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].first,
              "The ASCII version of one or more reports has been selected. These reports will be written into .TXT "
              "files in the folder for the current project. \r\nThis folder is /projects/Office");
    EXPECT_EQ(dialogs.messages[0].second, "Report Selection Message");
    // The message must appear before the host is told that printing is about to start.
    EXPECT_EQ(events, (std::vector<std::string>{"path info", "message", "before print"}));
  }
}

TEST_F(ReportOptionsShow, WeatherDialogHidesSimulationReportsWithoutASimulationCity) {
  options.SetContext(RC::WeatherReports);
  bool citySelected = false;
  // Captures by reference, so the assignment below changes the answer for the second Show.
  const auto question = options.OnGetWeatherSimCitySelected.Connect([&](bool& selected) { selected = citySelected; });
  options.Show();
  EXPECT_EQ(dialogs.dialog.hidden, 1);
  citySelected = true;
  options.Show();
  // Still 1, because the counter grows only when the frame is hidden, and the second Show had a
  // city selected.
  EXPECT_EQ(dialogs.dialog.hidden, 1);
  EXPECT_EQ(dialogs.dialog.shown, 2);
}

TEST_F(ReportOptionsShow, DialogWhoseLoadFailsCountsAsCancelled) {
  // Ten bytes are fewer than the 24 of the header, so the Load inside the dialog refuses the file
  // and onShow answers false.
  WriteBytes(options.FileName(), Bytes(10, 0));
  options.SetContext(RC::SystemDesignReports);
  ConfirmWith([](CReportOptions&) {}, true);
  EXPECT_EQ(options.Show(), CReportOptions::ShowCancelled);
  EXPECT_FALSE(options.SendToPrinter());
  EXPECT_EQ(ReadBytes(options.FileName()), Bytes(10, 0));
}

TEST_F(ReportOptionsShow, NoFamilyShowsNothing) {
  ErrorLog errors(options.OnError);
  EXPECT_EQ(options.Show(), CReportOptions::ShowNoDialog);
  options.SetContext(RC::NoReportContext);
  EXPECT_EQ(options.Show(), CReportOptions::ShowNoDialog);
  // The path question is asked even when no dialog follows, once for each of the two calls.
  EXPECT_EQ(events, (std::vector<std::string>{"path info", "path info"}));
  EXPECT_TRUE(dialogs.contexts.empty());
  EXPECT_TRUE(errors.empty());
}

// Returns the same code as a missing family, but here an error is raised too, so a host that
// forgot SetDialogs can tell the two apart.
TEST_F(ReportOptionsShow, WithoutDialogsShowFailsCleanly) {
  CReportOptions bare;
  ErrorLog errors(bare.OnError);
  bare.SetFileName(options.FileName());
  bare.SetContext(RC::SystemSimulationReports);
  EXPECT_EQ(bare.Show(), CReportOptions::ShowNoDialog);
  EXPECT_FALSE(bare.SendToPrinter());
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].procedure, "Show()");
  EXPECT_EQ(errors.entries[0].cls, "CReportOptions");
  EXPECT_EQ(errors.entries[0].number, vb::err::ObjectVariableNotSet);
}

}  // namespace
