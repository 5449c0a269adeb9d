// The configuration repair utility's rules: its command line, the search of
// a suite folder made by the test, the rebuild of the suite configuration
// database, which is never lost, and the default database the build lays out.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <sstream>

#include "SuiteFixture.h"
#include "support/TextFile.h"
#include "vb/Error.h"
#include "vb/StepHook.h"

namespace Pravix::test {
namespace {

// The folder option is what makes a run unattended. "/d:" in lower case is passed over even with a
// folder that exists, and "/PDSG:QRD41" without a folder leaves the code empty too. In the last
// case the code comes before the folder and is still kept, at its full eight characters, so the
// order of the options does not matter.
TEST(RepairCommandLine, OptionsChooseTheUnattendedRunItsFolderAndOneProgram) {
  zelkor::test::TempDir folder;
  const std::string drive = "/D:" + folder.path().string();
  struct Case {
    std::vector<std::string> arguments;
    bool unattended;
    std::string code;
  };
  for (const Case& c :
       {Case{{}, false, ""}, Case{{"/d:" + folder.path().string()}, false, ""}, Case{{"/PDSG:QRD41"}, false, ""},
        Case{{drive}, true, ""}, Case{{"/PDSG:QRD41xyz", drive}, true, "QRD41xyz"}}) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.root.has_value(), c.unattended) << testing::PrintToString(c.arguments);
    EXPECT_EQ(line.programCode, c.code);
  }
  struct Bad {
    std::vector<std::string> arguments;
    int32_t number;
    std::string description;
  };
  // The first two folders are refused because one is empty and the other does not exist. The third
  // case gives a good folder, so that its error can come from the two-letter code alone. The
  // second description stops before the path, since the temporary folder's name differs from run
  // to run.
  for (const Bad& b : {Bad{{"/D:"}, kInvalidDrive, "Invalid drive folder \"\""},
                       Bad{{"/D:" + (folder / "none").string()}, kInvalidDrive, "Invalid drive folder"},
                       Bad{{drive, "/PDSG:AB"}, kInvalidCode, "Invalid PDSG \"AB\""}}) {
    try {
      ParseCommandLine(b.arguments);
      // Reached when the parser throws nothing; without it an accepted bad command line would pass
      // the test unnoticed.
      ADD_FAILURE() << testing::PrintToString(b.arguments) << " was accepted";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), b.number);
      EXPECT_NE(std::string(e.what()).find(b.description), std::string::npos) << e.what();
    }
  }
}

// SuiteFixture is constructed before the member utility, so the program folder already holds its
// default database and messages exists when the utility receives them. The utility works with this
// same messages object, which lets a test set answerYes or clear shown at a later point.
class RepairUtilityTest : public SuiteFixture, public ::testing::Test {
 protected:
  // The two arguments together name the folder that Suite() returns, so the utility searches where
  // Install() puts its files.
  RepairUtilityTest() { utility.SetRoot(drive.path(), "R48-II"); }
  RepairUtility utility{program.path(), messages};
};

// The default database lists five programs. ABC10 has a folder without a program and KVL10 gives
// way to KVL21, which leaves three; the shared entries, XXXYY, are counted as the fourth although
// they have no row in Installed. KVL21 is expected second, in the place of KVL10's row and ahead
// of TRC10.
TEST_F(RepairUtilityTest, FindsTheInstalledProgramsAndTheHighestCommonLibrary) {
  // Both forms of a program file count as installed: QRD41 has the Linux name without an
  // extension, TRC10 the Windows one. The libraries' files lie in the common Solvane folder
  // instead, while their own code folders stay empty.
  Install("QRD41", "QRD41");
  InstallLibrary("KVL10", "Drelcon32.dll");
  Install("TRC10", "TRC10.exe");
  InstallLibrary("KVL21", "KVL21.dll");
  fs::create_directories(Suite() / "ABC10" / "code");  // its folder, but not its program
  EXPECT_EQ(utility.FindInstalledPrograms(""), 4);
  ASSERT_EQ(utility.Found().size(), 4u);
  const std::vector<std::string> codes = {utility.Found()[0].code, utility.Found()[1].code, utility.Found()[2].code,
                                          utility.Found()[3].code};
  EXPECT_EQ(codes, (std::vector<std::string>{"QRD41", "KVL21", "TRC10", "XXXYY"}));
  EXPECT_EQ(utility.Found()[1].version, "2.1x");
  EXPECT_TRUE(utility.RepairEnabled());
  const std::string list = utility.ListText();
  // Names are padded to a column of 50 characters after the two leading blanks: "Zelkor" has 6 and
  // takes 44 blanks, "Trace" has 5 and takes 45.
  EXPECT_NE(list.find("  Zelkor" + std::string(44, ' ') + "v. 4.1x"), std::string::npos) << list;
  EXPECT_NE(list.find("  Trace" + std::string(45, ' ') + "v. 10.0x"), std::string::npos) << list;
  EXPECT_EQ(list.find("Absent"), std::string::npos);

  // A given code limits the search to that one program: the newer KVL21 does not displace it, and
  // the shared entries are not added to the count.
  EXPECT_EQ(utility.FindInstalledPrograms("KVL10"), 1);  // the older library alone
  EXPECT_EQ(utility.Found()[0].version, "1.0x");
  EXPECT_EQ(utility.FindInstalledPrograms("qrd41"), 0);  // a code is taken as typed

  utility.SetRoot(drive / "elsewhere", "R48-II");
  // The shared entries are found even where no suite lies, so a count of 1 does not mean there is
  // something to repair; that is why the list and RepairEnabled() are checked as well.
  EXPECT_EQ(utility.FindInstalledPrograms(""), 1);  // the shared entries only
  EXPECT_EQ(utility.ListText(), "No Kestra/R48 programs were found on this drive!");
  EXPECT_FALSE(utility.RepairEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

// The stale configuration has QRD41 twice in Installed, with five old data files, and the rows of
// ZZZ99, which the default database does not know. The repair replaces the rows of the programs it
// found and has to leave those of ZZZ99 alone.
TEST_F(RepairUtilityTest, RepairRebuildsExactlyTheFoundProgramsRows) {
  Install("QRD41", "QRD41");
  MakeStaleConfig();
  utility.FindInstalledPrograms("");
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Repair Complete.");
  // Sorting by rowid within a program keeps the order in which its rows were written, so the
  // comparison also covers that order. "Null" is how Table() writes a missing value.
  const auto rebuilt = [&] {
    return std::vector<Rows>{
        Table(Config(), "SELECT * FROM Installed ORDER BY sPDSG, rowid"),
        Table(Config(), "SELECT * FROM ProgSpecification ORDER BY sPDSG, rowid"),
        Table(Config(), "SELECT sPDSG, sFileName, sSourceFileName FROM DataSpecification ORDER BY sPDSG, rowid")};
  };
  const std::vector<Rows> once = rebuilt();
  // The two rows with version 4.0 have become one with 4.1. XXXYY appears in the other two tables
  // but not here, because the defaults hold no Installed row for it.
  EXPECT_EQ(once[0], (Rows{{"QRD41", "Zelkor", "4.1", "1"}, {"ZZZ99", "Other", "9.9", "0"}}));
  EXPECT_EQ(once[1], (Rows{{"QRD41", "QRD41"}, {"QRD41", "Resource.mdb"}, {"XXXYY", "Pravix"}, {"ZZZ99", "ZZZ99"}}));
  EXPECT_EQ(once[2], (Rows{{"QRD41", "QRD41INX.MDB", "BlankProject/QRD41INX.MDB"},
                           {"QRD41", "QRD41WAL.DAT", "BlankProject/QRD41WAL.DAT"},
                           {"QRD41", "QRD41SPC.DAT", "Null"},
                           {"XXXYY", "PROJECT.KJP", "Null"},
                           {"ZZZ99", "ZZZ.DAT", "Null"}}));
  // A second repair must replace the rows it wrote the first time and not add to them, or QRD41
  // would be listed twice.
  utility.RepairConfiguration();
  EXPECT_EQ(rebuilt(), once);
}

// The three tables have to change together or not at all. Installed is intact and could be
// rewritten, so finding its old rows after an error in DataSpecification shows that no half of the
// repair was kept.
TEST_F(RepairUtilityTest, AFailureMidRebuildLeavesTheConfigurationAsItWas) {
  Install("QRD41", "QRD41");
  MakeStaleConfig();
  {
    // A data file table that lacks a column: its rows cannot be written.
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(Config());
    db.Execute("ALTER TABLE DataSpecification DROP COLUMN sSourceFileName");
    db.Close();
  }
  const Rows installed = Table(Config(), "SELECT * FROM Installed");
  utility.FindInstalledPrograms("");
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // text begins with "Error ".
  EXPECT_EQ(messages.shown[0].text.rfind("Error ", 0), 0u) << messages.shown[0].text;
  EXPECT_NE(messages.shown[0].text.find("repairing Kestra/R48 database"), std::string::npos);
  EXPECT_EQ(Table(Config(), "SELECT * FROM Installed"), installed);
  // Five is the number of stale rows; the defaults have three for QRD41, so a completed
  // replacement would give 3 and a deletion without new rows 0.
  EXPECT_EQ(Table(Config(), "SELECT COUNT(*) FROM DataSpecification WHERE sPDSG = 'QRD41'"), Rows{{"5"}});
}

// Starts each test with a configuration file that is no database and with the search already done.
// The search takes its programs from the default database and the suite folders, so the damaged
// file does not hinder it, and the tests can go straight to RepairConfiguration().
class DamagedConfiguration : public RepairUtilityTest {
 protected:
  DamagedConfiguration() {
    Install("QRD41", "QRD41");
    std::ofstream(Config(), std::ios::binary) << garbage;
    utility.FindInstalledPrograms("");
  }
  // Reads the bytes unchanged, for comparison with garbage. A file that does not exist gives an
  // empty string, which cannot equal garbage, so the comparison also shows that the file is there.
  std::string Contents(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Initialised before the constructor's body runs, although it is declared below it, so the body
  // can write it to the file.
  const std::string garbage = std::string(4096, '\x5a') + "not a database";
};

// Two messages are expected because the scripted AskYesNo() records its question in shown too:
// first the question whether to rebuild, then the result.
TEST_F(DamagedConfiguration, IsSetAsideAndRebuiltFromTheDefaultsWhenTheUserAgrees) {
  messages.answerYes = true;
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[0].text.find("Repair unsuccessful."), std::string::npos);
  EXPECT_EQ(messages.shown[1].text, "Repair Complete.");
  EXPECT_EQ(Contents(Config().string() + ".damaged"), garbage);
  // The rebuilt file takes from the defaults just the programs that were found. TRC10 and the
  // libraries are in the default database but not in this suite, so they must not appear.
  EXPECT_EQ(Table(Config(), "SELECT sPDSG FROM Installed"), Rows{{"QRD41"}});
  EXPECT_EQ(Table(Config(), "SELECT DISTINCT sPDSG FROM DataSpecification ORDER BY sPDSG"),
            (Rows{{"QRD41"}, {"XXXYY"}}));
  // The new database is prepared under this name and then takes the configuration's place, so
  // nothing may be left under it.
  EXPECT_FALSE(fs::exists(Config().string() + ".rebuilt"));
}

// A run killed at the moment between keeping the damaged file and putting
// the rebuilt one in its place still leaves a configuration; the next run
// completes and keeps the earlier damaged copy beside its own.
TEST_F(DamagedConfiguration, AKilledRebuildLeavesAConfigurationAndTheNextRunKeepsEveryDamagedCopy) {
  // Set before the fork, so that parent and child both agree to the rebuild.
  messages.answerYes = true;
  const pid_t child = ::fork();
  if (child == 0) {
    // The hook is set in the child's own memory and does not affect the parent's repair below.
    // SIGKILL cannot be caught, so no destructor or error handling gets the chance to tidy up.
    vb::SetStepHook([](std::string_view step) {
      if (step == "damaged configuration kept") ::raise(SIGKILL);
    });
    // If the step does not come, the repair returns and _exit ends the child here; otherwise it
    // would run on through the parent's checks.
    utility.RepairConfiguration();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A step that was renamed or dropped lets the child end normally, and this check then fails
  // instead of the test passing without a kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped at its step";
  // At that step the damaged file exists under both names: it was copied aside and not moved, so
  // there is no moment without a configuration.
  EXPECT_EQ(Contents(Config()), garbage);
  EXPECT_EQ(Contents(Config().string() + ".damaged"), garbage);

  // SQLite takes a file of this name for the rollback journal of the database beside it, so a
  // leftover has to be gone before a new database is made under the ".rebuilt" name.
  std::ofstream(Config().string() + ".rebuilt-journal") << "a journal of an earlier rebuilt copy";
  utility.RepairConfiguration();
  // The question and the result of this run. What the killed child recorded stayed in its own copy
  // of messages.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "Repair Complete.");
  EXPECT_EQ(Table(Config(), "SELECT sPDSG FROM Installed"), Rows{{"QRD41"}});
  EXPECT_EQ(Contents(Config().string() + ".damaged"), garbage);
  // The name ".damaged" is taken by the killed run, so this run's copy gets the number 2. The
  // absence of ".damaged.3" below shows that one run makes one copy.
  EXPECT_EQ(Contents(Config().string() + ".damaged.2"), garbage);
  for (const char* left : {".rebuilt", ".rebuilt-journal", ".rebuilt-wal", ".damaged.3"})
    EXPECT_FALSE(fs::exists(Config().string() + left)) << left;
}

// The first repair is asked and declined, because answerYes is false unless a test sets it. The
// second is unattended, so it reports the error in place of the question; shown is cleared in
// between so that its one message can be counted alone.
TEST_F(DamagedConfiguration, StaysAsItWasWhenTheUserDeclinesOrNoOneIsThere) {
  utility.RepairConfiguration();
  EXPECT_EQ(Contents(Config()), garbage);
  utility.SetUnattended(true);
  messages.shown.clear();
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "R48Pravix Database Error");
  EXPECT_EQ(Contents(Config()), garbage);
  // Neither run may set a copy aside: that is done only once the rebuild has been agreed to.
  EXPECT_FALSE(fs::exists(Config().string() + ".damaged"));
}

// The search ran in the constructor, while the default database was still there, so the failure
// falls in the rebuild itself, after the user has agreed.
TEST_F(DamagedConfiguration, AFailedRebuildLeavesTheDamagedFileInPlace) {
  messages.answerYes = true;
  fs::remove(program / "R48deflt.mdb");  // nothing to rebuild from
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[1].text.find("repairing Kestra/R48 database"), std::string::npos);
  EXPECT_EQ(Contents(Config()), garbage);
  EXPECT_FALSE(fs::exists(Config().string() + ".rebuilt"));
}

// The fixture makes the suite folder but no configuration. An open that created the missing file
// would leave an empty database that looks like a real one to the next run.
TEST_F(RepairUtilityTest, AMissingConfigurationIsNamedAndNotCreated) {
  Install("QRD41", "QRD41");
  utility.FindInstalledPrograms("");
  utility.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "R48Pravix Component Missing");
  EXPECT_FALSE(fs::exists(Config()));
}

// One row has its target name climb out of the folder, the other has a harmless target but an
// absolute path as its template, so both columns are put to the test.
TEST_F(RepairUtilityTest, ADataFileRowLeavingItsFolderIsRefused) {
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(program / "R48deflt.mdb");
    db.Execute(
        "INSERT INTO DataSpecification VALUES ('QRD41', '../../outside', 1, 1, 1, 1, 1, NULL),"
        " ('QRD41', 'X.DAT', 1, 1, 1, 1, 1, '/etc/passwd')");
    db.Close();
  }
  // Made after the two rows were added, so it sees them at whatever point it reads the default
  // database.
  RepairUtility fresh(program.path(), messages);
  fresh.SetRoot(drive.path(), "R48-II");
  Install("QRD41", "QRD41");
  MakeStaleConfig();
  fresh.FindInstalledPrograms("QRD41");
  fresh.RepairConfiguration();
  ASSERT_EQ(messages.shown.size(), 2u);
  // Both refused rows are named in the first message, so the check does not stop at the first bad
  // one.
  EXPECT_NE(messages.shown[0].text.find("\"../../outside\" leaves the suite folder"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("\"/etc/passwd\""), std::string::npos);
  // Five default rows for QRD41 less the two refused leave three; the five stale ones have been
  // replaced.
  EXPECT_EQ(Table(Config(), "SELECT COUNT(*) FROM DataSpecification WHERE sPDSG = 'QRD41'"), Rows{{"3"}});
}

// The unattended run, with and without one program: the shared entries are
// rebuilt only for all programs, and nothing is shown when all goes well.
TEST_F(RepairUtilityTest, TheUnattendedRunRepairsWhatItFinds) {
  Install("QRD41", "QRD41");
  MakeStaleConfig();
  // Takes the arguments by value, since it adds the folder option to them. The callback stands for
  // the window: a run that opened it would fail the test and also return 1.
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.push_back("/D:" + drive.path().string());
    return RunRepairUtility(arguments, program.path(), drive / "R48-II", messages, [](RepairUtility&) {
      ADD_FAILURE() << "no window in an unattended run";
      return 1;
    });
  };
  EXPECT_EQ(run({"/PDSG:QRD41"}), 0);
  EXPECT_EQ(Table(Config(), "SELECT COUNT(*) FROM Installed WHERE sPDSG = 'QRD41'"), Rows{{"1"}});
  // MakeStaleConfig() writes no XXXYY row, so 0 means the one-program run added none, and the 1
  // below comes from the run for all programs.
  EXPECT_EQ(Table(Config(), "SELECT COUNT(*) FROM DataSpecification WHERE sPDSG = 'XXXYY'"), Rows{{"0"}});
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(Table(Config(), "SELECT COUNT(*) FROM DataSpecification WHERE sPDSG = 'XXXYY'"), Rows{{"1"}});
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;

  // The code is too short, so ParseCommandLine() throws; the run turns the error into a message
  // and an exit code and does not let it out.
  EXPECT_EQ(run({"/PDSG:AB"}), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Fatal Error 32001 loading data: Invalid PDSG \"AB\"");
}

// Every way an unattended run can fail says why and ends with exit code 1:
// a default database with a blank or a short code, a configuration that is
// damaged or missing.
TEST_F(RepairUtilityTest, AnUnattendedRunThatFailsSaysWhyAndExitsNonZero) {
  Install("QRD41", "QRD41");
  struct Case {
    std::string defaultsChange;
    bool damaged, missing;
    std::string said;
  };
  // Rows are numbered from 1 in table order: QRD41 is row 1 and KVL10 row 2. The message names a
  // row by the code it holds after the change, hence "row 2 (KVL)".
  const Case cases[] = {
      {"UPDATE Installed SET sName = NULL WHERE sPDSG = 'QRD41'", false, false, "row 1 (QRD41), column sName: no value"},
      {"UPDATE Installed SET fVersion = NULL WHERE sPDSG = 'QRD41'", false, false,
       "row 1 (QRD41), column fVersion: no value"},
      {"UPDATE Installed SET sPDSG = 'KVL' WHERE sPDSG = 'KVL10'", false, false,
       "row 2 (KVL), column sPDSG: \"KVL\" is shorter than five characters"},
      {"", true, false, "Your R48pravcfg database appears to be corrupt."},
      {"", false, true, "No R48pravcfg database found"},
  };
  for (const Case& c : cases) {
    zelkor::test::TempDir caseProgram;
    // A new program folder for each case keeps one change to the defaults from reaching the next
    // case.
    MakeChangedDefaults(caseProgram.path(), c.defaultsChange);
    fs::remove(Config());
    // After the removal above, a damaged case writes bytes that are no database, a missing case
    // writes nothing, and the cases with changed defaults get a readable configuration, so that
    // the defaults are their one cause of failure.
    if (c.damaged) std::ofstream(Config()) << std::string(4096, 'x');
    if (!c.missing && !c.damaged) MakeStaleConfig();
    messages.shown.clear();
    // The window callback returns 0, so a run that wrongly opened a window would not reach the
    // exit code 1 expected below.
    const int code = RunRepairUtility({"/D:" + drive.path().string()}, caseProgram.path(), drive / "R48-II", messages,
                                      [](RepairUtility&) { return 0; });
    EXPECT_EQ(code, 1) << c.said;
    ASSERT_EQ(messages.shown.size(), 1u) << c.said;
    EXPECT_NE(messages.shown[0].text.find(c.said), std::string::npos) << messages.shown[0].text;
  }
}

// An unattended run that finds none of the suite's programs repairs none of
// them: it says why (what each program lacks, a code the default database
// holds only in another letter case, a folder that holds no suite) and exits 1.
TEST_F(RepairUtilityTest, AnUnattendedRunThatFindsNoProgramSaysWhyAndExitsNonZero) {
  zelkor::test::TempDir noSuite;
  std::ofstream(noSuite / "notes.txt") << "not a suite";
  struct Case {
    std::vector<std::string> arguments;
    std::string install, defaultsChange;
    std::vector<std::string> said;
  };
  const std::string suite = Suite().string();
  const std::string here = "/D:" + drive.path().string();
  // ABC10 is in the defaults but has no folder here. "qrd41" and "QRD41XYZ" are not in the
  // defaults as typed, though the first is there in capitals. In the fifth case the defaults hold
  // the code in small letters, and the folder QRD41 does not match it, since file names on Linux
  // differ by case.
  const Case cases[] = {
      {{here, "/PDSG:ABC10"}, "QRD41", "", {"not installed in " + suite, "Absent (ABC10): no folder " + suite}},
      {{here, "/PDSG:qrd41"}, "QRD41", "", {"\"qrd41\" is not in table Installed", "holds \"QRD41\""}},
      {{here, "/PDSG:QRD41XYZ"}, "QRD41", "", {"the program code \"QRD41XYZ\" is not in table Installed"}},
      {{here}, "", "", {"No program of the suite is installed in " + suite, "Zelkor (QRD41): no file QRD41, "}},
      {{here},
       "QRD41",
       "UPDATE Installed SET sPDSG = 'qrd41' WHERE sPDSG = 'QRD41'",
       {"Zelkor (qrd41): no folder " + suite + "/qrd41/code"}},
      {{"/D:" + noSuite.path().string()},
       "",
       "",
       {"No suite configuration was found in " + noSuite.path().string() + ": it holds no suite folder \"" +
        (noSuite / "R48-II").string() + "\" (a suite folder is named as the one this utility is installed in, "
        "\"R48-II\")."}},
      {{"/D:" + noSuite.path().string(), "/PDSG:QRD41"}, "", "", {"No suite configuration was found in "}},
  };
  for (const Case& c : cases) {
    const std::string name = testing::PrintToString(c.arguments) + " " + c.defaultsChange;
    zelkor::test::TempDir caseProgram;
    MakeChangedDefaults(caseProgram.path(), c.defaultsChange);
    // Clears what the last case installed. The configuration lies in this folder as well, so it
    // has to be made again afterwards, once the folder exists.
    fs::remove_all(Suite());
    fs::create_directories(Suite() / "QRD41" / "code");  // a code folder without its program
    if (!c.install.empty()) Install(c.install, c.install);
    MakeStaleConfig();
    const Rows before = Table(Config(), "SELECT * FROM Installed");
    messages.shown.clear();
    const int code =
        RunRepairUtility(c.arguments, caseProgram.path(), drive / "R48-II", messages, [](RepairUtility&) { return 0; });
    EXPECT_EQ(code, 1) << name;
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    for (const std::string& said : c.said)
      EXPECT_NE(messages.shown[0].text.find(said), std::string::npos) << said << "\n" << messages.shown[0].text;
    EXPECT_EQ(Table(Config(), "SELECT * FROM Installed"), before) << name;
  }
}

// A row of the default database the search cannot read (a common library
// code whose version digits are letters, a version that is text) is named
// with its table, row and column, and the other programs are searched for
// and repaired all the same; the run then exits 1.
TEST_F(RepairUtilityTest, ARowTheSearchCannotReadIsNamedAndTheOthersAreRepaired) {
  // The programs of the two unreadable rows are put in the suite too, so their rows, and not
  // missing files, are the reason they are left out.
  Install("QRD41", "QRD41");
  InstallLibrary("KVLab", "KVLab.dll");
  Install("TRC10", "TRC10.exe");
  MakeStaleConfig();
  zelkor::test::TempDir caseProgram;
  // The last two characters of a library code are its version, as 21 in KVL21 stands for 2.1, so
  // "ab" gives no number. KVL21 is the fourth row of the defaults and TRC10 the third, which gives
  // the row numbers in the message.
  MakeChangedDefaults(caseProgram.path(),
                      "UPDATE Installed SET sPDSG = 'KVLab' WHERE sPDSG = 'KVL21';"
                      "UPDATE Installed SET fVersion = '10.0x' WHERE sPDSG = 'TRC10'");
  const int code = RunRepairUtility({"/D:" + drive.path().string()}, caseProgram.path(), drive / "R48-II", messages,
                                    [](RepairUtility&) { return 0; });
  EXPECT_EQ(code, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  for (const std::string said :
       {"Rows of table Installed of R48deflt.mdb cannot be read; their programs were left out of the search:",
        "row 3 (TRC10), column fVersion: \"10.0x\" is not a number",
        "row 4 (KVLab), column sPDSG: the version digits \"ab\" of \"KVLab\" are not a number"})
    EXPECT_NE(messages.shown[0].text.find(said), std::string::npos) << said << "\n" << messages.shown[0].text;
  // One row with 4.1 in place of the two stale ones with 4.0: the repair was carried out although
  // the exit code is 1.
  EXPECT_EQ(Table(Config(), "SELECT sName, fVersion FROM Installed WHERE sPDSG = 'QRD41'"), (Rows{{"Zelkor", "4.1"}}));
}

// An unattended run on a folder whose path the system cannot take (a name or
// a whole path too long) says so on its stream and exits 1, its
// configuration untouched.
TEST_F(RepairUtilityTest, AnUnattendedRunOnAPathTooLongSaysSoAndExitsNonZero) {
  Install("QRD41", "QRD41");
  MakeStaleConfig();
  const Rows before = Table(Config(), "SELECT * FROM Installed");
  std::string deep = drive.path().string();
  while (deep.size() <= PATH_MAX) deep += "/sub";
  // The first folder breaks the limit for one name, with NAME_MAX + 1 characters in a path that is
  // itself short enough. The second has short names but grows by four characters at a time until
  // the whole is longer than PATH_MAX.
  for (const std::string& folder : {(drive / std::string(NAME_MAX + 1, 'n')).string(), deep}) {
    std::ostringstream stream;
    // The stream messages are used here in place of the scripted ones, so the comparison covers
    // the exact line a caller sees, with its prefix and line end.
    StreamRepairMessages said(stream);
    EXPECT_EQ(
        RunRepairUtility({"/D:" + folder}, program.path(), drive / "R48-II", said, [](RepairUtility&) { return 0; }),
        1);
    EXPECT_EQ(stream.str(), "Pravix: Fatal Error 32000 loading data: Invalid drive folder \"" + folder +
                                "\": the path is longer than the system allows.\n");
  }
  EXPECT_EQ(Table(Config(), "SELECT * FROM Installed"), before);
}

// The utility as installed, run unattended on a suite without a
// configuration: the message on the error stream, and a non-zero exit code.
// The suite folder is named as the one the utility is installed in.
TEST(RepairUtilityProgram, SaysOnTheErrorStreamWhyAnUnattendedRunFailed) {
  zelkor::test::TempDir drive;
  // The suite folder is the parent of the program folder: for a program folder /a/b/c the name
  // taken is "b". Without this folder the run would fail earlier, for want of a suite, and with
  // another message.
  fs::create_directories(drive / fs::path(ZELKOR_PROG_DIR).parent_path().filename());
  const fs::path said = drive / "said.txt";
  // The quotes keep paths with blanks whole. Standard output is thrown away, so the text found in
  // the file can have come only from the error stream.
  const std::string command = std::string("'") + (fs::path(ZELKOR_PROG_DIR) / "Pravix").string() +
                              "' '/D:" + drive.path().string() + "' 2>'" + said.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  // system() returns a wait status and not the exit code, and WEXITSTATUS has a meaning only after
  // a normal exit. A shell that cannot find the program ends with 127, which the next check tells
  // apart from 1.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(zelkor::test::ReadText(said).find("No R48pravcfg database found on drive"), std::string::npos);
}

TEST_F(RepairUtilityTest, TheCaptionCarriesTheVersionAndTheDefaultDatabasesDate) {
  const std::string caption = utility.Caption();
  EXPECT_EQ(caption.rfind("R48PRAVCFG Database Repair Utility (v1.0.7 - ", 0), 0u) << caption;
  // The default database is made during the test, so its date changes from day to day. Comparing
  // lengths checks for eight characters of date and the closing bracket without fixing the day.
  EXPECT_EQ(caption.size(), std::string("R48PRAVCFG Database Repair Utility (v1.0.7 - 05/12/03)").size());
}

// The default database the build lays out beside the utility: this
// program's rows and the shared ones, every template in the program folder.
TEST(SuiteDefaults, HoldThisProgramAndTheSharedEntriesWithTemplatesThatExist) {
  const fs::path programFolder = ZELKOR_PROG_DIR;
  // Opened read-only because this is the database the build laid out, not a copy made for the
  // test.
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(programFolder / "R48deflt.mdb", false, true);
  {
    dao::Recordset installed = db.OpenRecordset("SELECT sPDSG, fVersion FROM Installed");
    ASSERT_FALSE(installed.Eof());
    EXPECT_EQ(installed.Fields("sPDSG").AsString(), "QRD41");
    EXPECT_DOUBLE_EQ(installed.Fields("fVersion").AsDouble(), 4.1);
    int templates = 0;
    for (dao::Recordset files = db.OpenRecordset("SELECT sPDSG, sFileName, sSourceFileName FROM DataSpecification");
         !files.Eof(); files.MoveNext()) {
      EXPECT_TRUE(SuiteConfig::StaysInside(files.Fields("sFileName").AsString()));
      // A data file without a template has Null here and is not counted.
      if (files.Fields("sSourceFileName").IsNull()) continue;
      ++templates;
      EXPECT_TRUE(fs::is_regular_file(programFolder / files.Fields("sSourceFileName").AsString()))
          << files.Fields("sSourceFileName").AsString();
    }
    // The count also keeps the loop from passing on an empty table, where it would check nothing.
    EXPECT_EQ(templates, 12);
    EXPECT_FALSE(db.OpenRecordset("SELECT * FROM DataSpecification WHERE sPDSG = 'XXXYY'").Eof());
  }
  db.Close();
}

// Two dots count as a way out only when they are a whole part of the path, so "a..b" is accepted.
// "BlankProject/../../x" goes down one folder and up two, ending above its start; the empty name
// and "folder/" name no file.
TEST(SuiteFileNames, StayInsideTheirFolderOrAreRefused) {
  for (const char* inside : {"QRD41INX.MDB", "BlankProject/QRD41INX.MDB", "a..b"})
    EXPECT_TRUE(SuiteConfig::StaysInside(inside)) << inside;
  for (const char* outside : {"", "/etc/passwd", "../QRD41INX.MDB", "BlankProject/../../x", "folder/"})
    EXPECT_FALSE(SuiteConfig::StaysInside(outside)) << outside;
}

}  // namespace
}  // namespace Pravix::test
