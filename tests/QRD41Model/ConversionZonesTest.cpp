// The zones of a version-3.0 project (its tables held in SQLite, read through
// the same interface as the older format) stored as spaces of a new project,
// with the wall, roof, window and shade elements they need, their tree rows
// and the log lines of what a space had no room for.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "QRD41/model/conversion/ConvertedElements.h"
#include "QRD41/model/conversion/ZoneConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "support/Version30Project.h"
#include "units/UnitConverter.h"

namespace QRD41 {
namespace {
namespace fs = std::filesystem;

struct SilentProgress : conversion::ConversionProgress {
  void StartStep(const std::string&) override {}
  void SetProgress(int32_t value) override { highest = std::max(highest, value); }
  int32_t highest = 0;
};

constexpr const char* kOldTables = R"sql(
-- Office: two walls (windows of two fenestration types, one shade), a roof with a skylight, three partitions.
INSERT INTO Zones VALUES (1, 'Office', 1000, 50, 2, 1.5, 0, 0.1, 0.75, 0, 0.2, 100, 0, 5, 250, 200, 0.3, 500, 100,
  0.4, 0.2, 2, 0.3, 2, 1000, 0, 130);
INSERT INTO GrossArea VALUES (1, 1, 400, 1, 1, 0, 1, 2, 20, 10, 0), (1, 1, 300, 8, 1, 0, 1, 1, 15, 15, 1),
  (1, 1, 1000, 9, 0, 0, 2, 0, 40, 0, 2), (1, 0, 100, 2, 2, 0, 1, 0, 5, 0, 3);
INSERT INTO Partitions VALUES (1, 200, 0.3, 1, 80, 0, 0), (1, 0, 0.3, 1, 80, 1, 60), (1, 150, 0.25, 1, 85, 1, 65),
  (1, 100, 0.2, 1, 85, 1, 65);
INSERT INTO FenestrationType VALUES (1, 1, 0.55, 0.6, 0.5, 2, 1, 1.5, 0.25), (1, 2, 0.45, 0.4, 0, 0, 0, 0, 0);
-- Hall: nine walls, served by an air system.
INSERT INTO Zones VALUES (2, 'Hall', 500, 51, 1, 1000, 1, 0, 500, 1, 0, 20, 1, 0, 250, 200, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0);
INSERT INTO Connect ([Zone Id], [HVAC ID]) VALUES (2, 1);
)sql";

class ZoneConversion : public testing::Test {
 protected:
  ZoneConversion() {
    gobjMessages = &messages;
    sqlite3* db = nullptr;
    sqlite3_open(source.c_str(), &db);
    std::string sql = std::string(zelkor::test::kVersion30Tables) + kOldTables;
    for (int n = 0; n < 9; ++n) {
      sql += "INSERT INTO GrossArea VALUES (2, 1, 100, " + std::to_string(n % 8 + 1) + ", 0, 0, 0, 0, 0, 0, " +
             std::to_string(n) + ");";
    }
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  ~ZoneConversion() override { gobjMessages = nullptr; }

  zelkor::test::BlankProject project;
  zelkor::test::TempDir dir;
  fs::path source = dir / "OLD.MDB";
  zelkor::test::ScriptedMessages messages;
  SilentProgress progress;
  std::ostringstream log;
};

TEST(ConvertedValues, WeightClassesExposuresAndWindowSizes) {
  for (auto [weight, expected] : {std::pair{50.0f, 30.0f},
                                  {30.0f, 30.0f},
                                  {51.0f, 70.0f},
                                  {100.0f, 70.0f},
                                  {50.5f, 130.0f},
                                  {101.0f, 130.0f},
                                  {29.0f, 130.0f}}) {
    EXPECT_EQ(conversion::BuildingWeightClass(weight), expected) << weight;
  }
  const int16_t exposures[] = {0, 3, 5, 7, 9, 11, 13, 15, 1, 0};
  for (int16_t old = 0; old <= 9; ++old) EXPECT_EQ(conversion::GetNewExposure(old), exposures[old]) << old;
}

// A window keeps its old glass area, 5 ft high while its width is one the
// window form allows (0.6 to 1,000 ft); otherwise the height nearest 5 ft at
// which the width is. An area no window can have takes the nearest window.
TEST(ConvertedValues, AWindowKeepsItsGlassAreaInTheSizesTheWindowFormAllows) {
  const struct {
    float area, height, width;
    bool held;
  } cases[] = {
      {20, 5, 4, true},          {3, 5, 0.6f, true},      {2.9f, 2.9f / 0.6f, 0.6f, true}, {0.36f, 0.6f, 0.6f, true},
      {5000, 5, 1000, true},     {6000, 6, 1000, true},   {1e6f, 1000, 1000, true},        {0, 0.6f, 0.6f, false},
      {0.3f, 0.6f, 0.6f, false}, {-4, 0.6f, 0.6f, false}, {2e6f, 1000, 1000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    const conversion::WindowSize size = conversion::ConvertedWindowSize(c.area);
    EXPECT_FLOAT_EQ(size.height, c.height);
    EXPECT_FLOAT_EQ(size.width, c.width);
    EXPECT_EQ(size.holdsArea, c.held);
    if (c.held) {
      EXPECT_FLOAT_EQ(size.height * size.width, c.area);
    }
  }
}

TEST_F(ZoneConversion, ZonesBecomeSpacesWithTheirElementsTreeRowsAndLog) {
  auto old = jet::OpenSourceDatabase(source);
  conversion::ConversionContext context{*old, project.Folder(), "QRD41", ZELKOR_PROG_DIR, progress, log};
  context.summerDB = 95;
  context.winterDB = 5;
  ASSERT_TRUE(conversion::ZoneDataConversion(context)) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_LE(progress.highest, 100);

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  VTMSpaceObj10::CSpace office;
  office.SetDBHandle(db);
  office.SetFileName(project.File("SPC.DAT"));
  ASSERT_TRUE(office.Load(context.zones.at(1).spaceIndex));
  EXPECT_EQ(vb::Trim(office.Name()), "Office");
  EXPECT_FLOAT_EQ(office.AvgHeight(), 9.0f);
  EXPECT_FLOAT_EQ(office.BuildingWeight(), 30.0f);
  EXPECT_EQ(office.GetPeople().ActLevel(), 0);  // old level 5
  EXPECT_EQ(office.GetLight().OverheadSpec(), 1);
  EXPECT_FLOAT_EQ(office.GetFloor().OverallUValue(), 0.05f);
  EXPECT_FLOAT_EQ(office.GetFloor().WallUValue(), 0.08f);
  EXPECT_FLOAT_EQ(office.GetFloor().MaxSpaceTemp(), 75.0f);
  EXPECT_EQ(office.GetFloor().FloorType(), 4);

  // Two walls (the row with wall type 0 is not one), both of one wall element.
  EXPECT_EQ(office.GetWall(1)->Exposure(), 3);
  EXPECT_EQ(office.GetWall(2)->Exposure(), 1);
  EXPECT_EQ(office.GetWall(3)->Exposure(), 0);
  EXPECT_EQ(office.GetWall(1)->WallType(), office.GetWall(2)->WallType());
  EXPECT_GT(office.GetWall(1)->WindowShade(1), 0);
  EXPECT_EQ(office.GetWall(1)->WindowShade(1), office.GetWall(2)->WindowShade(1));  // one shade per type and zone
  EXPECT_NE(office.GetWall(1)->WindowType(1), office.GetWall(1)->WindowType(2));
  EXPECT_EQ(office.GetWall(2)->WindowType(1), office.GetWall(2)->WindowType(2));  // the same glass type twice
  EXPECT_EQ(office.GetRoof(1)->Exposure(), 17);
  EXPECT_GT(office.GetRoof(1)->SkylightType(), 0);

  VTMWindowObj10::CWindow window;
  window.SetDBHandle(db);
  window.SetFileName(project.File("WIN.DAT"));
  ASSERT_TRUE(window.Load(office.GetWall(1)->WindowType(1)));
  EXPECT_FLOAT_EQ(window.Height(), 5.0f);
  EXPECT_FLOAT_EQ(window.Width(), 4.0f);  // 20 ft² of glass
  EXPECT_FLOAT_EQ(window.OverallUValue(), 0.55f);
  EXPECT_EQ(vb::Trim(window.Name()), "Office" + Text(3383) + "1" + Text(3382) + "1");

  // Partitions: the first two with area; the first takes the heating design temperature.
  EXPECT_FLOAT_EQ(office.GetPartition(1)->MaxSpaceTemp(), 80.0f);
  EXPECT_FLOAT_EQ(office.GetPartition(1)->MinSpaceTemp(), 5.0f);
  EXPECT_FLOAT_EQ(office.GetPartition(2)->Area(), 150.0f);

  // The served zone has no tree row of its own; the others and every element have one.
  std::vector<std::string> keys;
  for (const tree::TreeRow& row : tree::ReadTreeFile(project.TreeDatabase())) {
    if (row.key.starts_with("ZONE") || row.key.starts_with("WALL") || row.key.starts_with("ROOF") ||
        row.key.starts_with("WIND") || row.key.starts_with("SHADE")) {
      keys.push_back(row.key + ":" + row.category);
    }
  }
  EXPECT_NE(std::find(keys.begin(), keys.end(), "ZONE1:UAZ"), keys.end());
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("ZONE"); }), 1);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "WALL1:WALL"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "ROOF1:ROOF"), keys.end());

  const std::string text = log.str();
  EXPECT_NE(text.find("* Hall" + Text(3368) + "9" + Text(3369) + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("* Office" + Text(3373) + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("* Office" + Text(3375) + "\r\n"), std::string::npos);
  // The section's heading, once, before its first line.
  const std::string star = " " + std::string(61, '*') + "\r\n";
  ASSERT_NE(text.find(star), std::string::npos);
  EXPECT_LT(text.find(star), text.find("* "));
  EXPECT_EQ(text.find(star, text.find(star) + 2 * star.size()), std::string::npos) << text;
}

// The conversion with the program's texts, so that a log line reads as the
// user reads it.
class ZoneConversionWithTexts : public ZoneConversion {
 protected:
  ZoneConversionWithTexts() { gobjResource = &resource; }
  ~ZoneConversionWithTexts() override { gobjResource = nullptr; }
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
};

// Windows whose old glass area a 5 ft high window cannot take within the
// window form's limits: each is read back through the window store with its
// glass area, and one that no window the form allows can hold is named in
// the log.
TEST_F(ZoneConversionWithTexts, EveryConvertedWindowIsOneTheWindowStoreReadsWithItsGlassArea) {
  const struct {
    const char* stored;
    float area;
    bool held;
    const char* shown;  // in the log line of an area no window can have
  } walls[] = {{"2", 2, true, ""},
               {"6000", 6000, true, ""},
               {"20", 20, true, ""},
               {"0.1", 0.1f, false, " 0.1 "},
               {"2e6", 2e6f, false, " 2,000,000 "}};
  std::string sql =
      "INSERT INTO Zones VALUES (3, 'Annex', 500, 51, 1, 1000, 1, 0, 500, 1, 0, 20, 1, 0, 250, 200, 0, "
      "0, 0, 0, 0, 0, 0, 0, 0, 0, 0);"
      "INSERT INTO FenestrationType VALUES (3, 1, 0.55, 0.6, 0, 0, 0, 0, 0);";
  for (size_t n = 0; n < std::size(walls); ++n) {
    sql += "INSERT INTO GrossArea VALUES (3, 1, 3e6, " + std::to_string(n + 1) + ", 0, 0, 1, 0, " + walls[n].stored +
           ", 0, " + std::to_string(n) + ");";
  }
  ASSERT_EQ(zelkor::test::ChangeVersion30Project(source, sql), "");

  auto old = jet::OpenSourceDatabase(source);
  conversion::ConversionContext context{*old, project.Folder(), "QRD41", ZELKOR_PROG_DIR, progress, log};
  ASSERT_TRUE(conversion::ZoneDataConversion(context)) << (messages.shown.empty() ? "" : messages.shown[0].text);

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  VTMSpaceObj10::CSpace annex;
  annex.SetDBHandle(db);
  annex.SetFileName(project.File("SPC.DAT"));
  ASSERT_TRUE(annex.Load(context.zones.at(3).spaceIndex));
  const std::string text = log.str();
  for (size_t n = 0; n < std::size(walls); ++n) {
    SCOPED_TRACE(walls[n].area);
    VTMWindowObj10::CWindow window;
    window.SetDBHandle(db);
    window.SetFileName(project.File("WIN.DAT"));
    std::string refused;
    const vb::Connection errors =
        window.OnError.Connect([&](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view) {
          refused = error.Description;
        });
    if (!window.Load(annex.GetWall(static_cast<int16_t>(n + 1))->WindowType(1))) {
      ADD_FAILURE() << refused;
      continue;
    }
    if (walls[n].held) {
      EXPECT_FLOAT_EQ(window.Height() * window.Width(), walls[n].area);
    }
    const size_t line = text.find("* " + vb::Trim(window.Name()));
    EXPECT_EQ(line != std::string::npos, !walls[n].held) << text;
    if (line != std::string::npos) {
      EXPECT_NE(text.substr(line, text.find("\r\n", line) - line).find(walls[n].shown), std::string::npos)
          << "the line gives the old glass area";
    }
  }
}

}  // namespace
}  // namespace QRD41
