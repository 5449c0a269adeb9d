// What every report option dialog does with its record and the file: the
// load when it opens, the save on Preview or Print, Cancel, Restore Defaults
// and Help. Shown here on the system design dialog, whose record the
// library's own tests know byte for byte.

#include <QAbstractSpinBox>
#include <QComboBox>

#include "DialogFixture.h"
#include "QMV42RPO/ui/DesignOptions.h"
#include "help/Help.h"

namespace rpotest {
namespace {

using QMV42RPO::CReportOptions;
using QMV42RPO::frmSysDesOptions;
using QMV42RPO::OptionsFrame;
namespace CTX = QMV42RPO::REPORT_CONTEXT;

// Drives option dialogs through the fixture's Show, which hands the opened frame to a lambda that
// clicks and checks, then returns how the dialog ended. Results are compared in the widgets, in
// the record held by options and in the raw bytes of the file from DesSysAt on. The save, cancel
// and reload tests use the system design dialog, while the help and focus tests also walk the
// other report contexts. SysDes does not check its cast, so the frame must have been opened under
// SystemDesignReports.
frmSysDesOptions& SysDes(OptionsFrame& frame) { return static_cast<frmSysDesOptions&>(frame); }

class FrameTest : public DialogTest {};

TEST_F(FrameTest, PreviewAndPrintSaveTheChoiceAndTellTheFacadeWhereItGoes) {
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "Print" : "Preview");
    const int32_t shown = Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
      // The Preview pass ticks report 3 and the Print pass clears it, so the second pass cannot
      // succeed on what the first one saved.
      Click(SysDes(frame).chkReportType[3], !print);
      (print ? frame.btnPrint : frame.btnPreview)->click();
    });
    EXPECT_EQ(shown, CReportOptions::ShowConfirmed);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(options.SendToPrinter(), print);
    // Report flags are 16-bit, so index 3 starts 6 bytes into the record. A ticked flag is stored
    // as -1, whose low byte is 0xFF.
    EXPECT_EQ(ReadBytes(file)[DesSysAt + 2 * 3], print ? 0x00 : 0xFF);
  }
}

TEST_F(FrameTest, CancelLeavesTheFileAndTheRecordAsTheyWereWhateverWasEdited) {
  const Bytes before = ReadBytes(file);
  const auto cancelWith = [&](const std::function<void(OptionsFrame&)>& close) {
    return Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
      Click(SysDes(frame).chkReportType[0], false);
      Click(SysDes(frame).chkGraph[5], true);
      // Restore Defaults sits between edits, so Cancel has to drop changes made before it, by it
      // and after it.
      frame.btnRestore->click();
      Click(SysDes(frame).chkReportType[2], false);
      close(frame);
    });
  };
  for (const auto& [how, close] : std::vector<std::pair<const char*, std::function<void(OptionsFrame&)>>>{
           {"Cancel", [](OptionsFrame& f) { f.btnCancel->click(); }},
           {"close box", [](OptionsFrame& f) { f.close(); }},
       }) {
    SCOPED_TRACE(how);
    options.SetContext(CTX::SystemDesignReports);
    ASSERT_TRUE(options.Load());
    const auto loaded = options.GetDesSysReportsObj()->GetStruct();
    EXPECT_EQ(cancelWith(close), CReportOptions::ShowCancelled);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(ReadBytes(file), before);
    const auto after = options.GetDesSysReportsObj()->GetStruct();
    // Comparing the raw bytes covers the whole record without naming its fields.
    EXPECT_EQ(std::memcmp(&after, &loaded, sizeof after), 0);
  }
}

TEST_F(FrameTest, ASaveThatFailsIsToldAndTheDialogStaysOpen) {
  const int32_t shown = Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
    // The file goes away only after the dialog has loaded its record, so the load succeeds and the
    // save is what fails.
    std::filesystem::remove(file);
    frame.btnPreview->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(shown, CReportOptions::ShowCancelled);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].text.find("could not be saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a failed save makes no file of one section";
}

TEST_F(FrameTest, ARecordThatCannotBeReadIsNeverShown) {
  Bytes damaged = ReadBytes(file);
  // Ten bytes leave room for just five 16-bit values, so the record begins in the file but does
  // not end there.
  damaged.resize(DesSysAt + 10);
  WriteBytes(file, damaged);
  bool seen = false;
  const int32_t shown = Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) { seen = frame.isVisible(); });
  QApplication::processEvents();
  EXPECT_FALSE(seen);
  EXPECT_EQ(shown, CReportOptions::ShowCancelled);
  EXPECT_EQ(ReadBytes(file), damaged);
}

TEST_F(FrameTest, ADialogShownTwiceReadsTheFileAgain) {
  Show(CTX::SystemDesignReports, [](OptionsFrame& frame) { frame.btnPreview->click(); });
  Bytes changed = ReadBytes(file);
  // The change goes straight into the file, past the options object, so the second showing has the
  // tick only if it loads again.
  PutLe16(changed, DesSysAt + 2 * 1, -1);  // Report(1), the zone sizing summary
  WriteBytes(file, changed);
  bool ticked = false;
  Show(CTX::SystemDesignReports, [&](OptionsFrame& frame) {
    ticked = SysDes(frame).chkReportType[1]->isChecked();
    frame.btnCancel->click();
  });
  EXPECT_TRUE(ticked);
}

TEST_F(FrameTest, HelpComesFromTheProgramsHelpSet) {
  // A host that names no program folder has no help.
  Show(CTX::SystemDesignReports, [](OptionsFrame& frame) { frame.btnHelp->click(); });
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].text, "Unable to display Help Contents. There is no Help associated with this project.");
  EXPECT_EQ(host.shown[0].title, "System Design Reports");

  // The handler answers through its two reference arguments; the dialog joins them into the folder
  // plus QRD41.qhc.
  const vb::Connection answer = options.OnGetPDSPathInfo.Connect([](std::string& folder, std::string& code) {
    folder = ZELKOR_PROG_DIR;
    code = "QRD41";
  });
  // Drops the message of the first half, so the check below speaks of the second click alone.
  host.shown.clear();
  Show(CTX::SystemDesignReports, [](OptionsFrame& frame) { frame.btnHelp->click(); });
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(Frame(CTX::SystemDesignReports).HelpFile(), std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41.qhc");

  help::Help programHelp(std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41.qhc");
  // Counting from one context to the other relies on the report contexts being consecutive
  // numbers.
  for (int16_t context = CTX::WeatherReports; context <= CTX::BuildingSimulationReports; ++context) {
    SCOPED_TRACE(context);
    const QUrl topic = programHelp.TopicOf(Frame(context).HelpContext());
    EXPECT_TRUE(topic.toString().contains("reportoptions.html")) << topic.toString().toStdString();
  }
}

// Each dialog opens on its first field, never on a month list or an hour a
// stray key or wheel turn would change.
TEST_F(FrameTest, EachDialogOpensWithNoListOrSpinBoxHoldingTheFocus) {
  for (int16_t family = CTX::WeatherReports; family <= CTX::BuildingSimulationReports; ++family) {
    SCOPED_TRACE(family);
    Show(family, [&](OptionsFrame& frame) {
      const QWidget* focus = frame.focusWidget();
      ASSERT_NE(focus, nullptr);
      // The parent is looked at too, because the focus could sit on a child inside a combo or spin
      // box, which neither cast would match.
      for (const QWidget* w : std::initializer_list<const QWidget*>{focus, focus->parentWidget()})
        EXPECT_FALSE(qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            << "the focus is on " << w->objectName().toStdString();
      frame.btnCancel->click();
    });
  }
}

}  // namespace
}  // namespace rpotest
