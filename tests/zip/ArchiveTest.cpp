#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "support/ErrorOf.h"
#include "support/StoppedProgram.h"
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

// A zip bomb: a small archive whose entries declare far more than a
// project holds is unpacked only when the caller's question allows it.
TEST(Archive, ALargeArchiveIsUnpackedOnlyWhenAllowed) {
  TempDir dir;
  WriteText(dir / "src/QRD41SPC.DAT", "");
  fs::resize_file(dir / "src/QRD41SPC.DAT", archive::kRatioFloorBytes + 1);
  archive::WriteArchive(dir / "src", dir / "bomb.zip");

  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "bomb.zip", dir / "out"); }), vb::err::PathFileAccessError);
  std::vector<uint64_t> asked;
  const auto answer = [&](bool allow) {
    return [&asked, allow](uint64_t bytes) {
      asked.push_back(bytes);
      return allow;
    };
  };
  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "bomb.zip", dir / "out", answer(false)); }),
            vb::err::PathFileAccessError);
  EXPECT_FALSE(fs::exists(dir / "out")) << "refused before anything is written";
  archive::ExtractArchive(dir / "bomb.zip", dir / "out", answer(true));
  EXPECT_EQ(asked, (std::vector<uint64_t>{archive::kRatioFloorBytes + 1, archive::kRatioFloorBytes + 1}));
  EXPECT_EQ(fs::file_size(dir / "out/QRD41SPC.DAT"), archive::kRatioFloorBytes + 1);

  // An archive of a usual project asks nothing.
  WriteText(dir / "small/QRD41SPC.DAT", std::string(100000, '\0'));
  archive::WriteArchive(dir / "small", dir / "small.zip");
  archive::ExtractArchive(dir / "small.zip", dir / "small-out", answer(false));
  EXPECT_EQ(asked.size(), 2u);
}

// Sizes are read from the archive: an entry that unpacks to more than it
// declares stops the unpacking at what it declared.
TEST(Archive, AnEntryLongerThanItDeclaresStopsTheUnpacking) {
  TempDir dir;
  WriteText(dir / "src/big.dat", std::string(100000, 'a'));
  archive::WriteArchive(dir / "src", dir / "lie.zip");
  std::string bytes = ReadText(dir / "lie.zip");
  const auto patch = [&](size_t at) {
    const uint32_t declared = 1000;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
  };
  patch(bytes.find("PK\x03\x04") + 22);  // the local header's uncompressed size
  patch(bytes.find("PK\x01\x02") + 24);  // the central directory's
  WriteText(dir / "lie.zip", bytes);
  EXPECT_EQ(ErrorOf([&] { archive::ExtractArchive(dir / "lie.zip", dir / "out"); }), vb::err::PathFileAccessError);
  std::error_code ec;
  EXPECT_LE(fs::file_size(dir / "out/big.dat", ec), 1000u);
}

// A write killed while libzip fills its temporary file beside the archive:
// the next write into that folder removes what it left, and nothing of the
// user's whose name only looks like it.
TEST(Archive, WhatAKilledWriteLeftIsRemovedByTheNextWriteThere) {
  TempDir dir;
  // Enough data that does not compress for the write to last a moment.
  std::mt19937_64 random(67);
  std::string data(32u << 20, '\0');
  for (char& c : data) c = static_cast<char>(random());
  WriteText(dir / "content/QRD41SPC.DAT", data);
  WriteText(dir / "small/QRD41SPC.DAT", "small");
  WriteText(dir / "out/.Mine.KJA.partial.abc123", "the user's own");
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      archive::WriteArchive(dir / "content", dir / "out/Big.KJA");
    } catch (...) {
    }
    ::_exit(0);
  }
  const auto leftovers = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "out"))
      if (e.path().filename().string().starts_with(".Big.KJA.")) names.push_back(e.path().filename().string());
    return names;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool writing = false;
  while (!writing && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : leftovers()) writing = writing || name.starts_with(".Big.KJA.partial.");
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(writing) << "libzip's temporary file never appeared";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(fs::exists(dir / "out/Big.KJA"));

  archive::WriteArchive(dir / "small", dir / "out/Small.KJA");
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
  EXPECT_EQ(ReadText(dir / "out/.Mine.KJA.partial.abc123"), "the user's own");
  EXPECT_EQ(archive::EntryNames(dir / "out/Small.KJA"), std::vector<std::string>{"QRD41SPC.DAT"});
}

// A write killed before its claim's marker has its name leaves none; one
// killed holding it leaves the marker: the next write of that archive is
// not held up by what it left, and removes it.
TEST(Archive, AWriteKilledInItsClaimDoesNotHoldUpTheNext) {
  TempDir dir;
  WriteText(dir / "content/QRD41SPC.DAT", "content");
  fs::create_directories(dir / "out");
  for (const std::string step : {"created", "held"}) {
    ASSERT_TRUE(zelkor::test::KilledInClaim(
        step + ":.Big.KJA.writing", [] {}, [&] { archive::WriteArchive(dir / "content", dir / "out/Big.KJA"); }))
        << step;
    EXPECT_EQ(fs::exists(dir / "out/.Big.KJA.writing"), step == "held") << step;
    archive::WriteArchive(dir / "content", dir / "out/Big.KJA");
    EXPECT_EQ(archive::EntryNames(dir / "out/Big.KJA"), std::vector<std::string>{"QRD41SPC.DAT"}) << step;
    EXPECT_EQ(zelkor::test::EntriesOf(dir / "out"), std::set<std::string>{"Big.KJA"}) << step;
    fs::remove(dir / "out/Big.KJA");
  }
}

// The message of a refusal, empty when the call raises none.
template <class F>
std::string RefusalOf(F&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.what();
  }
  return {};
}

// An archive whose name a folder takes is refused with that reason before
// anything is written: no partial archive is left beside it, and the
// folder keeps what it holds.
TEST(Archive, AnArchiveNamedLikeAFolderIsRefusedAndLeavesNothing) {
  TempDir dir;
  WriteText(dir / "content/QRD41SPC.DAT", "content");
  WriteText(dir / "out/Office.KJA/notes.txt", "the user's folder");
  const std::string refusal = RefusalOf([&] { archive::WriteArchive(dir / "content", dir / "out/Office.KJA"); });
  EXPECT_NE(refusal.find("a folder of that name is in the way"), std::string::npos) << refusal;
  EXPECT_EQ(zelkor::test::EntriesOf(dir / "out"), (std::set<std::string>{"Office.KJA", "Office.KJA/notes.txt"}));
  EXPECT_EQ(ReadText(dir / "out/Office.KJA/notes.txt"), "the user's folder");
}

// Only what the program made is the program's: an empty file of the
// user's under the name of a write's claim is in the way, not a claim
// whose leftovers are removed; beside a real claim of a stopped write, only
// its partial archive and libzip's temporary file go, not a file of the
// user's whose name begins like them.
TEST(Archive, OnlyWhatAWriteMadeIsRemoved) {
  TempDir dir;
  WriteText(dir / "content/QRD41SPC.DAT", "content");
  WriteText(dir / "out/.Office.KJA.writing", "");
  WriteText(dir / "out/.Office.KJA.partial.keep", "the user's own");
  const std::string refusal = RefusalOf([&] { archive::WriteArchive(dir / "content", dir / "out/Office.KJA"); });
  EXPECT_NE(refusal.find(".Office.KJA.writing is in the way"), std::string::npos) << refusal;
  EXPECT_EQ(zelkor::test::EntriesOf(dir / "out"),
            (std::set<std::string>{".Office.KJA.writing", ".Office.KJA.partial.keep"}));

  // A stopped write's claim, whole.
  WriteText(dir / "out/.Office.KJA.writing", "Zelkor work in progress\n");
  WriteText(dir / "out/.Office.KJA.partial", "a partial archive");
  WriteText(dir / "out/.Office.KJA.partial.Ab3xZ9", "libzip's temporary file");
  archive::WriteArchive(dir / "content", dir / "out/Office.KJA");
  EXPECT_EQ(zelkor::test::EntriesOf(dir / "out"), (std::set<std::string>{"Office.KJA", ".Office.KJA.partial.keep"}));
  EXPECT_EQ(ReadText(dir / "out/.Office.KJA.partial.keep"), "the user's own");
}

// A file that cannot be read is named in the refusal, not only the reason.
TEST(Archive, AFileThatCannotBeReadIsNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user reads every file";
  TempDir dir;
  WriteText(dir / "content/QRD41SPC.DAT", "read");
  WriteText(dir / "content/QRD41WAL.DAT", "unreadable");
  fs::permissions(dir / "content/QRD41WAL.DAT", fs::perms::none);
  try {
    archive::WriteArchive(dir / "content", dir / "Office.KJA");
    ADD_FAILURE() << "archived a file that cannot be read";
  } catch (const vb::Error& e) {
    EXPECT_NE(std::string(e.what()).find("QRD41WAL.DAT"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir / "Office.KJA"));
}

}  // namespace
