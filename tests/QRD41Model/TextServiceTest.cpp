// The text service over a database of the test's own: message and control
// lookups, the metric variant, switched-off rows, languages and drop-down
// lists.

#include <gtest/gtest.h>

#include "QRD41/model/shell/CResource.h"
#include "support/ResourceFixture.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"

namespace QRD41 {
namespace {

using zelkor::test::ResourceFixture;
using zelkor::test::ScriptedMessages;

// Fills a resource database with rows through the fixture, then asks one CResource for texts and
// checks both what it returns and which message boxes it raised. The service opens the database
// when a text is first needed or when OpenResources is called, so rows, language and even the file
// itself can still be changed after construction. ScriptedMessages collects the boxes in order,
// and the unit converter decides between English and metric texts. Both are shared with the
// service, so a test steers or inspects it through them between calls.
class TextServiceTest : public ::testing::Test {
 protected:
  // The flag goes in as false and is ignored afterwards; the metric choice comes from the
  // converter, as the metric test shows by getting the metric text through this same call.
  std::string Control(const std::string& control, const std::string& property, const std::string& index = "") {
    bool metric = false;
    return resource.GetControlText("frmTest", control, property, index, metric);
  }

  // Declaration order matters: resource is built from the three members above it, so they must be
  // constructed before it and destroyed after it.
  ResourceFixture fixture;
  ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{fixture.ProgramFolder(), messages, units};
};

TEST_F(TextServiceTest, MessageTextsAndTheirFailures) {
  fixture.AddMessage(3390, "Already running.");
  fixture.AddMessage(3391, "");
  EXPECT_EQ(resource.GetString(3390), "Already running.");
  EXPECT_EQ(resource.GetString(3391), "");  // an empty text is a text, not a missing one
  EXPECT_TRUE(messages.shown.empty());

  // No row was added for 4999. The placeholder is returned in addition to the box, so a caller
  // always has something to display.
  EXPECT_EQ(resource.GetString(4999), "?????");
  // The size is asserted, not just expected, because the next line indexes the vector.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Translation string with ResourceID: 4999 was not found in the Translations Table");
  EXPECT_EQ(resource.GetString(4999), "?????");
  EXPECT_EQ(messages.shown.size(), 2u) << "the box is shown at every call";
}

TEST_F(TextServiceTest, MetricRowWinsOnlyInTheMetricSystem) {
  fixture.AddControl({"frmTest", "lblArea", "", "CAPTION", "Area (ft2)"});
  fixture.AddControl({"frmTest", "lblArea", "", "CAPTION", "Area (m2)", true});
  fixture.AddControl({"frmTest", "lblName", "", "CAPTION", "Name"});
  EXPECT_EQ(Control("lblArea", "CAPTION"), "Area (ft2)");
  // The same service object is asked again after the switch, so an English text already read must
  // not be handed out for the metric system.
  units.SetMetricFlag(units::kMetric);
  EXPECT_EQ(Control("lblArea", "CAPTION"), "Area (m2)");
  EXPECT_EQ(Control("lblName", "CAPTION"), "Name") << "the plain row is the fallback";
}

TEST_F(TextServiceTest, ControlRowsByIndexDisabledAndMissing) {
  fixture.AddControl({"frmTest", "cboType", "2", "TOOLTIPTEXT", "Second type"});
  // The two flags are metric and disabled, in that order. A disabled row answers with a marker
  // text, unlike the missing row below, which gives an empty one.
  fixture.AddControl({"frmTest", "cmdOld", "", "CAPTION", "Old", false, true});
  EXPECT_EQ(Control("cboType", "TOOLTIPTEXT", "2"), "Second type");
  EXPECT_EQ(Control("cboType", "TOOLTIPTEXT"), "") << "an index belongs to the key";
  EXPECT_EQ(Control("cmdOld", "CAPTION"), "XXDised");
  EXPECT_EQ(Control("cmdNone", "CAPTION"), "");
  EXPECT_TRUE(messages.shown.empty()) << "control lookups never report";
}

TEST_F(TextServiceTest, LanguageDefaultsToEnglishAndAnUnknownOneFails) {
  // Needed even though the text is never read: OpenResources fails on a table without rows, as
  // EmptyTableCannotBeOpened shows.
  fixture.AddMessage(3390, "Already running.");
  EXPECT_EQ(resource.OpenResources(), 1);
  EXPECT_EQ(resource.Language(), "English");
  EXPECT_TRUE(resource.LangArray().empty()) << "one language gives no list of others";

  resource.SetLanguage("");
  EXPECT_EQ(resource.Language(), "English") << "an empty name is ignored";
  // The unknown name is accepted here without a box; the failure appears only at the next opening.
  resource.SetLanguage("Klingon");
  EXPECT_EQ(resource.OpenResources(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "clsResource.OpenResources()");
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(resource.OpenResources(), 0);
  EXPECT_EQ(messages.shown.size(), 2u) << "every later opening tries again";
}

TEST_F(TextServiceTest, LanguageRowWithANullCellCannotBeOpened) {
  // The Null stands in the cell where the next test puts the font name.
  fixture.Execute("INSERT INTO Languages VALUES ('Deutsch', 'Deutsch', NULL, 8, 0)");
  resource.SetLanguage("Deutsch");
  EXPECT_EQ(resource.OpenResources(), 0);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(TextServiceTest, SecondLanguageIsListed) {
  // A language's texts live in a Translations column bearing its name, so the column must exist as
  // well as the Languages row.
  fixture.Execute("ALTER TABLE Translations ADD COLUMN Deutsch TEXT");
  fixture.Execute("INSERT INTO Languages VALUES ('Deutsch', 'Deutsch', 'DejaVu Sans', 9.4, 0)");
  fixture.AddMessage(3390, "Already running.");
  // Must follow AddMessage: the update finds its row by ResourceID and would otherwise change
  // nothing.
  fixture.Execute("UPDATE Translations SET Deutsch = 'Läuft schon.' WHERE ResourceID = 3390");
  resource.SetLanguage("Deutsch");
  EXPECT_EQ(resource.GetString(3390), "Läuft schon.");
  EXPECT_EQ(resource.LangArray(), std::vector<std::string>{"Deutsch"});
  EXPECT_EQ(resource.FontName(), "DejaVu Sans");
  // The stored size is 9.4, of which 9 is kept.
  EXPECT_EQ(resource.FontSize(), 9.0) << "the size is taken as a whole number";
}

TEST_F(TextServiceTest, ATextReadBeforeTheLanguageChangesIsReadAgainInTheNewOne) {
  fixture.Execute("ALTER TABLE Translations ADD COLUMN Deutsch TEXT");
  fixture.Execute("INSERT INTO Languages VALUES ('Deutsch', 'Deutsch', 'DejaVu Sans', 9, 0)");
  fixture.AddMessage(3390, "Already running.");
  fixture.Execute("UPDATE Translations SET Deutsch = 'Läuft schon.' WHERE ResourceID = 3390");
  // This read comes first on purpose: it gives the service an English text that it must not return
  // again once Deutsch is opened.
  EXPECT_EQ(resource.GetString(3390), "Already running.");
  resource.SetLanguage("Deutsch");
  ASSERT_EQ(resource.OpenResources(), 1);
  EXPECT_EQ(resource.GetString(3390), "Läuft schon.");
}

TEST_F(TextServiceTest, EmptyTableCannotBeOpened) {
  EXPECT_EQ(resource.OpenResources(), 0);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(TextServiceTest, MissingDatabaseReportsOnceAndGivesEmptyTexts) {
  // Removing the file now still works as a test because constructing the service has not yet read
  // any text from it.
  std::filesystem::remove(fixture.ProgramFolder() / "Resource.mdb");
  EXPECT_EQ(resource.GetString(3390), "");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "clsResource.OpenResources()");
}

// Drop-down lists: entries stop at the first index with neither a text nor
// a value; switched-off entries are left out; item data is the index.
class DropDownTest : public TextServiceTest {
 protected:
  // Text and value are separate rows under the same index. An empty string writes no row at all,
  // which is how a test makes an entry lacking one of them. The unit goes only to the value row
  // and the disabled flag only to the text row.
  void Entry(int index, const std::string& text, const std::string& value = "", int32_t unit = 0, bool disabled = false) {
    const std::string i = std::to_string(index);
    if (!text.empty()) fixture.AddControl({"frmTest", "cboList", i, "DROPDOWNTEXT", text, false, disabled});
    if (!value.empty()) fixture.AddControl({"frmTest", "cboList", i, "DROPDOWNVALUE", value, false, false, unit});
  }
  // Starts from a fresh vector each time, so entries of an earlier load cannot mix in. The default
  // range is wide enough that the gap rule, not the limit, ends the list.
  std::vector<DropDownEntry> Load(int32_t first = 0, int32_t last = 32768) {
    std::vector<DropDownEntry> entries;
    EXPECT_TRUE(resource.LoadComboBoxEntries("frmTest", "cboList", first, last, entries));
    return entries;
  }
};

// Index 1 is disabled but present, so the reading goes on past it; index 3 has no rows and ends it
// before 4. Item data therefore keeps the index 2 for "Heavy", although it is second in the list.
TEST_F(DropDownTest, EntriesUntilTheFirstGapWithDisabledOnesLeftOut) {
  Entry(0, "Light");
  Entry(1, "Medium", "", 0, true);
  Entry(2, "Heavy");
  Entry(4, "Beyond the gap");
  const std::vector<DropDownEntry> entries = Load();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "Light");
  EXPECT_EQ(entries[0].itemData, 0);
  EXPECT_EQ(entries[1].text, "Heavy");
  EXPECT_EQ(entries[1].itemData, 2);
}

TEST_F(DropDownTest, FormatsBuildTheEntryFromTextValueAndUnit) {
  const int32_t feet = units::UnitConverter::CodeOf("FT_TO_M");
  // The value is stored in feet; in the metric system it is converted, 10 × 0.3048 = 3.048, and
  // the unit's name changes with it.
  Entry(0, "Ceiling", "10", feet);
  struct Case {
    const char* format;
    const char* english;
    const char* metric;
  } cases[] = {
      {"TEXT", "Ceiling", "Ceiling"},
      {"TEXT+VALUE", "Ceiling 10 ft", "Ceiling 3.048 m"},
      {"VALUE", "10 ft", "3.048 m"},
      {"VALUE+TEXT", "10 ft Ceiling", "3.048 m Ceiling"},
      {"", "Ceiling", "Ceiling"},
  };
  for (const Case& c : cases) {
    // Clears the format left by the previous case. For the last case, with an empty format, no row
    // is added, which shows that the text alone is the default.
    fixture.Execute("DELETE FROM Translations WHERE PropertyName = 'DROPDOWNFORMAT'");
    if (*c.format) fixture.AddControl({"frmTest", "cboList", "0", "DROPDOWNFORMAT", c.format});
    // Set again in each round because the round before ended in metric.
    units.SetMetricFlag(units::kEnglish);
    EXPECT_EQ(Load().at(0).text, c.english) << c.format;
    units.SetMetricFlag(units::kMetric);
    EXPECT_EQ(Load().at(0).text, c.metric) << c.format;
  }
}

// Entry 0 survives on its value of 12 alone. At index 1 a value row exists, but without a text its
// 0 counts as the end, so the entry at 2 is not read although it has a text.
TEST_F(DropDownTest, ValueWithoutTextStopsOnlyWhenZero) {
  Entry(0, "", "12");
  Entry(1, "", "0");
  Entry(2, "Never reached");
  const std::vector<DropDownEntry> entries = Load();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "12") << "an entry without text shows its value";
}

// Both limits are inclusive: 1 to 3 gives three entries out of five, and item data starts at 1
// instead of being renumbered from 0.
TEST_F(DropDownTest, RangeLimitsTheEntries) {
  for (int i = 0; i < 5; ++i) Entry(i, "Entry " + std::to_string(i));
  const std::vector<DropDownEntry> entries = Load(1, 3);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries.front().itemData, 1);
  EXPECT_EQ(entries.back().itemData, 3);
}

}  // namespace
}  // namespace QRD41
