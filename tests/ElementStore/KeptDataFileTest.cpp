// An element object keeps its data file open from one load to the next and
// looks at the project's save journal once. Neither may make it read stale
// bytes: a save through any object, a file put in the data file's place, a
// save stopped before it reached the file, or another file name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "VTMWallObj10/CWall.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "vb/PendingFile.h"

namespace {

namespace fs = std::filesystem;

class KeptDataFile : public ::testing::Test {
 protected:
  KeptDataFile() { db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase()); }
  ~KeptDataFile() override {
    ElementStore::SetSaveStepHook({});
    db.Close();
  }

  void Attach(VTMWallObj10::CWall& wall) {
    wall.SetDBHandle(db);
    wall.SetFileName(wallFile);
  }

  // Saves wall 1 (made when there is none) with `thickness` in its second
  // layer, a value only its record holds.
  void SaveThickness(float thickness) {
    VTMWallObj10::CWall wall;
    Attach(wall);
    if (!wall.Load(1) && !wall.CreateDefault()) throw std::runtime_error("no wall to save");
    SetThickness(wall, thickness);
    if (wall.Save() != Assembly::SaveSucceeded) throw std::runtime_error("the wall was not saved");
  }

  static void SetThickness(VTMWallObj10::CWall& wall, float thickness) {
    auto* layer = wall.GetLayer(2);
    layer->SetLayerUsed(true);
    layer->SetThickness(thickness);
    layer->SetConductivity(1.0f);
    layer->SetDensity(140.0f);
    layer->SetSpecificHeat(0.2f);
    layer->SetThermalResistance(thickness / 12.0f);
  }

  static float ThicknessLoaded(VTMWallObj10::CWall& wall) {
    if (!wall.Load(1)) throw std::runtime_error("wall 1 does not load");
    return wall.GetLayer(2)->Thickness();
  }

  int32_t JournalEntries() { return db.OpenRecordset("SELECT COUNT(*) FROM SaveJournal").Fields(0).AsLong(); }

  zelkor::test::BlankProject project;
  fs::path wallFile = project.File(ProjectSchema::WallFileSuffix);
  dao::Database db;
};

TEST_F(KeptDataFile, LoadsSeeSavesThroughAnyObjectAndFilesPutInPlace) {
  SaveThickness(4);
  VTMWallObj10::CWall kept;
  Attach(kept);
  EXPECT_EQ(ThicknessLoaded(kept), 4);

  SaveThickness(6);  // through another object
  EXPECT_EQ(ThicknessLoaded(kept), 6);
  const fs::path earlier = project.Folder() / "earlier.dat";
  fs::copy_file(wallFile, earlier);
  SetThickness(kept, 7);
  ASSERT_EQ(kept.Save(), Assembly::SaveSucceeded);
  EXPECT_EQ(ThicknessLoaded(kept), 7);

  // The copy at thickness 6 put in the file's place whole.
  vb::PendingFile replacement(wallFile);
  fs::copy_file(earlier, replacement.Path());
  replacement.CommitAs(wallFile);
  EXPECT_EQ(ThicknessLoaded(kept), 6) << "the file put in place is read, not the one kept open";

  // Another file name is another file.
  SaveThickness(9);
  kept.SetFileName(earlier);
  EXPECT_EQ(ThicknessLoaded(kept), 6);
  kept.SetFileName(wallFile);
  EXPECT_EQ(ThicknessLoaded(kept), 9);
}

// A save stopped after its commit, before its record reached the file (as a
// crash there leaves it): the next load, through a fresh object or one that
// had already looked at the journal, finishes it before it reads.
TEST_F(KeptDataFile, ASaveStoppedBeforeItsFileIsFinishedBeforeTheNextRead) {
  SaveThickness(4);
  VTMWallObj10::CWall kept;
  Attach(kept);
  EXPECT_EQ(ThicknessLoaded(kept), 4);

  ElementStore::SetSaveStepHook([](ElementStore::SaveStep step) {
    if (step == ElementStore::SaveStep::Committed) throw std::runtime_error("stopped");
  });
  SaveThickness(5);
  ElementStore::SetSaveStepHook({});
  ASSERT_EQ(JournalEntries(), 1) << "the stopped save left its record in the journal";

  VTMWallObj10::CWall fresh;
  Attach(fresh);
  EXPECT_EQ(ThicknessLoaded(fresh), 5);
  EXPECT_EQ(JournalEntries(), 0);

  ElementStore::SetSaveStepHook([](ElementStore::SaveStep step) {
    if (step == ElementStore::SaveStep::Committed) throw std::runtime_error("stopped");
  });
  SaveThickness(6);
  ElementStore::SetSaveStepHook({});
  EXPECT_EQ(ThicknessLoaded(kept), 6);
  EXPECT_EQ(JournalEntries(), 0);
}

// Entries written into the journal by another program that stopped (no save
// of this process knows of them) are finished by the next object to use the
// project, or by one given the project again.
TEST_F(KeptDataFile, AJournalLeftByAnotherProgramIsFinishedByAFreshHandle) {
  SaveThickness(4);
  VTMWallObj10::CWall before;
  Attach(before);
  EXPECT_EQ(ThicknessLoaded(before), 4);
  std::vector<uint8_t> record(VTMWallObj10::CWall::RecordLength);
  {
    std::ifstream in(wallFile, std::ios::binary);
    in.seekg(VTMWallObj10::CWall::RecordLength);
    in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  SaveThickness(5);
  // The journal entry that would put thickness 4 back, left behind.
  db.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes) VALUES (100, ?, ?, ?)",
             {wallFile.filename().string(), int64_t{VTMWallObj10::CWall::RecordLength} + 1, dao::Bytes(record)});

  VTMWallObj10::CWall fresh;
  Attach(fresh);
  EXPECT_EQ(ThicknessLoaded(fresh), 4);
  EXPECT_EQ(JournalEntries(), 0);
}

}  // namespace
