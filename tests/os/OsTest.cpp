// Private profile reading and file operations.

#include <gtest/gtest.h>

#include <fstream>

#include "os/Files.h"
#include "os/Profile.h"
#include "support/TempDir.h"

namespace os {
namespace {

using zelkor::test::TempDir;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a reader called next sees the whole text.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(ProfileTest, ReadsKeysAsTheVersionFileHoldsThem) {
  TempDir dir;
  // The same key comes first under [Other], so a lookup that ignored sections would return "wrong"
  // for Version. Line ends are mixed, and a stray \r must not end up in a value.
  Write(dir / "QRD41.ver",
        "; version of the program\n[Other]\nQRD41=wrong\n[ version ]\r\n  qrd41 =  \"4.10.2\"  \r\nEmpty=\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Version", "QRD41", "4.10.2"},   // names without case, blanks and quotes dropped
      {"VERSION", "Empty", ""},         // an empty value is a value
      {"Version", "Missing", "none"},   // missing key
      {"Nowhere", "QRD41", "none"},     // missing section
      {"Other", "QRD41", "wrong"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "none", dir / "QRD41.ver"), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(GetPrivateProfileString("Version", "QRD41", "none", dir / "missing.ver"), "none");
}

TEST(FilesTest, PatternsMatchWithoutCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"TempData1.xml", "TempData*.xml", true}, {"tempdata12.XML", "TempData*.xml", true},
      {"TempData.xml", "TempData?.xml", false}, {"TempData7.xml", "TempData?.xml", true},
      {"TempData1.xml.bak", "TempData*.xml", false}, {"a.b", "*", true},
      {"abcabd", "*abd", true}, {"", "*", true}, {"x", "", false},
  };
  // The whole name has to match, so a trailing ".bak" fails. For "abcabd" against "*abd", the star
  // first tries the empty run, fails at "c" against "d", and must then widen to "abc".
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FilesTest, FindCopyAndRemove) {
  TempDir dir;
  // Written before TempData1.xml, so that found[0] checks for name order and not creation order.
  Write(dir / "TempData2.xml", "b");
  Write(dir / "TempData1.xml", "a");
  Write(dir / "Other.xml", "c");
  std::filesystem::create_directory(dir / "TempData3.xml");  // folders are not files
  const auto found = FindFiles(dir.path(), "tempdata*.xml");
  // Stops the test here on a wrong count, before found[0] is read.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].filename(), "TempData1.xml");
  EXPECT_TRUE(FindFiles(dir / "missing", "*").empty());

  EXPECT_TRUE(CopyFileNoOverwrite(dir / "TempData1.xml", dir / "Copy.xml"));
  // The source holds "b", so reading "a" from Copy.xml below proves that the refused copy changed
  // nothing.
  EXPECT_FALSE(CopyFileNoOverwrite(dir / "TempData2.xml", dir / "Copy.xml"));
  std::ifstream copy(dir / "Copy.xml");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "a") << "an existing file is never overwritten";

  EXPECT_EQ(FindNoCase(dir / "tempdata1.XML").filename(), "TempData1.xml");
  EXPECT_EQ(FindNoCase(dir / "Copy.xml").filename(), "Copy.xml");
  EXPECT_TRUE(FindNoCase(dir / "missing.xml").empty());

  EXPECT_FALSE(RemoveEmptyFolder(dir.path())) << "a folder with files stays";
  // This folder was created empty above and never filled.
  EXPECT_TRUE(RemoveEmptyFolder(dir / "TempData3.xml"));
  EXPECT_FALSE(std::filesystem::exists(dir / "TempData3.xml"));
}

}  // namespace
}  // namespace os
