// The program folder's text database as the build makes it: every id the
// program asks for has a text, and texts the program compares with each
// other read alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "QRD41/model/shell/CResource.h"
#include "VTMSpaceObj10/InternalGains.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;

class ResourceDatabaseTest : public ::testing::Test {
 protected:
  std::string Text(int32_t id) { return resource.GetString(id); }

  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
};

// Every literal id in a GetString call of the program's sources, or in a
// call of the program's Text, which asks GetString.
std::set<int32_t> IdsAskedForInSources() {
  static const std::regex call(R"(\b(?:GetString|Text)\(\s*(\d+)\s*\))");
  std::set<int32_t> ids;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZELKOR_SOURCE_DIR) / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
      ids.insert(std::stoi((*it)[1].str()));
  }
  return ids;
}

TEST_F(ResourceDatabaseTest, EveryIdTheProgramAsksForHasAText) {
  for (int32_t id : IdsAskedForInSources()) {
    messages.shown.clear();
    Text(id);
    EXPECT_TRUE(messages.shown.empty()) << "the program asks for text " << id << ", which the database lacks";
  }
}

// Pairs of texts the program compares: a list entry and the text that
// selects or recognises it.
TEST_F(ResourceDatabaseTest, TextsTheProgramComparesReadAlike) {
  const std::pair<int32_t, int32_t> alike[] = {
      {3438, 3196}, {3227, 3223},                              // user-defined activity level and space usage
      {3224, 3420}, {3225, 3421}, {3295, 3403},                // exposure entries 0 and 1
      {3237, 3236}, {3239, 3238}, {3241, 3240}, {3243, 3242},  // none entries of the zone form
      {3245, 3244}, {3247, 3246}, {3249, 3248}, {3251, 3250},
      {2980, 3210}, {2981, 3248}, {3126, 3206}, {3127, 3236},  // quick editors back to the zone form
      {2867, 3209}, {2868, 3246}, {3003, 3208}, {3004, 3242}, {3005, 3208}, {3006, 3244},
      {3141, 3207}, {3142, 3238}, {3143, 3207}, {3144, 3240}, {3145, 3211}, {3146, 3250},
      {4035, 4130}, {4130, 4207}, {4188, 4141}, {4163, 3874}, {4206, 4143},  // spreadsheet
      {4204, 4126}, {4182, 4127}, {4183, 4128}, {4210, 3403}, {4211, 3420},
      {3662, 3653}, {3663, 3654}, {3664, 3653}, {3665, 3653},  // carpet items of the global replace
  };
  for (const auto& [a, b] : alike) EXPECT_EQ(Text(a), Text(b)) << "texts " << a << " and " << b;
  // Section widths, rows and values are found by the section's key.
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(Text(3927 + k), Text(3877 + 3 * k)) << "section " << k;
    EXPECT_EQ(Text(3934 + k), Text(3877 + 3 * k)) << "section " << k;
    EXPECT_EQ(Text(k == 0 ? 4162 : 4119 + k), Text(3877 + 3 * k)) << "section " << k;
  }
  EXPECT_EQ(Text(4062), Text(4143) + ";" + Text(4144));
  EXPECT_EQ(Text(4058), Text(4141) + ";" + Text(4142));
  EXPECT_EQ(Text(3951), Text(4126) + ";" + Text(4127) + ";" + Text(4128));
  EXPECT_NE(Text(3223), "") << "the user-defined usage must not be empty";
  EXPECT_TRUE(messages.shown.empty());
}

// The zone form lists the activity levels by these names and fills in their
// heat gains per person (Btu/h): each name must say which gains it stands for.
TEST_F(ResourceDatabaseTest, ActivityLevelsAreNamedForTheGainsTheyFillIn) {
  struct Level {
    const char* name;
    float sensible, latent;
  };
  const Level levels[] = {{"Seated at Rest", 230, 120}, {"Office Work", 245, 205}, {"Sedentary Work", 280, 270},
                          {"Medium Work", 295, 455},    {"Heavy Work", 525, 925},  {"Dancing", 305, 545},
                          {"Athletics", 710, 1090}};
  for (int16_t level = 1; level <= 7; ++level) {
    const Level& expected = levels[level - 1];
    EXPECT_EQ(Text(3438 + level), expected.name) << "level " << level;
    const auto gains = VTMSpaceObj10::ActivityLevelGains(level);
    ASSERT_TRUE(gains) << "level " << level;
    EXPECT_EQ(gains->sensible, expected.sensible) << expected.name;
    EXPECT_EQ(gains->latent, expected.latent) << expected.name;
  }
}

TEST_F(ResourceDatabaseTest, SectionKeysAreXmlNames) {
  static const std::regex xmlName("[A-Za-z_][A-Za-z0-9_.-]*");
  std::set<std::string> keys;
  for (int k = 0; k < 7; ++k) {
    const std::string key = Text(3877 + 3 * k);
    EXPECT_TRUE(std::regex_match(key, xmlName)) << key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 7u);
}

}  // namespace
}  // namespace QRD41
