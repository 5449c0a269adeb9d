// The report output scheme and the input error report, run on the program
// folder's own templates; output as rich text, read back with unrtf.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>
#include <set>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41SCM/InputCheckFixture.h"
#include "support/EnvironmentVariable.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace {

using namespace QRD41;
using zelkor::test::ReadText;
using zelkor::test::TempDir;
using zelkor::test::WriteText;

// The build defines this macro. The tests read the real templates from there, while options and
// output go to temporary folders.
const std::filesystem::path kProgramFolder = ZELKOR_PROG_DIR;

// Odd numbers give a space and even ones an air system, so neighbouring rows differ in type as
// well as in name.
QRD41SCM::ErrInfo Error(int r, int16_t number = 201) {
  return {r % 2 ? "Space" : "Air System", "Item " + std::to_string(r), number,
          "The window linked to this space is no longer in the project."};
}

// The program's side of a report run: its folders, names and texts, and
// the message boxes answered by the test.
class ProgramReports {
 protected:
  // The globals point at members of this object, which are all built by the time the body runs.
  // The project name has a blank at each end on purpose: the tests check where it is trimmed and
  // where it is not.
  ProgramReports() {
    gReportEnvironment = {kProgramFolder, suite.path(), "QRD41", "Zelkor", "J. Ortega",
                          [] { return std::string(" Riverside Clinic "); }};
    gobjResource = &resource;
    gobjMessages = &messages;
    gstrVersion = "4.10";
    gstrAppTitle = "Zelkor 4.10";
  }
  // The globals outlive the object, so its pointers are cleared before resource and messages are
  // destroyed. Errors, report builder and units are put back as well, because one test's list or
  // metric setting would otherwise carry over into the next.
  ~ProgramReports() {
    gobjResource = nullptr;
    gobjMessages = nullptr;
    gobjReportBuilder.reset();
    gaInputErrors.clear();
    gstrUnits = "ENGLISH";
  }

  // Comparing the texts, not just their number, makes a failed check print what the program said.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> t;
    for (const auto& m : messages.shown) t.push_back(m.text);
    return t;
  }

  TempDir suite;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  // Takes messages and units, so it must stay declared below them.
  CResource resource{kProgramFolder, messages, units};
};

class ReportRun : public ::testing::Test, protected ProgramReports {};

// Needs the unrtf program on the path. If it cannot be started the result is an empty string, and
// the searches of the callers then fail.
std::string UnrtfText(const std::filesystem::path& rtf) {
  QProcess p;
  p.start("unrtf", {"--text", QString::fromStdString(rtf.string())});
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

TEST_F(ReportRun, ErrorItemsAndDefinitionRowsFollowTheErrorList) {
  for (int count : {1, 3, 10}) {
    SCOPED_TRACE(count);
    gaInputErrors.clear();
    // The second error gets a negative number, -5, and the others 200 + r, to show that a sign
    // survives the way into the report data.
    for (int r = 1; r <= count; ++r) gaInputErrors.push_back(Error(r, static_cast<int16_t>(r == 2 ? -5 : 200 + r)));
    TempDir run;
    ASSERT_EQ(basErrReport::UpdateErrorQDF(ReportTemplatesPath() / "QRDError_qdf.xml", run.path()), "TempQDF.XML");

    xml::DOMDocument copy;
    ASSERT_TRUE(copy.load(run / "TempQDF.XML"));
    // The table is found by position, as the ninth child of the template's root element; adding an
    // element before it in the template moves it.
    xml::Node table = copy.documentElement().childNodes().item(8);
    // The rows attribute is one more than the number of errors, and the ids of the error rows
    // start at 2: number 1 is not among them.
    EXPECT_EQ(*table.getAttribute("rows"), std::to_string(count + 1));
    xml::NodeList rows = table.selectNodes("row");
    ASSERT_EQ(rows.length(), count);
    for (int r = 1; r <= count; ++r) {
      EXPECT_EQ(*rows.item(r - 1).getAttribute("id"), std::to_string(r + 1));
      // The first error has no suffix and the later ones append their number to a name that
      // already ends in 1: Type1, Type12, Type13 and, for the tenth, Type110. The definition's
      // rows and the data's elements must form the names alike, or a row finds no value.
      const std::string s = r == 1 ? "" : std::to_string(r);
      EXPECT_EQ(rows.item(r - 1).firstChild().text(), "//DataElement1[@FullName='Type1" + s + "']");
      EXPECT_EQ(rows.item(r - 1).lastChild().text(), "//DataElement1[@FullName='Description1" + s + "']");
    }

    Vrbex11::ReportDataDocument data;
    ASSERT_TRUE(data.Load(ReportTemplatesPath() / "QRDError.xml"));
    basErrReport::GenerateErrorDataXML(data, " Riverside Clinic ", "definition path");
    xml::NodeList items = data.Document().selectNodes("//TAG/DataElement1");
    // Each error gives four elements in a row, so error r starts at item 4 * (r - 1). Item 4 is
    // the type of the second error, item 6 its number, item 11 the description of the third and
    // item 36 the type of the tenth.
    ASSERT_EQ(items.length(), 4 * count);
    EXPECT_EQ(*items.item(0).getAttribute("FullName"), "Type1");
    if (count >= 3) {
      EXPECT_EQ(*items.item(4).getAttribute("FullName"), "Type12");
      EXPECT_EQ(items.item(6).text(), "-5");
      EXPECT_EQ(*items.item(11).getAttribute("FullName"), "Description13");
    }
    if (count == 10) {
      EXPECT_EQ(*items.item(36).getAttribute("FullName"), "Type110");
    }
    EXPECT_EQ(data.Document().selectSingleNode("//TagName").text(), " Riverside Clinic ");  // not trimmed
    // The same name is trimmed here, unlike in TagName above.
    EXPECT_EQ(data.Document().selectSingleNode("//Product/Project").text(), "Riverside Clinic");
    EXPECT_EQ(data.Document().selectSingleNode("//Report/ConfigFile").text(), "definition path");
    EXPECT_EQ(*data.Document().selectSingleNode("//Application").getAttribute("Version"), "4.10");
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportRun, SavedErrorReportHoldsEveryErrorAndLeavesTheProgramFolderAlone) {
  for (int r = 1; r <= 3; ++r) gaInputErrors.push_back(Error(r));
  gaInputErrors[1].Name = "O'Brien Lab";  // an apostrophe in a value name's row is no trouble
  TempDir out;
  basErrReport::GenerateErrorReport("Save", out.path().string(), "errors.rtf");
  // Comes before the file is read, so that a message box explains a missing report.
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  const std::string text = UnrtfText(out / "errors.rtf");
  for (const char* expected : {"Input errors", "Item 1", "O'Brien Lab", "Item 3", "Air System", "201",
                               "The window linked to this space is no longer in the project.", "Riverside Clinic"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  // The run's files are in its own temporary folder, not in the templates.
  const auto& builder = *gobjReportBuilder;
  // One grid row for each error; the heading is not counted among them.
  EXPECT_EQ(builder.LastBatch().Reports.at(0).Blocks.back().Grid.Rows.size(), 3u);
  for (const auto& entry : std::filesystem::directory_iterator(ReportTemplatesPath()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("Temp")) << entry.path();
}

TEST_F(ReportRun, MissingTemplateOrDefinitionIsToldAndNoReportIsMade) {
  TempDir program;
  std::filesystem::create_directories(program / "Reports" / "Templates");
  // The copy is made while ProgramFolder still names the real program folder. Only the data
  // template is copied; the definition QRDError_qdf.xml is left out, and that alone must stop the
  // report.
  std::filesystem::copy_file(ReportTemplatesPath() / "QRDError.xml", program / "Reports" / "Templates" / "QRDError.xml");
  gReportEnvironment.ProgramFolder = program.path();
  gaInputErrors = {Error(1)};
  TempDir out;
  basErrReport::GenerateErrorReport("Save", out.path().string(), "errors.rtf");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3384));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
  EXPECT_FALSE(std::filesystem::exists(out / "errors.rtf"));
  // The builder exists by now, but nothing may be left waiting in it that a later run would put
  // out.
  EXPECT_EQ(gobjReportBuilder->QueuedReports(), 0u);
}

TEST_F(ReportRun, APreviewWithoutAViewerEndsInTheProcedureErrorOfDisplayReport) {
  gaInputErrors = {Error(1)};
  // Dropping the builder and the default device first means that the preview starts with a new
  // builder and has nowhere to show its report. The failure reaches the user as one message naming
  // DisplayReport, not as an exception.
  gobjReportBuilder.reset();
  Vrbex11::SetDefaultOutputDevice(nullptr);
  basErrReport::GenerateErrorReport("Preview");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("DisplayReport"), std::string::npos);
}

TEST(ReportOutput, SaveWithoutAFileNameSendsNoOutputPath) {
  TempDir run;
  CreateReportBuilder(run.path());
  SetReportBuilderProperties("Save", "/somewhere", "");
  // Without a file name the folder is held back too, so the builder never gets half a destination.
  // With "r.rtf" below, the same folder is passed on.
  EXPECT_EQ(gobjReportBuilder->Outputpath(), "");
  EXPECT_EQ(gobjReportBuilder->outputfile(), "");
  EXPECT_EQ(gobjReportBuilder->Action(), "Save");
  EXPECT_EQ(gobjReportBuilder->ProjectId(), 1);
  SetReportBuilderProperties("Save", "/somewhere", "r.rtf");
  EXPECT_EQ(gobjReportBuilder->Outputpath(), "/somewhere");
  // This test has no fixture to clean up after it, so it drops the global builder itself.
  gobjReportBuilder.reset();
}

TEST(ReportOutput, RunFoldersAreTheirOwnUnderTheTemporaryFolder) {
  const auto a = NewReportRunFolder(), b = NewReportRunFolder();
  EXPECT_NE(a, b);
  // Run folders lie two levels down: temporary folder, one folder for this program, then one for
  // each run. RemoveReportRunFolders takes away the middle one with all its runs.
  EXPECT_EQ(a.parent_path(), b.parent_path());
  EXPECT_EQ(a.parent_path().parent_path(), std::filesystem::temp_directory_path());
  RemoveReportRunFolders();
  EXPECT_FALSE(std::filesystem::exists(a.parent_path()));
}

// Two other programs: one killed after a report run, one still running its
// own. The first report run of this program removes what the killed one
// left and nothing of the running one's, nor a user's folder of that name.
TEST(ReportOutput, TheFirstRunRemovesTheReportFolderOfAKilledProgramOnly) {
  TempDir temporary;
  // On POSIX systems temp_directory_path reads TMPDIR, so this program and the two forked ones all
  // work in the test's own folder.
  const zelkor::test::EnvironmentVariable moved("TMPDIR", temporary.path().string());
  // Drops whatever earlier tests of this process made, so that the run further down counts as this
  // program's first.
  RemoveReportRunFolders();
  // Looks like a report folder by its name but has no claim file beside it, which is why it has to
  // survive.
  WriteText(temporary / "zelkor-reports.~abc123/notes.txt", "the user's");
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(temporary.path()))
      names.insert(e.path().filename().string());
    return names;
  };
  // SIGKILL ends the child without destructors or exit handlers, so its folder and claim stay
  // behind as after a real kill.
  const pid_t killed = ::fork();
  if (killed == 0) {
    WriteText(NewReportRunFolder() / "TempData.xml", "a killed program's");
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::set<std::string> leftBehind = entries();
  ASSERT_EQ(leftBehind.size(), 3u) << "the user's folder, the killed program's and its claim";

  // The child writes a byte to ready once its folder exists. The go pipe carries no data: the
  // parent closes its writing end, and the child's read then returns 0. For that the child must
  // first close its own copy of go[1], or the read would wait for ever.
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    ::close(go[1]);
    WriteText(NewReportRunFolder() / "TempData.xml", "a running program's");
    char c = 0;
    const bool told = ::write(ready[1], "r", 1) == 1 && ::read(go[0], &c, 1) == 0;
    // Reached only after the parent has closed go, so the folder is there, and in use, during the
    // whole of the parent's first run.
    RemoveReportRunFolders();
    ::_exit(told ? 0 : 1);
  }
  ::close(go[0]);
  char c = 0;
  // Waits for the child's byte; listing the folder earlier could miss the running program's
  // entries.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const std::set<std::string> othersRunning = entries();

  const std::filesystem::path mine = NewReportRunFolder();
  // The running child made a first run of its own and may already have cleared the killed
  // program's entries. Erasing them by name gives the right set either way.
  std::set<std::string> expected = othersRunning;
  for (const std::string& name : leftBehind)
    if (name != "zelkor-reports.~abc123") expected.erase(name);
  // A program has two entries side by side: its folder and a claim, a hidden name ending in
  // .working. For a folder f the claim is .f.working.
  expected.insert({mine.parent_path().filename().string(), "." + mine.parent_path().filename().string() + ".working"});
  EXPECT_EQ(entries(), expected);

  ::close(go[1]);
  ::waitpid(running, &status, 0);
  // Exit code 0 means that the child sent its byte and saw the pipe close, so it really was
  // running throughout.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int end : {ready[0], ready[1]}) ::close(end);
  RemoveReportRunFolders();
  EXPECT_EQ(entries(), std::set<std::string>{"zelkor-reports.~abc123"});
  EXPECT_EQ(ReadText(temporary / "zelkor-reports.~abc123/notes.txt"), "the user's");
}

TEST(ReportOutput, DeleteMatchingFilesRemovesEveryMatchAndGoesPastOneItCannotDelete) {
  TempDir dir;
  for (const char* name : {"TempData.xml", "TEMPQDF.XML", "TempWall3.Xml", "TempData.txt", "QRDTemplate.xml", "MyTemp.xml"})
    WriteText(dir / name, "x");
  // A folder that is not empty cannot be deleted like a file, although its name matches.
  std::filesystem::create_directories(dir / "TempBusy.xml" / "inside");  // cannot be removed as a file
  // The pattern is trimmed and letter case is ignored in both name and extension, so TempData.xml,
  // TEMPQDF.XML and TempWall3.Xml make 3. TempBusy.xml is not counted, and MyTemp.xml stays
  // because the pattern applies from the start of the name.
  EXPECT_EQ(DeleteMatchingFiles(dir.path(), " Temp* ", "XML"), 3);
  for (const char* kept : {"TempData.txt", "QRDTemplate.xml", "MyTemp.xml", "TempBusy.xml"})
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
  EXPECT_FALSE(std::filesystem::exists(dir / "TempData.xml"));
  // A folder that does not exist gives 0, not an exception.
  EXPECT_EQ(DeleteMatchingFiles(dir / "missing", "Temp*", "XML"), 0);
}

TEST_F(ReportRun, UpdateUnitsWritesTheUnitSystemIntoEveryUnitOption) {
  const auto file = ReportOptionsFile();
  struct Case {
    const char* what;
    std::string before;
    bool fails;
  };
  // The first case has one unit option with a value in lower case and one with an empty value;
  // both must be written, and the paper option between them must stay as it is.
  const std::vector<Case> cases = {
      {"two unit options and another", "<Options><Option><Name>cmbUnitOfMeasure</Name><Value>english</Value></Option>"
                                       "<Option><Name>cmbPaper</Name><Value>Letter</Value></Option>"
                                       "<Option><Name>cmbUnitOfMeasure</Name><Value/></Option></Options>", false},
      {"no unit option", "<Options><Option><Name>cmbPaper</Name><Value>Letter</Value></Option></Options>", false},
      {"unit option without a value", "<Options><Option><Name>cmbUnitOfMeasure</Name></Option></Options>", true},
  };
  // Mixed case on purpose: the file must get METRIC in capitals.
  gstrUnits = "Metric";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    WriteText(file, c.before);
    UpdateUnits();
    EXPECT_EQ(messages.shown.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      // After a failure the file is the same to the last character, so nothing is saved halfway.
      EXPECT_EQ(ReadText(file), c.before);
      continue;
    }
    xml::DOMDocument after;
    ASSERT_TRUE(after.load(file));
    // The value is read as the node right after Name, which holds for the files written above.
    for (xml::Node name : after.selectNodes("//Option/Name"))
      EXPECT_EQ(name.nextSibling().text(), name.text() == "cmbUnitOfMeasure" ? "METRIC" : "Letter");
    // With no unit option in the file nothing is added, so that case is excused from reading as
    // metric.
    EXPECT_TRUE(Vrbex11::MetricOption(file) || c.before.find("cmbUnitOfMeasure") == std::string::npos);
  }
  // The first run of an installation makes the options file.
  std::filesystem::remove_all(suite / "Tolvar11");
  messages.shown.clear();
  // The units are still metric, so the new options file must say so from the start, without a
  // message.
  UpdateUnits();
  EXPECT_EQ(messages.shown.size(), 0u);
  EXPECT_TRUE(Vrbex11::MetricOption(file));
}

}  // namespace

namespace {

// A project whose air system serves spaces with links to elements gone from
// the project, checked as the design report run checks it; the check's
// findings make the report.
class CheckedProjectReport : public scmtest::InputCheck, protected ProgramReports {};

TEST_F(CheckedProjectReport, BrokenLinksOfAProjectGiveOneReportRowEach) {
  // Both spaces link to the same window. It has to exist while they are built and is deleted only
  // afterwards, which leaves one broken link in each and therefore two errors.
  const int16_t window = AddWindow(4, 3);
  const int16_t office = AddSpace("Office 101", [&](VTMSpaceObj10::CSpace& s) { WallWithWindow(s, 2, window); });
  const int16_t lab = AddSpace("Lab 102", [&](VTMSpaceObj10::CSpace& s) { WallWithWindow(s, 3, window); });
  const int16_t system = AddAirSystem("AHU-1", {office, lab});
  DeleteWindow(window);
  ASSERT_EQ(Check({system}), QRD41SCM::SC_SYSERROR);
  ASSERT_EQ(errors.size(), 2u);

  // The report reads the global list, so the findings of the check are handed over as they are.
  gaInputErrors = errors;
  TempDir out;
  basErrReport::GenerateErrorReport("Save", out.path().string(), "errors.rtf");
  EXPECT_TRUE(messages.shown.empty());
  const auto& rows = gobjReportBuilder->LastBatch().Reports.at(0).Blocks.back().Grid.Rows;
  ASSERT_EQ(rows.size(), errors.size());
  const std::string text = UnrtfText(out / "errors.rtf");
  for (size_t i = 0; i < errors.size(); ++i) {
    // The columns follow this order: type, name, number as text, description. Each cell is then
    // looked for in the saved file too, so the grid and the written report are both checked.
    EXPECT_EQ(rows[i], (std::vector<std::string>{errors[i].Type, errors[i].Name, std::to_string(errors[i].Errno),
                                                 errors[i].Description}));
    for (const std::string& cell : rows[i]) EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
  }
}

}  // namespace
