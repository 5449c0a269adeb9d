// The working-folder naming rule, the folder copy and the one-step replace.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "KVL21/ProjectFolders.h"
#include "os/Leftovers.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace {
namespace fs = std::filesystem;
using zelkor::test::ErrorOf;
using zelkor::test::ReadText;
using zelkor::test::TempDir;
using zelkor::test::WriteText;


TEST(ProjectFolders, TheStoredFolderIsTheTextBeforeTheLastTildeLessOneCharacter) {
  const struct {
    const char* work;
    const char* stored;
  } cases[] = {
      {"/p/Office.~k3v9q2", "/p/Office"},
      {"/p/Office Tower.~a", "/p/Office Tower"},
      {"/p/a~b/Plant_~1", "/p/a~b/Plant"},
      {"/p/x.~1/y.~2", "/p/x.~1/y"},
  };
  for (const auto& c : cases) EXPECT_EQ(KVL21::StoredFolderOf(c.work), fs::path(c.stored)) << c.work;

  TempDir dir;
  for (int i = 0; i < 20; ++i) {
    const fs::path work = KVL21::CreateWorkFolderFor(dir / "Plant ~ North").path;
    EXPECT_TRUE(fs::is_directory(work));
    EXPECT_EQ(KVL21::StoredFolderOf(work), dir / "Plant ~ North");
  }
}

TEST(ProjectFolders, FolderNamesKeepOnlyWhatAFileNameCanHold) {
  EXPECT_EQ(KVL21::FolderNameFor("Office Tower"), "Office Tower");
  EXPECT_EQ(KVL21::FolderNameFor("A/B\\C:D~E"), "A_B_C_D_E");
  EXPECT_EQ(KVL21::FolderNameFor("../../etc"), "_.._etc");
  EXPECT_EQ(KVL21::FolderNameFor(" .hidden. "), "hidden");
  EXPECT_EQ(KVL21::FolderNameFor("..."), "Project");
  EXPECT_TRUE(KVL21::IsTransientFolderName("Office.~abc"));
  EXPECT_TRUE(KVL21::IsTransientFolderName(".Office.saving"));
  EXPECT_FALSE(KVL21::IsTransientFolderName("Office"));
}

TEST(ProjectFolders, ReplaceSwapsInTheNewFilesAndDropsTheOld) {
  TempDir dir;
  WriteText(dir / "stored/QRD41SPC.DAT", "old");
  WriteText(dir / "stored/gone.dat", "old only");
  WriteText(dir / "work/QRD41SPC.DAT", "new");
  WriteText(dir / "work/Sub/deep.dat", "deep");
  KVL21::ReplaceFolder(dir / "work", dir / "stored");
  EXPECT_EQ(ReadText(dir / "stored/QRD41SPC.DAT"), "new");
  EXPECT_EQ(ReadText(dir / "stored/Sub/deep.dat"), "deep");
  EXPECT_FALSE(fs::exists(dir / "stored/gone.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);  // nothing left beside
}

TEST(ProjectFolders, CopiesOfReadOnlyFilesAreWritable) {
  TempDir dir;
  WriteText(dir / "blank/QRD41INX.MDB", "blank");
  fs::permissions(dir / "blank/QRD41INX.MDB", fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
  KVL21::CopyFolder(dir / "blank", dir / "work");
  const fs::perms copied = fs::status(dir / "work/QRD41INX.MDB").permissions();
  EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(ReadText(dir / "work/QRD41INX.MDB"), "blank");
}

TEST(ProjectFolders, AFailedCopyLeavesTheTargetWholeAndNothingBeside) {
  TempDir dir;
  WriteText(dir / "stored/QRD41SPC.DAT", "old");
  WriteText(dir / "work/QRD41SPC.DAT", "new");
  ASSERT_EQ(::mkfifo((dir / "work/zz-pipe").c_str(), 0600), 0);  // a file that cannot be copied
  EXPECT_EQ(ErrorOf([&] { KVL21::ReplaceFolder(dir / "work", dir / "stored"); }), vb::err::PathFileAccessError);
  EXPECT_EQ(ReadText(dir / "stored/QRD41SPC.DAT"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// A stopped save left its marker unlocked (as every save of earlier runs
// did): the next start undoes it.
TEST(ProjectFolders, ACrashLeavesNoHalfDoneProject) {
  TempDir dir;
  // What the two-rename fallback leaves when it dies between its steps.
  WriteText(dir / ".Office.old/QRD41SPC.DAT", "old");
  WriteText(dir / ".Office.saving/QRD41SPC.DAT", "half");
  WriteText(KVL21::ReplacementMarkerOf(dir / "Office"), std::string(KVL21::kReplacementMarkerText));
  WriteText(dir / "Plant.~xyz789/QRD41SPC.DAT", "an open copy: kept");
  KVL21::TidyProjectsFolder(dir.path());
  EXPECT_EQ(ReadText(dir / "Office/QRD41SPC.DAT"), "old");
  EXPECT_FALSE(fs::exists(dir / ".Office.old"));
  EXPECT_FALSE(fs::exists(dir / ".Office.saving"));
  EXPECT_TRUE(fs::exists(dir / "Plant.~xyz789"));
  EXPECT_FALSE(fs::exists(KVL21::ReplacementMarkerOf(dir / "Office")));
}

// Another program's save in progress, its marker held: neither a start-up
// nor a save here touches it, and a save waits for it to finish.
TEST(ProjectFolders, AReplacementInProgressIsLeftToItsProgram) {
  TempDir dir;
  WriteText(dir / "Office/QRD41SPC.DAT", "old");
  WriteText(dir / "work/QRD41SPC.DAT", "new");
  std::unique_ptr<os::LeftoverClaim> held = KVL21::HoldStoredFolder(dir / "Office");
  WriteText(dir / ".Office.saving/QRD41SPC.DAT", "half");
  KVL21::TidyProjectsFolder(dir.path());
  EXPECT_EQ(ReadText(dir / ".Office.saving/QRD41SPC.DAT"), "half");
  try {
    KVL21::ReplaceFolder(dir / "work", dir / "Office");
    ADD_FAILURE() << "saved over another program's save";
  } catch (const vb::Error& e) {
    // Every use of a project that holds its folder is named: archiving and
    // publishing tags hold it as a save, an opening or a deletion does.
    for (const char* use : {"another program", "saving", "opening", "archiving", "deleting", "equipment tags"})
      EXPECT_NE(std::string(e.what()).find(use), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadText(dir / ".Office.saving/QRD41SPC.DAT"), "half");
  EXPECT_EQ(ReadText(dir / "Office/QRD41SPC.DAT"), "old");

  std::jthread finishing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::remove_all(dir / ".Office.saving");
    held.reset();
  });
  KVL21::ReplaceFolder(dir / "work", dir / "Office");
  EXPECT_EQ(ReadText(dir / "Office/QRD41SPC.DAT"), "new");
}

// A copy never makes its folder anew: one whose folder another program
// removed under it fails instead of carrying on, and what is left of it is
// never swapped in.
TEST(ProjectFolders, ACopyWhoseFolderIsGoneFails) {
  TempDir dir;
  WriteText(dir / "work/Sub/deep.dat", "deep");
  EXPECT_THROW(KVL21::CopyFolder(dir / "work", dir / "gone/copy"), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

// The projects folder may be a folder of the user's own: only what the
// server can tell it left is tidied.
TEST(ProjectFolders, TidyingLeavesTheUsersOwnFoldersAlone) {
  TempDir dir;
  WriteText(dir / ".photos.old/cat.jpg", "old cat");
  WriteText(dir / ".photos.saving/cat.jpg", "new cat");
  WriteText(dir / ".notes.old/todo.txt", "keep");
  WriteText(dir / ".deleting.~my-own-notes/a.txt", "mine");
  WriteText(dir / ".retrieving.~ABC123/a.txt", "mine");
  // Named as the server names what it deletes and retrieves, but without
  // its claim.
  WriteText(dir / ".deleting.~abc123/a.txt", "mine");
  WriteText(dir / ".retrieving.~abc123/a.txt", "mine");
  WriteText(dir / ".notes.replacing", "not the server's marker");
  KVL21::TidyProjectsFolder(dir.path());
  EXPECT_EQ(ReadText(dir / ".photos.old/cat.jpg"), "old cat");
  EXPECT_EQ(ReadText(dir / ".photos.saving/cat.jpg"), "new cat");
  EXPECT_FALSE(fs::exists(dir / "photos")) << "nothing renamed";
  EXPECT_EQ(ReadText(dir / ".notes.old/todo.txt"), "keep");
  for (const char* mine :
       {".deleting.~my-own-notes", ".retrieving.~ABC123", ".deleting.~abc123", ".retrieving.~abc123"}) {
    EXPECT_EQ(ReadText(dir / mine / "a.txt"), "mine") << mine;
  }

  // Nor does a replacement take a user's folder beside for its own.
  WriteText(dir / "work/QRD41SPC.DAT", "new");
  EXPECT_EQ(ErrorOf([&] { KVL21::ReplaceFolder(dir / "work", dir / "photos"); }), vb::err::PathFileAccessError);
  EXPECT_EQ(ReadText(dir / ".photos.saving/cat.jpg"), "new cat");
  EXPECT_FALSE(fs::exists(KVL21::ReplacementMarkerOf(dir / "photos")));
}

// A project folder is outside input: a link in it is never followed, so a
// loop cannot recurse and a link to outside brings nothing in; a pipe does
// not stop the copy.
TEST(ProjectFolders, ACopyLeavesOutLinksAndPipes) {
  TempDir dir, outside;
  WriteText(outside / "secret.txt", "outside");
  WriteText(dir / "stored/QRD41SPC.DAT", "space");
  WriteText(dir / "stored/Sub/deep.dat", "deep");
  fs::create_directory_symlink(dir / "stored", dir / "stored/Sub/loop");
  fs::create_directory_symlink(outside.path(), dir / "stored/Elsewhere");
  fs::create_symlink(outside / "secret.txt", dir / "stored/QRD41WAL.DAT");
  ASSERT_EQ(::mkfifo((dir / "stored/pipe").c_str(), 0600), 0);

  KVL21::CopyFolder(dir / "stored", dir / "work");
  EXPECT_EQ(ReadText(dir / "work/QRD41SPC.DAT"), "space");
  EXPECT_EQ(ReadText(dir / "work/Sub/deep.dat"), "deep");
  for (const char* left : {"Sub/loop", "Elsewhere", "QRD41WAL.DAT", "pipe"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "work" / left))) << left;
}

TEST(ProjectFolders, AWorkingCopyThatCannotBeMadeIsSaidInWords) {
  TempDir dir;
  WriteText(dir / "file", "a file where a folder would be");
  try {
    KVL21::CreateWorkFolderFor(dir / "file/Plant");
    ADD_FAILURE() << "no working copy can be made inside a file";
  } catch (const vb::Error& e) {
    const std::string said = e.what();
    EXPECT_EQ(e.Number(), vb::err::PathFileAccessError);
    EXPECT_NE(said.find("working copy"), std::string::npos) << said;
    EXPECT_NE(said.find((dir / "file/Plant.~").string()), std::string::npos) << said;
    EXPECT_EQ(said.find("filesystem error"), std::string::npos) << said;
  }
}

// Permissions do not hold for the super-user: these run for everyone else.
TEST(ProjectFolders, AReadOnlyFolderIsNeitherReplacedNorCopiedInto) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes read-only folders";
  TempDir dir;
  WriteText(dir / "stored/QRD41SPC.DAT", "old");
  WriteText(dir / "work/QRD41SPC.DAT", "new");
  fs::permissions(dir / "stored", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(ErrorOf([&] { KVL21::ReplaceFolder(dir / "work", dir / "stored"); }), vb::err::PathFileAccessError);
  EXPECT_EQ(ReadText(dir / "stored/QRD41SPC.DAT"), "old");
  EXPECT_FALSE(fs::exists(dir / ".stored.saving"));

  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  try {
    KVL21::CreateWorkFolderFor(dir / "stored");
    ADD_FAILURE() << "a working copy was made in a read-only folder";
  } catch (const vb::Error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
  }
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(dir / "stored", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
