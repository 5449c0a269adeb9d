// The archive service and its window: the marker of a project folder, the
// data of an earlier version taken out of a project archive over that
// version's blank set, the texts of each refusal, and archives whose entries
// would leave the folder.

#include <gtest/gtest.h>
#include <zip.h>

#include "Fakes.h"
#include "QRD41ACS/CArchive.h"
#include "QRD41ACS/Module1.h"
#include "support/TempDir.h"
#include "zip/Archive.h"

namespace {
namespace fs = std::filesystem;
using namespace zelkor::test;
using QRD41ACS::ArchiveWindow;
using QRD41ACS::CArchive;

// Both values go in verbatim, so each entry in apps must bring its own "\r\n". With apps empty,
// the marker still has the [Application Data] heading with nothing under it.
std::string Marker(const std::string& version, const std::string& apps) {
  return "[Project]\r\nMaster Archive Version=" + version + "\r\n[Application Data]\r\n" + apps;
}

// An archive of the files given (name, content), written from a folder of its own.
fs::path MakeArchive(const TempDir& dir, const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& files) {
  // The content folder stays in dir beside the archive. A second call with the same name packs
  // whatever the first one left there as well, so a test that reuses a name has to remove
  // "<name>.content" first.
  const fs::path content = dir / (name + ".content");
  for (const auto& [file, text] : files) WriteText(content / file, text);
  const fs::path archive = dir / name;
  archive::WriteArchive(content, archive);
  return archive;
}

// Sets up a working folder that starts empty and a program folder holding the blank set QRD40.ZIP.
// Member order matters: work and code are initialized from dir, and service from view and notices,
// so these must be declared first.
struct ArchiveService : testing::Test {
  ArchiveService() {
    fs::create_directories(work);
    fs::create_directories(code);
    // MakeArchive writes into the TempDir itself, so the finished archive is moved afterwards.
    // This keeps its content folder out of the program folder.
    MakeArchive(dir, "QRD40.ZIP", {{"QRD40SPC.DAT", "blank spaces"}, {"QRD40WAL.DAT", "blank walls"}});
    fs::rename(dir / "QRD40.ZIP", code / "QRD40.ZIP");
    service.SetWorkingFolder(work);
    service.SetCodeFolder(code);
  }
  TempDir dir;
  fs::path work = dir / "old data";
  fs::path code = dir / "program";
  RecordedNotices notices;
  SilentArchiveView view;
  CArchive service{view, notices};
};

TEST_F(ArchiveService, RetrievesOldDataOverTheBlankSetOfItsVersion) {
  // The marker version is written in lower case with a trailing space and must still match AR002.
  // The QMV42 entry stands first and must be passed over to reach QRD40.
  const fs::path kja = MakeArchive(
      dir, "Office.KJA",
      {{"PROJECT.KJP", Marker("ar002 ", "QMV42=x\r\nQRD40=Office\r\n")}, {"QRD40SPC.DAT", "office spaces"}});
  ASSERT_TRUE(service.ProcessArchive(kja, "QRD41")) << (notices.shown.empty() ? "" : notices.shown[0].text);
  EXPECT_EQ(service.Version(), 40);
  EXPECT_TRUE(notices.shown.empty());
  const auto files = FolderBytes(work);
  EXPECT_EQ(files.at("QRD40SPC.DAT"), "office spaces");  // the archive's own over the blank one
  // The archive has no QRD40WAL.DAT, so this file can only have come from the blank set.
  EXPECT_EQ(files.at("QRD40WAL.DAT"), "blank walls");
  EXPECT_TRUE(files.contains("PROJECT.KJP"));
  EXPECT_EQ(files.size(), 3u);  // no temporary copy of the marker is left
}

// A project that holds data of several versions: the upgrade's own version
// is taken wherever its entry stands.
TEST_F(ArchiveService, TakesTheVersionTheUpgradeCanTakeFromAMarkerOfSeveralVersions) {
  // QRD40 stands last on purpose: a reader that took the first entry would get 41, and one that
  // stopped at the first earlier version would get 30.
  const fs::path kja =
      MakeArchive(dir, "Office.KJA",
                  {{"PROJECT.KJP", Marker("AR002", "QRD41=x\r\nQRD30=x\r\nQRD40=x\r\n")}, {"QRD40SPC.DAT", "x"}});
  ASSERT_TRUE(service.ProcessArchive(kja, "QRD41")) << (notices.shown.empty() ? "" : notices.shown[0].text);
  EXPECT_EQ(service.Version(), 40);
}

// A file that is no archive, or an archive without a project, is said to be
// no project archive, before anything is unpacked.
TEST_F(ArchiveService, AFileThatIsNoProjectArchiveIsSaidToBeNone) {
  WriteText(dir / "notes.KJA", "minutes of the design meeting");
  const fs::path photos = MakeArchive(dir, "photos.KJA", {{"cat.jpg", "meow"}});
  // One file is plain text, the other a readable archive that merely lacks PROJECT.KJP. Both must
  // lead to the same notice.
  for (const fs::path& file : {dir / "notes.KJA", photos}) {
    notices.shown.clear();
    EXPECT_FALSE(service.ProcessArchive(file, "QRD41"));
    ASSERT_EQ(notices.shown.size(), 1u) << file;
    // rfind with position 0 can only match at the very start, so a result of 0 means the text
    // begins with this sentence.
    EXPECT_EQ(notices.shown[0].text.rfind("The file " + file.string() + " is not a project archive of Zelkor v4.0", 0),
              0u)
        << notices.shown[0].text;
    EXPECT_EQ(notices.shown[0].title, "Convert Zelkor v4.0 Data");
    EXPECT_TRUE(fs::is_empty(work));
  }
}

// Each marker fails for one reason: a wrong archive version, none at all, only the program's own
// version 41, only a later version 42, or no QRD entry. The notice has a common beginning, and its
// ending tells the cases apart.
TEST_F(ArchiveService, RefusesArchivesNotOfAnEarlierVersionWithTheirReason) {
  struct Case {
    const char* marker;
    const char* reasonEnd;
  };
  const Case cases[] = {
      {"[Project]\r\nMaster Archive Version=AR001\r\n[Application Data]\r\nQRD40=x\r\n",
       "Invalid Master Archive Version. [AR001]\r\nMaster Archive Version must be: [AR002]"},
      {"[Project]\r\n[Application Data]\r\nQRD40=x\r\n", "Unable to determine archive version."},
      {"[Project]\r\nMaster Archive Version=AR002\r\n[Application Data]\r\nQRD41=x\r\n",
       "The 'Convert Zelkor v4.0 Data' option cannot be used with this archive file."},
      {"[Project]\r\nMaster Archive Version=AR002\r\n[Application Data]\r\nQRD42=x\r\n",
       "Please select a different archive file."},
      {"[Project]\r\nMaster Archive Version=AR002\r\n[Application Data]\r\nQMV42=x\r\n",
       "Therefore data cannot be converted. Please select a different archive file."},
  };
  for (const Case& c : cases) {
    notices.shown.clear();
    // A data file for version 40 goes in beside each marker, so the refusal has to come from the
    // marker and not from a lack of data.
    const fs::path kja = MakeArchive(dir, "case.KJA", {{"PROJECT.KJP", c.marker}, {"QRD40SPC.DAT", "x"}});
    EXPECT_FALSE(service.ProcessArchive(kja, "QRD41")) << c.reasonEnd;
    ASSERT_EQ(notices.shown.size(), 1u) << c.reasonEnd;
    EXPECT_TRUE(notices.shown[0].text.starts_with("No project data was retrieved.\r\n"));
    EXPECT_TRUE(notices.shown[0].text.ends_with(c.reasonEnd)) << notices.shown[0].text;
    EXPECT_EQ(notices.shown[0].title, "CArchive.ProcessArchive");
    EXPECT_EQ(service.Version(), 0);
    EXPECT_TRUE(fs::is_empty(work)) << c.reasonEnd;
    // The next case uses the same names, so both the content folder and the archive go, and each
    // case starts from nothing.
    fs::remove_all(dir / "case.KJA.content");
    fs::remove(kja);
  }
}

// Two notices are expected in a fixed order: first the one naming the missing file, then the
// service's own. The marker is acceptable here, so the retrieval gets as far as looking for the
// blank set.
TEST_F(ArchiveService, AMissingBlankSetStopsTheRetrievalWithTheWindowsMessageFirst) {
  fs::remove(code / "QRD40.ZIP");
  const fs::path kja = MakeArchive(dir, "Office.KJA", {{"PROJECT.KJP", Marker("AR002", "QRD40=x\r\n")}});
  EXPECT_FALSE(service.ProcessArchive(kja, "QRD41"));
  ASSERT_EQ(notices.shown.size(), 2u);
  EXPECT_TRUE(notices.shown[0].text.ends_with("QRD40.ZIP does not exist.")) << notices.shown[0].text;
  EXPECT_TRUE(notices.shown[1].text.ends_with("Error extracting  blank set of data."));
  EXPECT_EQ(service.Version(), 0);
}

TEST_F(ArchiveService, AHostileArchiveWritesNothingAnywhere) {
  // Built by hand: the zip layer never writes such names itself.
  const fs::path kja = MakeArchive(dir, "Evil.KJA", {{"PROJECT.KJP", Marker("AR002", "QRD40=x\r\n")}});
  {
    // The archive already holds an acceptable marker, so the added entry is the only thing wrong
    // with it.
    zip_t* z = zip_open(kja.c_str(), 0, nullptr);
    ASSERT_NE(z, nullptr);
    static const char kEvil[] = "overwritten";
    // The last argument 0 tells libzip not to free the buffer. It is read only when the archive is
    // closed, so it must live until then, which the static array does. The length leaves out the
    // closing NUL, giving 11 bytes.
    zip_source_t* s = zip_source_buffer(z, kEvil, sizeof kEvil - 1, 0);
    ASSERT_GE(zip_file_add(z, "../escaped.txt", s, ZIP_FL_ENC_UTF_8), 0);
    // Closing is what writes the new entry to disk, so it must succeed before the service opens
    // the file.
    ASSERT_EQ(zip_close(z), 0);
  }
  EXPECT_FALSE(service.ProcessArchive(kja, "QRD41"));
  // Seen from the working folder "old data", "../escaped.txt" would land directly in dir.
  EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
  EXPECT_TRUE(fs::is_empty(work));
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_NE(notices.shown[0].text.find("would leave the target folder"), std::string::npos) << notices.shown[0].text;
}

TEST(ArchiveWindowTest, ResultCodesAndTheirTexts) {
  TempDir dir;
  RecordedNotices notices;
  SilentArchiveView view;
  ArchiveWindow window(view, notices);
  // A filespec of blanks gives false without a notice, even though the archive named here does not
  // exist either.
  EXPECT_FALSE(window.ExtractFiles(dir / "none.zip", dir.path(), "  ", true));
  EXPECT_TRUE(notices.shown.empty());

  const fs::path zip = MakeArchive(dir, "set.zip", {{"A.DAT", "a"}});
  EXPECT_FALSE(window.ExtractFiles(zip, dir / "out", "B.DAT", true));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0].title, "Retrieve Error B");
  EXPECT_TRUE(notices.shown[0].text.ends_with("No files found that match filespec"));
  // A later success is judged by its own result, never by an earlier one.
  EXPECT_TRUE(window.ExtractFiles(zip, dir / "out", "*.*", true));
  EXPECT_EQ(window.ResultCode(), 0);

  // The code is shown in hexadecimal as an unsigned 32-bit number: 51 is 0x33, and -1 becomes
  // 0xFFFFFFFF.
  EXPECT_EQ(ArchiveWindow::GetZipErrorText(51), "Unknown zip error 0x33");
  EXPECT_EQ(ArchiveWindow::GetZipErrorText(-1), "Unknown zip error 0xFFFFFFFF");
}

TEST(ProjectMarker, ProjectVersionsAndHelpers) {
  TempDir dir;
  RecordedNotices notices;
  SilentArchiveView view;
  CArchive service(view, notices);
  // The list starts with an entry of its own, so the checks below can tell a list left alone from
  // one that was replaced.
  std::vector<QRD41ACS::ProjectVerInfo> apps = {{"keep", "me"}};
  EXPECT_FALSE(service.GetProjectVer(dir.path(), apps));
  WriteText(dir / "PROJECT.KJP", Marker("AR002", ""));
  ASSERT_TRUE(service.GetProjectVer(dir.path(), apps));
  EXPECT_EQ(apps.size(), 1u);  // an empty section leaves the caller's list
  WriteText(dir / "PROJECT.KJP", Marker("AR002", "QMV42=a b\r\nQRD40= v \r\n"));
  ASSERT_TRUE(service.GetProjectVer(dir.path(), apps));
  // Two entries, not three: the list read from the marker replaces "keep" instead of being added
  // to it.
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[1].sItem, "QRD40");
  // From " v " the trailing blank is dropped and the leading one kept.
  EXPECT_EQ(apps[1].sValue, " v");
  EXPECT_TRUE(notices.shown.empty());

  // The result is one carriage return followed by as many line feeds as asked for, so 0 still
  // gives "\r".
  EXPECT_EQ(QRD41ACS::NewLines(2), "\r\n\n");
  EXPECT_EQ(QRD41ACS::NewLines(0), "\r");
  EXPECT_TRUE(QRD41ACS::SameText("ar002 ", "AR002"));
  // PROJECT.KJP lies in this folder and would match the pattern, yet a pattern does not count as
  // an existing path.
  EXPECT_FALSE(QRD41ACS::PathExists(dir / "*.KJP"));
  EXPECT_FALSE(QRD41ACS::DeleteFilesInFolder(dir / "missing", "*.*"));
  // The number is read after the first three characters, and 0 stands for no number there.
  EXPECT_EQ(QRD41ACS::VersionIn("QRD40", 3), 40);
  EXPECT_EQ(QRD41ACS::VersionIn("QRDx", 3), 0);
}

}  // namespace
