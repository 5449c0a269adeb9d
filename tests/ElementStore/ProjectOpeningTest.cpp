// The step before a project is used: damaged databases refuse the project,
// and its save journal, which travels with it, is finished or set aside
// before any store reads a file, with nothing outside the folder touched.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElementStore/ProjectOpening.h"
#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMSchedObj10/CSchedule.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using ElementStore::PrepareProject;
using zelkor::test::BlankProject;
using zelkor::test::TempDir;

// Binary mode keeps the bytes as they are on disk. The default-built second iterator marks the end
// of the stream, so a file that does not open gives an empty vector rather than an error.
Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating replaces the old content whole and makes the file where there is none. The stream is
// a temporary that closes at the end of the statement, so the bytes are on file before the caller
// goes on.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Serves the element classes that take one data file by name. The air system and the weather are
// set up differently and have their own lines in EveryKind.
template <class Element>
void Attach(Element& element, dao::Database& db, const BlankProject& project, std::string_view suffix) {
  element.SetDBHandle(db);
  element.SetFileName(project.File(suffix));
}

// One stored element of every kind a project holds, each loaded back.
class EveryKind {
 public:
  EveryKind(dao::Database& db, const BlankProject& project) : db_(db), project_(project) {}

  // An ASSERT returns only from the function it stands in, which must return void. A kind that
  // fails inside Element therefore ends that call alone, and Store goes on to the next kind with
  // the failure recorded.
  void Store() {
    // Walls and roofs answer Save with a status that must be compared with SaveSucceeded; the
    // kinds below answer with a value tested as true or false. The caller passes the check in, so
    // Element need not know the difference.
    Element<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix,
                                 [](auto& e) { return e.Save() == Assembly::SaveSucceeded; });
    Element<VTMRoofObj10::CRoof>(ProjectSchema::RoofFileSuffix,
                                 [](auto& e) { return e.Save() == Assembly::SaveSucceeded; });
    Element<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, [](auto& e) { return e.Save(); });
    Element<VTMDoorObj10::CDoor>(ProjectSchema::DoorFileSuffix, [](auto& e) { return e.Save(); });
    Element<VTMShadeObj10::CShade>(ProjectSchema::ShadeFileSuffix, [](auto& e) { return e.Save(); });
    Element<VTMSchedObj10::CSchedule>(ProjectSchema::ScheduleFileSuffix, [](auto& e) { return e.Save(); });
    Element<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, [](auto& e) { return e.Save(); });
    VTMSystemObj10::CAirSystem system;
    AttachSystem(system);
    ASSERT_TRUE(system.CreateDefault());
    ASSERT_TRUE(system.Save());
  }

  // Load(1) counts on Store having run on this project, so that there is a first element of the
  // kinds it saved.
  void LoadAll() {
    Load<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix);
    Load<VTMRoofObj10::CRoof>(ProjectSchema::RoofFileSuffix);
    Load<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix);
    Load<VTMDoorObj10::CDoor>(ProjectSchema::DoorFileSuffix);
    Load<VTMShadeObj10::CShade>(ProjectSchema::ShadeFileSuffix);
    Load<VTMSchedObj10::CSchedule>(ProjectSchema::ScheduleFileSuffix);
    Load<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix);
    VTMSystemObj10::CAirSystem system;
    AttachSystem(system);
    EXPECT_TRUE(system.Load(1)) << "air system";
    // Store saves no weather, so this load depends on the weather files the project already has.
    // Only the design side is read, its parameters and monthly data, though both file names are
    // set.
    QMV42WOL::CWeather weather;
    weather.SetDBHandle(db_);
    weather.SetDesFileName(project_.File(ProjectSchema::DesignWeatherFileSuffix));
    weather.SetSimFileName(project_.File(ProjectSchema::SimulationWeatherFileSuffix));
    EXPECT_TRUE(weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA))
        << "weather";
  }

 private:
  template <class E, class Save>
  void Element(std::string_view suffix, Save save) {
    E element;
    Attach(element, db_, project_, suffix);
    ASSERT_TRUE(element.CreateDefault()) << suffix;
    ASSERT_TRUE(save(element)) << suffix;
  }
  // EXPECT rather than ASSERT, so that a kind that does not load is reported with its suffix.
  template <class E>
  void Load(std::string_view suffix) {
    E element;
    Attach(element, db_, project_, suffix);
    EXPECT_TRUE(element.Load(1)) << suffix;
  }
  // An air system is given the folder and a file prefix instead of one full file name, plus the
  // file of defaults. Store and LoadAll both come through here, so that the system is read back
  // under the settings it was saved with.
  void AttachSystem(VTMSystemObj10::CAirSystem& system) {
    system.SetDBHandle(db_);
    system.SetWorkPath(project_.Folder().string());
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName(ProjectSchema::ProjectFileName(ProjectSchema::DefaultAirSystemFileSuffix));
    system.SetMask(0x3FFFFF);
  }

  // Both are references: the database must stay open and the project folder must exist for as long
  // as this object is used.
  dao::Database& db_;
  const BlankProject& project_;
};

// A received project whose journal names files outside its folder, by an
// absolute path, by climbing out, and through a link; and one sound entry,
// as a save stopped after its commit leaves it.
TEST(ProjectOpening, AHostileJournalTouchesNothingOutsideAndTheSoundEntryIsFinishedFirst) {
  BlankProject project;
  TempDir elsewhere;
  const fs::path outside = elsewhere / "outside.dat";
  // The file holds 64 bytes of 7, while the three rows aimed at it write 1, 2 and 3. Any write
  // that got through would show, and its value would tell which row it came from.
  WriteBytes(outside, Bytes(64, 7));
  const fs::path wallFile = project.File(ProjectSchema::WallFileSuffix);
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    // Storing first gives the wall file a record to copy below and LoadAll something of these
    // kinds to read at the end.
    EveryKind(db, project).Store();
    fs::create_symlink(outside, project.Folder() / "QRD41LNK.DAT");
    const int64_t wallRecord = static_cast<int64_t>(VTMWallObj10::CWall::RecordLength);
    // Wall 1 lies one record length into the file. With a length of 100 it would be bytes 100 to
    // 199 counted from zero, and the journal, which counts from one, would give its position as
    // 101.
    Bytes stopped = FileBytes(wallFile);
    stopped = Bytes(stopped.begin() + wallRecord, stopped.begin() + 2 * wallRecord);
    const std::string name = "Wall stopped";
    std::copy(name.begin(), name.end(), stopped.begin());  // the record starts with its name
    // The relative path starts by climbing out of the project folder, so it reaches the same
    // outside file without being absolute.
    const std::string upward = fs::relative(outside, project.Folder()).string();
    // The link's row is a plain file name, so the name alone does not show that it leads outside.
    // The sound row spells the wall file in lower case and must still reach the file that wallFile
    // names.
    const struct {
      std::string file;
      int64_t position;
      Bytes bytes;
    } rows[] = {
        {outside.string(), 1, Bytes(8, 1)},
        {upward, 1, Bytes(8, 2)},
        {"QRD41LNK.DAT", 1, Bytes(8, 3)},
        {"qrd41wal.dat", wallRecord + 1, stopped},
    };
    int64_t entry = 0;
    // The rows become entries 101 to 104 with the sound one last, so refusing the first three must
    // not keep the fourth from being finished.
    for (const auto& row : rows)
      db.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes) VALUES (?, ?, ?, ?)",
                 {++entry + 100, row.file, row.position, row.bytes});
    db.Close();
  }

  const ElementStore::PreparedProject prepared = PrepareProject(project.Folder(), "QRD41");
  // Entries that are set aside do not count as damage: the project still opens.
  EXPECT_FALSE(prepared.damage);
  EXPECT_EQ(prepared.setAside.size(), 3u);
  EXPECT_EQ(FileBytes(outside), Bytes(64, 7)) << "nothing outside is written";
  // Replacing the link with a regular file would leave the outside bytes unchanged too, so the
  // link itself is checked.
  EXPECT_TRUE(fs::is_symlink(project.Folder() / "QRD41LNK.DAT"));

  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  // The entries set aside have left the journal as well, so no later load finds them there.
  EXPECT_EQ(db.OpenRecordset("SELECT COUNT(*) FROM SaveJournal").Fields(0).AsLong(), 0);
  // The raw file is read before LoadAll on purpose. A wall's own load finishes what the journal
  // holds, so checking afterwards would not show that the preparation had done it.
  const Bytes wallBytes = FileBytes(wallFile);
  // Twelve characters, the length of the name copied over the start of the record above.
  const std::string named(wallBytes.begin() + VTMWallObj10::CWall::RecordLength,
                          wallBytes.begin() + VTMWallObj10::CWall::RecordLength + 12);
  EXPECT_EQ(named, "Wall stopped") << "the sound entry reached its file before any store read it";
  EveryKind(db, project).LoadAll();
  // Checked again because loading elements also looks at the journal.
  EXPECT_EQ(FileBytes(outside), Bytes(64, 7));
}

// What a kill left of writes in progress: a results file torn mid-write,
// which no journal entry names, goes; the whole new file of a save stopped
// after its commit takes its place first. The project's own files stay.
TEST(ProjectOpening, WhatAKilledWriteLeftIsRemovedOnceAStoppedSaveIsFinished) {
  BlankProject project;
  const fs::path folder = project.Folder();
  std::vector<fs::path> own;
  // Listed before the leftovers are written, so this is exactly what must remain at the end.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) own.push_back(entry.path());
  WriteBytes(folder / "QRD41D01.DAT.tmp", Bytes(4096, 0x5A));
  WriteBytes(folder / "QRD41A01.DAT.tmp", Bytes{6, 6, 6});
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    // The entry below needs the journal table, which is created here only if the project has none.
    if (db.OpenRecordset("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SaveJournal'").Fields(0).AsLong() == 0)
      db.Execute(ProjectSchema::TableSql(ProjectSchema::ProjectDatabase::Index, "SaveJournal"));
    // This entry carries no bytes of its own: szPending names a whole file that is to take the
    // place of szFile, unlike the entries that write a record at a position.
    db.Execute(
        "INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES "
        "(1, 'QRD41A01.DAT', 0, NULL, 'QRD41A01.DAT.tmp')");
    db.Close();
  }

  const ElementStore::PreparedProject prepared = PrepareProject(folder, "QRD41");
  EXPECT_FALSE(prepared.damage);
  EXPECT_TRUE(prepared.setAside.empty());
  // The three bytes prove the order. Had the temporary files been cleared before the journal was
  // finished, the only copy of the saved file would have gone with them.
  EXPECT_EQ(FileBytes(folder / "QRD41A01.DAT"), (Bytes{6, 6, 6}));
  std::vector<fs::path> left;
  // The finished file is the one permitted addition. Comparing the rest with the first listing
  // catches a leftover, a stray new file and a lost project file alike.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != "QRD41A01.DAT") left.push_back(entry.path());
  // Directory iteration has no set order, so both lists are sorted before they are compared.
  std::ranges::sort(own);
  std::ranges::sort(left);
  EXPECT_EQ(left, own);
}

// Every way a database arrives damaged refuses the project, naming the
// file, and leaves the journal for a repaired copy.
TEST(ProjectOpening, ADamagedDatabaseRefusesTheProjectNamingTheFile) {
  // An SQLite file begins with a header of 100 bytes; this keeps that and drops the rest.
  const auto header = [](const fs::path& file) {
    const Bytes whole = FileBytes(file);
    return Bytes(whole.begin(), whole.begin() + 100);
  };
  const struct {
    const char* what;
    void (*damage)(const fs::path&);
  } cases[] = {
      {"missing", [](const fs::path& f) { fs::remove(f); }},
      {"text", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a database"; }},
      {"garbage", [](const fs::path& f) { WriteBytes(f, Bytes(4096, 0xA5)); }},
      {"zero length", [](const fs::path& f) { WriteBytes(f, {}); }},
      {"half",
       [](const fs::path& f) {
         const Bytes whole = FileBytes(f);
         WriteBytes(f, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
       }},
      {"flipped bytes",
       [](const fs::path& f) {
         Bytes whole = FileBytes(f);
         // The first 4096 bytes stay whole, header included, so the file still begins like a
         // database and the damage lies further in. From there every seventh byte is inverted:
         // 4096, 4103, 4110 and so on.
         for (size_t i = 4096; i < whole.size(); i += 7) whole[i] ^= 0xFF;
         WriteBytes(f, whole);
       }},
      {"a directory",
       [](const fs::path& f) {
         // The name still exists, so a check for existence alone would pass.
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  for (const bool tree : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(tree ? "tree database, " : "index database, ") + c.what);
      // A new project for each case, since the damage cannot be undone and must be the only one
      // present.
      BlankProject project;
      const fs::path file = tree ? project.TreeDatabase() : project.IndexDatabase();
      c.damage(file);
      const ElementStore::PreparedProject prepared = PrepareProject(project.Folder(), "QRD41");
      ASSERT_TRUE(prepared.damage);
      // Only the file name is compared, so the result does not depend on how the folder's path is
      // written.
      EXPECT_EQ(prepared.damage->file.filename(), file.filename());
      EXPECT_FALSE(prepared.damage->reason.empty());
    }
    // A header alone is an empty database: the tables the program reads are missing.
    BlankProject project;
    const fs::path file = tree ? project.TreeDatabase() : project.IndexDatabase();
    WriteBytes(file, header(file));
    const ElementStore::PreparedProject prepared = PrepareProject(project.Folder(), "QRD41");
    ASSERT_TRUE(prepared.damage) << (tree ? "tree" : "index") << " header only";
  }

  // A sound project passes, and keeps passing without the journal table an
  // older project lacks.
  BlankProject project;
  EXPECT_FALSE(PrepareProject(project.Folder(), "QRD41").damage);
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  // IF EXISTS allows for a project that has no journal table. WallIndex is dropped without it, so
  // that table must be there, and it is the one the reason has to name.
  db.Execute("DROP TABLE IF EXISTS SaveJournal");
  db.Execute("DROP TABLE WallIndex");
  db.Close();
  const ElementStore::PreparedProject missingTable = PrepareProject(project.Folder(), "QRD41");
  ASSERT_TRUE(missingTable.damage);
  EXPECT_NE(missingTable.damage->reason.find("WallIndex"), std::string::npos) << missingTable.damage->reason;
}

// Rows no program writes, which each report reading them refused in its own
// words ("Invalid use of Null", "Error loading space ID#"), a box each: the
// project is refused once, naming the database, the row and its field.
TEST(ProjectOpening, ARowNoProgramWritesRefusesTheProjectNamingTheRowAndItsField) {
  // The expected text is a part of the reason, searched for within it. The first two stop inside
  // the bracket after the field's name, so the wording that follows is left open.
  const struct {
    const char* sql;
    const char* said;
  } cases[] = {
      {"INSERT INTO DoorIndex (nIndex, szName) VALUES (4, NULL)", "the door 4 of DoorIndex has no name (its szName"},
      {"INSERT INTO RoofIndex (nIndex, szName) VALUES (2, NULL)", "the roof 2 of RoofIndex has no name (its szName"},
      {"INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (1, 7)",
       "the air system 1 serves the zone 7 of System_Space_Links (its Space_ID), which SpaceIndex does not hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each row goes into a new project, so the reason can only come from that row.
    BlankProject project;
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    db.Execute(c.sql);
    db.Close();
    const ElementStore::PreparedProject prepared = PrepareProject(project.Folder(), "QRD41");
    ASSERT_TRUE(prepared.damage);
    EXPECT_EQ(prepared.damage->file.filename(), project.IndexDatabase().filename());
    EXPECT_NE(prepared.damage->reason.find(c.said), std::string::npos) << prepared.damage->reason;
  }
}

}  // namespace
