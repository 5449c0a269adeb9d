// The upgrade of a version-4.0 project: its data (tables held in SQLite,
// read through the same interface as the older format) translated into a
// version-4.1 set that takes the working folder's place only when complete,
// with the radiative/convective splits at their places in each space record
// and the air systems' flags cleared; and failures that leave the open
// project byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "Fakes.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41ACS/C40241.h"
#include "QRD41ACS/CQRDUpgrade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "os/Leftovers.h"
#include "support/BlankProject.h"
#include "support/ErrorOf.h"
#include "vb/StepHook.h"

namespace {
namespace fs = std::filesystem;
using namespace zelkor::test;
using QRD41ACS::C40241;
using QRD41ACS::CQRDUpgrade;

// Bytes of one space record in the space file. The record with index n starts at n * 682, so index
// 1 starts at byte 682.
constexpr int32_t kRecordLength = 682;

// The two stored values that decide which overhead and people splits the upgrade is expected to
// write.
struct SpaceInput {
  int16_t fixture;
  int16_t activity;
};

// A version-4.0 project: a blank set with spaces and air systems, its files
// named "QRD40".
class OldProject {
 public:
  // Builds the project as a version-4.1 set in blank_, then copies it to folder() with the names
  // changed to QRD40. The system with index 12 is added in addition to those counted by systems,
  // so the default gives three.
  explicit OldProject(const std::vector<SpaceInput>& spaces, int systems = 2) {
    {
      dao::Database db = dao::DefaultWorkspace().OpenDatabase(blank_.IndexDatabase());
      for (const SpaceInput& input : spaces) {
        VTMSpaceObj10::CSpace space;
        space.SetDBHandle(db);
        space.SetFileName(blank_.File(ProjectSchema::SpaceFileSuffix));
        space.GetLight().SetOverheadFixture(input.fixture);
        // 0.11 is in neither table of expected splits. Finding it after the upgrade shows that the
        // stored value was left alone.
        space.GetLight().SetOvhdRadConvSplit(0.11f);
        space.GetPeople().SetActLevel(input.activity);
        space.GetPeople().SetRadiantConvSplit(0.11f);
        space.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
        if (!space.Save()) throw std::runtime_error("space not saved");
        // The index is read after saving and kept, because the tests need it to find this space's
        // record in the file.
        indices.push_back(space.Index());
      }
      for (int n = 1; n <= systems; ++n) {
        // The flags are set to 1 so that the upgrade has something to clear.
        db.Execute(
            "INSERT INTO AirSystemIndex (nIndex, szName, bSized, bSimulated, bDesHasChanged, bSimHasChanged) "
            "VALUES (?, 'System', 1, 1, 1, 1)",
            {n});
        fs::copy_file(blank_.File(ProjectSchema::DefaultAirSystemFileSuffix),
                      blank_.Folder() / ProjectSchema::SystemFileName("QRD41A", static_cast<int16_t>(n)));
      }
      // The air system with index 12 names its file in hexadecimal.
      db.Execute("INSERT INTO AirSystemIndex (nIndex, szName, bSized) VALUES (12, 'Twelve', 1)");
      WriteText(blank_.Folder() / "QRD41A0C.DAT", "system twelve");
      // The database is closed before the loop below copies its file along with the others.
      db.Close();
    }
    for (const auto& entry : fs::directory_iterator(blank_.Folder())) {
      std::string name = entry.path().filename().string();
      // Only the first five characters change, so QRD41A0C.DAT becomes QRD40A0C.DAT. Files with
      // other names are copied as they are.
      if (name.starts_with("QRD41")) name.replace(0, 5, "QRD40");
      fs::copy_file(entry.path(), folder() / name);
    }
  }
  fs::path folder() const { return dir_ / "stored"; }
  std::vector<int16_t> indices;

 private:
  BlankProject blank_;
  TempDir dir_;
  // This member exists for its initializer: it creates the folder after dir_ is made and before
  // the constructor body copies files into it.
  bool made_ = fs::create_directories(dir_ / "stored");
};

// The open project: a version-4.1 project with a description of its own.
struct OpenWork : testing::Test {
  OpenWork() {
    // The assignment inside the call sets the server's working folder and passes the same path on
    // as the destination of the copy.
    fs::copy(blank.Folder(), server.work = dir / "Office.~abc", fs::copy_options::recursive);
    WriteText(server.work / "KVL21Project.ini", "[Project]\nName=Office\n");
  }
  // Runs one upgrade from 40 to 41 with a new CQRDUpgrade each time. Error numbers are added to
  // errors, which is not cleared between calls, and c stays in scope until the upgrade returns.
  bool Upgrade(const fs::path& oldData) {
    CQRDUpgrade upgrade({archiveView, status, notices});
    upgrade.SetPDSObject(&server);
    const vb::Connection c = upgrade.OnError.Connect([&](const vb::ErrorInfo& e, std::string_view, std::string_view,
                                                         std::string_view) { errors.push_back(e.Number); });
    return upgrade.Upgrade(40, 41, oldData);
  }
  // Reads a float from the upgraded space file. Index 2 with offset 626 means byte 2 * 682 + 626 =
  // 1990, which is not a multiple of 4, hence memcpy instead of a pointer cast. The range is not
  // checked, so the record must exist.
  float SingleAt(int16_t index, int32_t offset) {
    const std::string bytes = FolderBytes(server.work).at("QRD41SPC.DAT");
    float value = 0;
    std::memcpy(&value, bytes.data() + int64_t{index} * kRecordLength + offset, sizeof value);
    return value;
  }

  TempDir dir;
  BlankProject blank;
  TestServer server;
  SilentArchiveView archiveView;
  RecordedStatus status;
  RecordedNotices notices;
  std::vector<int32_t> errors;
};

TEST_F(OpenWork, TranslatesSplitsAtTheirPlacesAndClearsTheAirSystemFlags) {
  // Fixture types 0 to 4 and activity levels -1 to 8 against the table.
  const std::vector<SpaceInput> inputs = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {4, 4},
                                          {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, -1}};
  OldProject old(inputs);
  ASSERT_TRUE(Upgrade(old.folder())) << (notices.shown.empty() ? "" : notices.shown[0].text);
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(server.modified);

  // Fixtures 1, 2 and 3 give 0.63, 0.59 and 0.67. Types 0 and 4 have no value of their own, so the
  // fourth and fifth spaces keep 0.11.
  const float overhead[] = {0.63f, 0.59f, 0.67f, 0.11f, 0.11f, 0.63f, 0.63f, 0.63f, 0.63f, 0.63f};
  // Entries follow the order of inputs: levels 0 to 7 each get a split, while 8 and -1 lie outside
  // the table and keep 0.11. The values are stored without arithmetic, so exact comparison works.
  const float people[] = {0.4f, 0.43f, 0.48f, 0.48f, 0.42f, 0.37f, 0.42f, 0.37f, 0.11f, 0.11f};
  for (size_t i = 0; i < inputs.size(); ++i) {
    const int16_t k = old.indices[i];
    EXPECT_EQ(SingleAt(k, 626), overhead[i]) << "fixture " << inputs[i].fixture;
    EXPECT_EQ(SingleAt(k, 596), people[i]) << "activity " << inputs[i].activity;
    // These three places receive the same values in every space, whatever its fixture or activity.
    EXPECT_EQ(SingleAt(k, 634), 0.2f);
    EXPECT_EQ(SingleAt(k, 662), 0.25f);
    EXPECT_EQ(SingleAt(k, 670), 0.3f);
  }

  const auto files = FolderBytes(server.work);
  for (const auto& [name, bytes] : files) EXPECT_FALSE(name.starts_with("QRD40")) << name;
  // The file went in as QRD40A0C.DAT. It must come out under the new name with its text unchanged,
  // although that text is no real system data.
  EXPECT_EQ(files.at("QRD41A0C.DAT"), "system twelve");
  EXPECT_TRUE(files.contains("QRD41A01.DAT"));
  // The open project's own description is not part of the old data and must survive the exchange
  // of the folder.
  EXPECT_EQ(files.at("KVL21Project.ini"), "[Project]\nName=Office\n");
  EXPECT_EQ(status.maximum, 1 + 3 + 11);
  // The progress must end exactly at the announced maximum, so steps counted beforehand and steps
  // carried out have to agree.
  EXPECT_EQ(status.progress, status.maximum);

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(server.work / "QRD41INX.MDB");
  for (dao::Recordset rs = db.OpenRecordset("SELECT * FROM AirSystemIndex"); !rs.Eof(); rs.MoveNext()) {
    EXPECT_FALSE(rs.Fields("bSized").AsBool());
    EXPECT_FALSE(rs.Fields("bSimulated").AsBool());
  }
  EXPECT_EQ(db.OpenRecordset("SELECT Count(*) FROM SpaceIndex").Fields(0).AsLong(), 10);
}

TEST_F(OpenWork, AFailureAnywhereLeavesTheOpenProjectByteForByte) {
  const auto before = FolderBytes(server.work);
  struct Case {
    const char* breaks;
    std::function<void(const fs::path&)> damage;
  };
  // Each case spoils one file of the old data. In the last, the space file is cut to 682 + 10 =
  // 692 bytes, which leaves the record with index 1 only ten bytes.
  const Case cases[] = {
      {"a missing space file", [](const fs::path& old) { fs::remove(old / "QRD40SPC.DAT"); }},
      {"a missing index database", [](const fs::path& old) { fs::remove(old / "QRD40INX.MDB"); }},
      {"an index database that is no database", [](const fs::path& old) { WriteText(old / "QRD40INX.MDB", "junk"); }},
      {"a tree database that is no database", [](const fs::path& old) { WriteText(old / "QRD40OTH.MDB", "junk"); }},
      {"an index database of the older format on which its reader never ends",
       [](const fs::path& old) {
         fs::copy_file(fs::path(ZELKOR_SOURCE_DIR) / "tests" / "jet" / "samples" / "damaged-endless-memory.mdb",
                       old / "QRD40INX.MDB", fs::copy_options::overwrite_existing);
       }},
      {"a space record cut short",
       [](const fs::path& old) { fs::resize_file(old / "QRD40SPC.DAT", kRecordLength + 10); }},
  };
  for (const Case& c : cases) {
    // The damage is permanent, so each case gets its own old project. The open project is shared
    // by all of them, and a change made by one failure would show up in the later comparisons too.
    OldProject old({{1, 2}, {2, 3}});
    c.damage(old.folder());
    notices.shown.clear();
    EXPECT_FALSE(Upgrade(old.folder())) << c.breaks;
    EXPECT_EQ(FolderBytes(server.work), before) << c.breaks;
    ASSERT_FALSE(notices.shown.empty()) << c.breaks;
    // Only the last notice is checked for this sentence, since notices with the particular reason
    // may come before it.
    EXPECT_TRUE(notices.shown.back().text.starts_with("Conversion of Zelkor v4.0 data failed.")) << c.breaks;
    EXPECT_EQ(notices.shown.back().helpContext, CQRDUpgrade::kHelpContext);
    // The folder in which the new set is built lies beside the working folder and must be gone
    // after a failure as well.
    EXPECT_FALSE(fs::exists(server.work.parent_path() / ".Office.~abc.upgrade")) << c.breaks;
  }
}

// An old database the reader refuses is named where the user keeps it,
// with the reader's number and reason, never by the copy in the folder the
// failed upgrade removes.
TEST_F(OpenWork, ADamagedOldDatabaseIsNamedWhereTheUserKeepsIt) {
  for (const char* name : {"QRD40INX.MDB", "QRD40OTH.MDB"}) {
    OldProject old({{1, 2}});
    const fs::path file = old.folder() / name;
    fs::copy_file(fs::path(ZELKOR_SOURCE_DIR) / "tests" / "jet" / "samples" / "damaged-noise-on-output.mdb", file,
                  fs::copy_options::overwrite_existing);
    notices.shown.clear();
    EXPECT_FALSE(Upgrade(old.folder())) << name;
    // All notices are joined, because the test does not depend on which of them names the
    // database.
    std::string shown;
    for (const QRD41ACS::Notice& notice : notices.shown) shown += notice.text + "\n";
    EXPECT_NE(shown.find("Cannot read the table Table4 of '" + file.string() + "'"), std::string::npos) << shown;
    // The build folder's name ends in ".upgrade", so finding this anywhere would mean that a
    // notice shows the path of the temporary copy.
    EXPECT_EQ(shown.find(".upgrade"), std::string::npos) << shown;
  }
}

// A translation killed half way leaves its half-copied file in the folder
// the upgrade builds in beside the working folder (which goes with a killed
// program's working folder), never in the project; the next upgrade starts
// afresh and leaves nothing beside.
TEST_F(OpenWork, AKilledTranslationLeavesItsPartialFileOutsideTheProject) {
  const auto before = FolderBytes(server.work);
  OldProject old({{1, 2}});
  // The old project is made before the fork, so parent and child work on the same folders on disk.
  // The step hook is set in the child alone, which lets the parent run a normal upgrade
  // afterwards.
  const pid_t child = ::fork();
  if (child == 0) {
    vb::SetStepHook([](std::string_view step) {
      // SIGKILL cannot be caught, so no destructor or cleanup runs and the files stay as they are
      // at this step.
      if (step == "translated file copied beside") ::raise(SIGKILL);
    });
    Upgrade(old.folder());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // If the child never reaches the step, it leaves through _exit(0) and this check fails. Without
  // it, the comparisons below would say nothing about a killed upgrade.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped at its step";
  EXPECT_EQ(FolderBytes(server.work), before);
  const fs::path staging = os::Beside(server.work, os::kUpgradeBeside);
  const auto left = FolderBytes(staging);
  EXPECT_TRUE(std::ranges::any_of(left, [](const auto& file) { return file.first.ends_with(".partial"); }));

  // The partial file is still there when this upgrade starts, so it must cope with the leftover
  // folder and remove it at the end.
  ASSERT_TRUE(Upgrade(old.folder())) << (notices.shown.empty() ? "" : notices.shown[0].text);
  EXPECT_FALSE(fs::exists(staging));
  for (const auto& [name, bytes] : FolderBytes(server.work)) EXPECT_FALSE(name.ends_with(".partial")) << name;
}

TEST_F(OpenWork, RefusesEveryPairButFortyToFortyOneWithoutTouchingTheProject) {
  const auto before = FolderBytes(server.work);
  // One pair has the wrong source version, one the wrong target, and one the right numbers'
  // direction reversed.
  for (auto [from, to] : {std::pair<int16_t, int16_t>{30, 41}, {40, 42}, {41, 40}}) {
    CQRDUpgrade upgrade({archiveView, status, notices});
    upgrade.SetPDSObject(&server);
    int32_t error = 0;
    const vb::Connection c = upgrade.OnError.Connect(
        [&](const vb::ErrorInfo& e, std::string_view, std::string_view, std::string_view) { error = e.Number; });
    // The empty path shows that the version pair is refused before any old data is needed.
    EXPECT_FALSE(upgrade.Upgrade(from, to, {}));
    EXPECT_EQ(error, CQRDUpgrade::kVersionMismatch);
  }
  // No server is set here, while the pair 40 to 41 is the accepted one, so the missing server is
  // the only reason left for the error.
  CQRDUpgrade unconnected({archiveView, status, notices});
  int32_t error = 0;
  const vb::Connection c = unconnected.OnError.Connect(
      [&](const vb::ErrorInfo& e, std::string_view, std::string_view, std::string_view) { error = e.Number; });
  EXPECT_FALSE(unconnected.Upgrade(40, 41, {}));
  EXPECT_EQ(error, CQRDUpgrade::kNoServer);
  // Refusals of this kind are reported through OnError alone; the user is shown nothing.
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(FolderBytes(server.work), before);
}

// The index is written in upper-case hexadecimal with at least two digits: 12 becomes 0C, 26
// becomes 1A, and 300 grows to the three digits 12C.
TEST(C40241Test, AirSystemFileSuffixes) {
  EXPECT_EQ(C40241::MakeSysFileSuffix(0), "00.DAT");
  EXPECT_EQ(C40241::MakeSysFileSuffix(12), "0C.DAT");
  EXPECT_EQ(C40241::MakeSysFileSuffix(26), "1A.DAT");
  EXPECT_EQ(C40241::MakeSysFileSuffix(300), "12C.DAT");
}

TEST(C40241Test, AnIncompleteSetIsNamedAfterEveryFileWasLookedAt) {
  OldProject old({});
  fs::remove(old.folder() / "QRD40SPC.DAT");
  RecordedStatus status;
  RecordedNotices notices;
  C40241 translator(status, notices);
  // Source and destination are the same folder, which does not matter here because the check of
  // the source already fails.
  EXPECT_FALSE(translator.Translate(old.folder(), old.folder()));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0].text, "QRD40 : Data folder does not contain a complete set of data files.");
  EXPECT_EQ(notices.shown[0].title, "C40241:CheckSourcePath");
  // The status window must be closed on a refusal too, or it would stay open after the failed
  // translation.
  EXPECT_TRUE(status.closed);
}

}  // namespace
