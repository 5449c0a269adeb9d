// The program version from its version file, and the program's error and
// question texts.

#include <gtest/gtest.h>

#include <fstream>

#include "QRD41/model/shell/basZelkor.h"
#include "support/ResourceFixture.h"
#include "support/ScriptedMessages.h"

namespace QRD41 {
namespace {

using zelkor::test::TempDir;

// A value found under the key in [Version] is returned as it stands, so "4.2 beta" keeps its
// suffix and the 16 is ignored. A missing file, a missing key and an empty value all fall back to
// the numbers passed in: 4 and 16 give "4.16".
TEST(ProgramVersionTest, VersionFileOrTheProgramsOwnNumbers) {
  struct Case {
    const char* file;  // nullptr: no version file
    int minor;
    const char* expected;
  } cases[] = {
      {"[Version]\nQRD41=4.2 beta\n", 16, "4.2 beta"},
      {nullptr, 16, "4.16"},
      {"[Version]\nOther=1\n", 16, "4.16"},  // key missing
      {"[Version]\nQRD41=\n", 0, "4."},       // empty: minor printed with "##"
      {"[Version]\nQRD41=\n", 7, "4.7"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that the version file of one case can't be read by the next,
    // which may need there to be none.
    TempDir folder;
    // The stream is a temporary: it is closed, and its text written out, at the end of this
    // statement, before the read below.
    if (c.file) std::ofstream(folder / "QRD41.ver") << c.file;
    EXPECT_EQ(ReadProgramVersion(folder.path(), "QRD41", 4, c.minor), c.expected) << (c.file ? c.file : "no file");
  }
  TempDir folder;
  std::ofstream(folder / "QRD41.ver") << "[Version]\nQRD41=" << std::string(300, '9') << "\n";
  EXPECT_EQ(ReadProgramVersion(folder.path(), "QRD41").size(), 254u) << "cut to what the buffer holds";
}

class MessageTextsTest : public ::testing::Test {
 protected:
  MessageTextsTest() {
    // Each text is its own number in brackets, so an expected box shows which message stands at
    // which place.
    for (int32_t id : {3446, 3447, 3448, 3449, 3450, 3451, 3452, 3453, 3458, 3459, 3461, 3462, 3463, 3464, 3465,
                       3466, 3467, 3468, 3469})
      fixture.AddMessage(id, "<" + std::to_string(id) + ">");
    gobjResource = &resource;
    gobjMessages = &messages;
    gstrAppTitle = "Zelkor 4.10";
  }
  // Runs before the members are destroyed, so the globals don't point to dead objects. The count
  // goes back to 1 because the deletion test leaves it at 0.
  ~MessageTextsTest() override {
    gobjResource = nullptr;
    gobjMessages = nullptr;
    gnSelectedCount = 1;
  }

  zelkor::test::ResourceFixture fixture;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  // Must stay below the three members it is built from: members are constructed in the order of
  // their declaration.
  CResource resource{fixture.ProgramFolder(), messages, units};
};

TEST_F(MessageTextsTest, ProcedureAndObjectErrorBoxes) {
  // As a signed 32-bit number 0x80040000 is 2147745792 - 4294967296 = -2147221504, the form the
  // box prints.
  ShowProcedureError({static_cast<int32_t>(0x80040000), "Builder missing"}, "basZelkor", "Main");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "<3462>\r\n\r\n<3463>\r\n<3464>-2147221504\r\n<3465>Builder missing\r\n\r\n<3466>\r\n<3467>basZelkor\r\n"
            "<3468>Main\r\n\r\n<3461>");
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(messages.shown[0].title, "Zelkor 4.10");

  // The line break inside the first text must come through unchanged, unlike the control bytes in
  // the next test.
  ShowObjectError({53, "File not found"}, "Zone\r\nCheck it", "VTMSpaceObj10", "CSpace", "Load");
  EXPECT_EQ(messages.shown[1].text,
            "<3446>\r\nZone\r\nCheck it\r\n\r\n<3447>\r\n<3448>53\r\n<3449>File not found\r\n\r\n<3450>\r\n"
            "<3451>VTMSpaceObj10\r\n<3452>CSpace\r\n<3453>Load");
  EXPECT_EQ(messages.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(messages.shown[1].help);
}

// A name read from a damaged store holding a NUL cut the box's text at it
// ("The zone Nor"), so that it said nothing of what was wrong.
TEST_F(MessageTextsTest, ControlBytesOfANameDoNotCutTheBox) {
  // The length of 13 counts the NUL; without it the string would end at "Nor".
  const std::string name = std::string("Nor\0th office", 13);
  MsgBox("The zone " + name + " is not in the project tree.");
  ShowObjectError({5, "The zone " + name + "\x11 is damaged."}, "Zone", "VTMSpaceObj10", "CSpace", "Load");
  ASSERT_EQ(messages.shown.size(), 2u);
  // EF BF BD is U+FFFD in UTF-8, one replacement character for the one control byte.
  EXPECT_EQ(messages.shown[0].text, "The zone Nor\xEF\xBF\xBDth office is not in the project tree.");
  EXPECT_NE(messages.shown[1].text.find("Nor\xEF\xBF\xBDth office\xEF\xBF\xBD is damaged."), std::string::npos);
}

TEST_F(MessageTextsTest, DeletionQuestionNamesTheItemOrCountsThem) {
  gnSelectedCount = 1;
  EXPECT_EQ(ConfirmDeletion("  Lobby  "), "<3469>Lobby?");
  gnSelectedCount = 3;
  EXPECT_EQ(ConfirmDeletion("Lobby"), "<3458>3<3459>");
  gnSelectedCount = 0;
  EXPECT_EQ(ConfirmDeletion("Lobby"), "");
}

}  // namespace
}  // namespace QRD41
