/*
 * Checks how free text becomes a tag name: reserved characters are replaced, a name already taken
 * gets a number, and a system name is joined with a zone name. The numbering functions ask a
 * predicate whether a name is taken, and TakenAmong builds it from a set, so each case states its
 * own taken names. A limit of fifty characters governs both the numbering and the joining.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QRD41TAG2/TagErrors.h"
#include "QRD41TAG2/TagNames.h"
#include "vb/Error.h"

namespace QRD41TAG2 {
namespace {

// The set is captured by value, so the predicate outlives the temporary sets passed in.
NameTaken TakenAmong(const std::set<std::string>& names) {
  return [names](const std::string& name) { return names.count(name) > 0; };
}

TEST(CleanNameTest, ReplacesReservedCharactersInPlaceAndTrims) {
  const struct {
    const char* name;
    const char* cleaned;
  } cases[] = {
      {"AHU #1 (North)", "AHU _1 _North_"},
      {"Zone 3.2", "Zone 3_2"},
      {"  AHU-1, Main_Wing  ", "AHU-1, Main_Wing"},
      {"`~!@#$%^&*()+={}[]|\\:;'<>.?/\"", "_____________________________"},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanName(c.name), c.cleaned) << c.name;
}

TEST(AutoNewTagNameTest, NumbersTheNameOrRaisesItsNumber) {
  // An unnumbered name gets a number even when nothing is taken, while a free "AHU-1(7)" stays as
  // it is. "(East)" holds no number, so its closing parenthesis gives way to "(1)".
  const struct {
    const char* name;
    std::set<std::string> taken;
    const char* expected;
  } cases[] = {
      {"AHU-1", {"AHU-1"}, "AHU-1(1)"},
      {"AHU-1", {"AHU-1", "AHU-1(1)"}, "AHU-1(2)"},
      {"AHU-1(7)", {}, "AHU-1(7)"},
      {"AHU-1(7)", {"AHU-1(7)"}, "AHU-1(8)"},
      {"AHU-1(12)", {"AHU-1(12)"}, "AHU-1(13)"},
      {"AHU-1(7", {}, "AHU-1(7(1)"},
      {"Main (East)", {}, "Main (East(1)"},
      {"ahu-1", {"AHU-1(1)"}, "ahu-1(1)"},  // names compare with case
  };
  for (const auto& c : cases) EXPECT_EQ(GetAutoNewTagName(TakenAmong(c.taken), c.name), c.expected) << c.name;
}

TEST(AutoNewTagNameTest, KeepsNumberedNamesWithinFiftyCharacters) {
  const std::string sixty(60, 'A');
  EXPECT_EQ(CheckDuplicateTagNames(TakenAmong({}), sixty), sixty);  // a free name keeps its length

  // 47 characters of the base and the three of "(1)" make 50.
  const std::string first = GetAutoNewTagName(TakenAmong({sixty}), sixty);
  EXPECT_EQ(first, std::string(47, 'A') + "(1)");

  // Raising the number from 9 to 10 cuts the base to keep 50 characters.
  const std::string ninth = std::string(47, 'A') + "(9)";
  EXPECT_EQ(GetAutoNewTagName(TakenAmong({ninth}), ninth), std::string(46, 'A') + "(10)");
}

TEST(AutoNewTagNameTest, BlankNameIsAnError) {
  try {
    GetAutoNewTagName(TakenAmong({}), "   ");
    // Without this line a call that throws nothing would pass the test.
    FAIL() << "no error";
  } catch (const vb::Error& error) {
    EXPECT_EQ(error.Number(), kErrNoTagName);
    EXPECT_EQ(error.Info().Description, "Error.  No Tag name was specified.");
  }
}

TEST(ZoneTagNameTest, ShortensOnlyTheSystemPart) {
  const std::string system(32, 'S');
  const std::string zone(24, 'Z');

  // 32 + 1 + 24 is 57, so the system part loses 7 characters and keeps 25.
  const std::string terminal = ZoneTagName(system, zone);
  EXPECT_EQ(terminal, std::string(25, 'S') + "-" + zone);
  EXPECT_EQ(terminal.size(), 50u);

  // The four characters of the suffix come off the system part too: 25 - 4 = 21.
  const std::string fanCoil = ZoneTagName(system, zone, "-FCU");
  EXPECT_EQ(fanCoil, std::string(21, 'S') + "-" + zone + "-FCU");

  EXPECT_EQ(ZoneTagName("AHU-1", "Lobby"), "AHU-1-Lobby");
  // A zone name that alone passes the limit leaves nothing of the system.
  EXPECT_EQ(ZoneTagName("AHU-1", std::string(55, 'Z')), "-" + std::string(55, 'Z'));
}

}  // namespace
}  // namespace QRD41TAG2
