#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "zip/Archive.h"

namespace {
namespace fs = std::filesystem;
using zelkor::test::ErrorOf;
using zelkor::test::ReadText;
using zelkor::test::TempDir;
using zelkor::test::WriteText;


// An archive with entries named exactly as given, as a hostile archive
// would carry them; a link entry when link is set.
void WriteRawArchive(const fs::path& archive, const std::vector<std::string>& names, bool link = false) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const std::string& name : names) {
    static const char kData[] = "payload";
    zip_source_t* s = zip_source_buffer(z, kData, sizeof kData - 1, 0);
    zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << name;
    if (link) zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST(Archive, AFolderRoundTripsWithItsSubFolders) {
  TempDir dir;
  WriteText(dir / "src/QRD41INX.MDB", std::string("index\0data", 10));
  WriteText(dir / "src/Reports/plan.xml", "<plan/>");
  archive::WriteArchive(dir / "src", dir / "p.kja");
  EXPECT_EQ(archive::EntryNames(dir / "p.kja"), (std::vector<std::string>{"QRD41INX.MDB", "Reports/plan.xml"}));

  archive::ExtractArchive(dir / "p.kja", dir / "out");
  EXPECT_EQ(ReadText(dir / "out/QRD41INX.MDB"), std::string("index\0data", 10));
  EXPECT_EQ(ReadText(dir / "out/Reports/plan.xml"), "<plan/>");
}

TEST(Archive, WritingAgainReplacesTheArchiveWhole) {
  TempDir dir;
  WriteText(dir / "a/one.dat", "1");
  archive::WriteArchive(dir / "a", dir / "x.zip");
  WriteText(dir / "b/two.dat", "2");
  archive::WriteArchive(dir / "b", dir / "x.zip");
  EXPECT_EQ(archive::EntryNames(dir / "x.zip"), std::vector<std::string>{"two.dat"});
  EXPECT_EQ(ErrorOf([&] { archive::WriteArchive(dir / "missing", dir / "x.zip"); }), vb::err::PathNotFound);
  EXPECT_EQ(archive::EntryNames(dir / "x.zip"), std::vector<std::string>{"two.dat"});
}

TEST(Archive, EntriesThatLeaveTheTargetAreRefusedAndNothingIsWritten) {
  const std::vector<std::vector<std::string>> hostile = {
      {"ok.dat", "../escape.dat"},
      {"ok.dat", "sub/../../escape.dat"},
      {"/tmp/zelkor-absolute.dat"},
      {"ok.dat", "..\\escape.dat"},
      {"C:/escape.dat"},
  };
  for (const auto& names : hostile) {
    TempDir dir;
    WriteRawArchive(dir / "bad.zip", names);
    EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "bad.zip", dir / "out/target"); }),
              vb::err::InvalidProcedureCall)
        << names.back();
    EXPECT_FALSE(fs::exists(dir / "out")) << names.back();
    EXPECT_FALSE(fs::exists(dir / "escape.dat"));
  }
  EXPECT_FALSE(fs::exists("/tmp/zelkor-absolute.dat"));
  EXPECT_TRUE(archive::IsSafeEntryName("sub/..name/x.dat"));
}

TEST(Archive, LinkEntriesAreRefused) {
  TempDir dir;
  WriteRawArchive(dir / "link.zip", {"evil"}, /*link=*/true);
  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "link.zip", dir / "out"); }), vb::err::InvalidProcedureCall);
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(Archive, MissingAndDamagedArchivesRaise) {
  TempDir dir;
  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "none.zip", dir / "out"); }), vb::err::FileNotFound);
  WriteText(dir / "src/big.dat", std::string(100000, 'x'));
  archive::WriteArchive(dir / "src", dir / "full.zip");
  const std::string whole = ReadText(dir / "full.zip");
  WriteText(dir / "cut.zip", whole.substr(0, whole.size() / 2));
  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "cut.zip", dir / "out"); }), vb::err::PathFileAccessError);
  WriteText(dir / "text.zip", "not an archive");
  EXPECT_EQ(ErrorOf([&] { archive::EntryNames(dir / "text.zip"); }), vb::err::PathFileAccessError);
}

}  // namespace
