// The zone input report of zones stored through the space library with
// walls, windows, shades, doors, roofs, people, lights and infiltration: each
// zone's items in its data document, the report read back in both unit
// systems, one clean section per zone, and the runs that stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "QRD41/model/inputreports/ZoneReport.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "QRD41Reports/LibraryElements.h"
#include "QRD41Reports/ReportProgram.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "support/TempDir.h"
#include "xml/DOMDocument.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CSpace;
using zelkor::test::TempDir;
namespace fs = std::filesystem;

class ZoneInputReport : public reporttest::LibraryElements, protected reporttest::ReportProgram {
 protected:
  ZoneInputReport() {
    InitializeGlobalData();
    wall = StoreWall("O'Brien's brick wall", kBrickWall);
    roof = StoreRoof("Metal deck roof", kBrickWall);
    window = StoreWindow("Double clear", 5, 4);
    skylight = StoreWindow("Skylight", 4, 4);
    shade = StoreShade("Overhang");
    door = StoreDoor("Steel door", false);
  }

  // An office with two walls (rows 1 and 3), a roof with skylights, people,
  // lights in W/ft², infiltration, a slab on grade and one partition.
  int16_t AddOffice(const std::string& name) {
    return AddSpace(name, [&](CSpace& s) {
      s.GetSpace().SetLength(25);
      s.GetSpace().SetWidth(20);
      s.SetAvgHeight(9);
      s.SetBuildingWeight(70);
      s.GetPeople().SetUnoccDiv(12.5f);
      auto& north = *s.GetWall(1);
      north.SetExposure(1);
      north.SetGrossArea(225);
      north.SetWallWidth(25);
      north.SetWallHeight(9);
      north.SetWallType(wall);
      north.SetWindowType(1, window);
      north.SetWindowQty(1, 3);
      north.SetWindowShade(1, shade);
      auto& west = *s.GetWall(3);
      west.SetExposure(13);
      west.SetGrossArea(180);
      west.SetWallWidth(20);
      west.SetWallHeight(9);
      west.SetWallType(wall);
      west.SetDoorType(door);
      west.SetDoorQty(1);
      auto& top = *s.GetRoof(2);
      top.SetExposure(17);  // horizontal
      top.SetGrossArea(500);
      top.SetLength(25);
      top.SetWidth(20);
      top.SetRoofType(roof);
      top.SetSkylightType(skylight);
      top.SetSkylightQty(2);
      s.GetLight().SetOverheadFixture(1);
      s.GetLight().SetOverheadSpec(1);  // W/ft²
      s.GetLight().SetOverheadWatt(1.2f);
      s.GetPeople().SetSpec(0);
      s.GetPeople().SetActLevel(3);
      s.GetPeople().SetSensibleHeat(250);
      s.GetPeople().SetLatentHeat(200);
      s.GetInfiltration().SetCoolSpec(0);  // CFM
      s.GetInfiltration().SetCoolCFM(50);
      s.GetInfiltration().SetHeatSpec(2);  // air changes
      s.GetInfiltration().SetHeatCFM(0.5f);
      s.SetOAReq1Spec(4);  // percent of supply air
      s.SetOAReq1Value(0.15);
      s.GetFloor().SetFloorType(3);
      s.GetFloor().SetArea(500);
      s.GetFloor().SetExposedPerimeter(45);
      s.GetFloor().SetOverallUValue(0.1f);
      s.GetPartition(2)->SetPartitionType(2);
      s.GetPartition(2)->SetArea(50);
      s.GetPartition(2)->SetUValue(0.3f);
    });
  }

  std::vector<xml::DOMDocument> Run(const std::vector<int16_t>& zones, const std::string& file = "zones.rtf") {
    cZoneReport::ZoneInputReport("Save", {project.Folder(), "Zones" + Text(3471), zones}, out.path().string(), file);
    produced = fs::exists(out / file);
    if (!produced) return {};
    return BuiltDocuments();
  }
  const std::vector<Vrbex11::ReportContent>& Reports() const { return gobjReportBuilder->LastBatch().Reports; }

  static std::vector<std::string> Names(const xml::DOMDocument& data) {
    std::vector<std::string> names;
    for (xml::Node item : data.selectNodes("//DataElement1")) names.push_back(*item.getAttribute("FullName"));
    return names;
  }
  static std::map<std::string, std::string> Values(const xml::DOMDocument& data) {
    std::map<std::string, std::string> values;
    for (xml::Node item : data.selectNodes("//DataElement1"))
      values.emplace(*item.getAttribute("FullName"), item.text());
    return values;
  }
  static std::map<std::string, std::string> Fields(const Vrbex11::ReportContent& report) {
    std::map<std::string, std::string> fields;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field) fields.emplace(block.Text, block.Value);
    return fields;
  }
  static std::vector<std::string> Headings(const Vrbex11::ReportContent& report) {
    std::vector<std::string> headings;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Heading) headings.push_back(block.Text);
    return headings;
  }
  static std::vector<std::vector<std::string>> Rows(const Vrbex11::ReportContent& report, const std::string& heading) {
    for (size_t b = 0; b + 1 < report.Blocks.size(); ++b)
      if (report.Blocks[b].Type == Vrbex11::Block::Kind::Heading && report.Blocks[b].Text == heading &&
          report.Blocks[b + 1].Type == Vrbex11::Block::Kind::Table)
        return report.Blocks[b + 1].Grid.Rows;
    return {};
  }

  int16_t wall = 0, roof = 0, window = 0, skylight = 0, shade = 0, door = 0;
  TempDir out;
  bool produced = false;
};

TEST_F(ZoneInputReport, ZoneItemsComeInTheirOrderWithTheStoredValues) {
  const int16_t office = AddOffice("Office 101");
  const auto sections = Run({office});
  ASSERT_TRUE(produced);
  ASSERT_EQ(sections.size(), 1u);
  const std::vector<std::string> names = {
      "ZoneName", "Area", "Length", "Width", "AvgCeilingHeight", "BuildingWeight", "FixtureType", "LightingWattage",
      "OLUnoccupiedDiversity", "ElectricalWattage", "EEUnoccupiedDiversity", "Occupancy", "ActivityLevel", "Sensible",
      "Latent", "PeopleUnoccupiedDiversity", "MLSensible", "MLUnoccupiedDiversity1", "MLLatent",
      "MLUnoccupiedDiversity2",
      // the first used wall row, then the second under the suffix 2
      "WallExp", "WallGrossArea", "WallWidth", "WallHeight", "WallWindowQty1", "WallWindowQty2", "WallDoorQty",
      "WallType", "FirstWindowType", "FirstWindowShadeType", "WallExp2", "WallGrossArea2", "WallWidth2", "WallHeight2",
      "WallWindowQty12", "WallWindowQty22", "WallDoorQty2", "WallType2", "FirstDoorType2", "RoofExp", "RoofGrossArea",
      "RoofLength", "RoofWidth", "RoofSlope", "RoofSkylightQty", "RoofType", "SkylightType", "DEA", "SpaceUsage",
      "OAReq1", "OAReq2", "DesignCooling", "DesignHeating",
      // the office infiltrates only while the fan is off: the heating design leaves its infiltration out
      "DesignHeatingNotCounted", "InfiltrationOccurs", "FloorType", "Carpeted", "FloorArea", "FloorLength",
      "FloorWidth", "TotalFloorUValue", "ExposedPerimeter", "EdgeInsulationRValue", "NoPartiton1", "PartitionType2",
      "PartitonArea2", "UValue2", "PartitionMinTempofUnconditionalSpace2", "PartitionMaxTempofUnconditionalSpace2"};
  EXPECT_EQ(Names(sections[0]), names);
  const std::pair<const char*, std::string> values[] = {
      {"ZoneName", "Office 101"},
      {"Area", "500"},
      {"BuildingWeight", Text(3474)},
      {"FixtureType", Text(3513)},
      {"LightingWattage", "1.2"},
      {"ActivityLevel", Text(3441)},
      {"WallExp", Text(3404)},
      {"WallExp2", Text(3416)},
      {"WallType", "O'Brien's brick wall"},
      {"FirstWindowType", "Double clear"},
      {"FirstWindowShadeType", "Overhang"},
      {"WallWindowQty1", "3"},
      {"FirstDoorType2", "Steel door"},
      {"RoofExp", Text(3421)},
      {"SkylightType", "Skylight"},
      {"SpaceUsage", Text(3478)},
      {"OAReq1", "15"},
      {"DesignHeating", "0.5"},
      {"DesignHeatingNotCounted", Text(MsgHeatingInfiltrationNotCounted)},
      {"InfiltrationOccurs", Text(3480)},
      {"FloorType", Text(3509)},
      {"PartitonArea2", "50"},
  };
  const auto stored = Values(sections[0]);
  for (const auto& [name, value] : values) EXPECT_EQ(stored.at(name), value) << name;
  EXPECT_EQ(sections[0].selectSingleNode("//Product/TagName").text(), "Zones" + Text(3471) + "1");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ZoneInputReport, ReportReadsInEitherUnitSystem) {
  const int16_t office = AddOffice("St. Mary's office");
  // Stored inch-pound values; metric by the exact factors (1 ft = 0.3048 m,
  // 1 CFM = 0.4719474 L/s, 1 W/ft² = 10.7639 W/m²).
  struct Expected {
    const char* label;
    const char* english;
    const char* metric;
  };
  const Expected fields[] = {
      {"Zone name", "St. Mary's office", "St. Mary's office"},
      {"Floor area", "500.0 ft²", "46.45 m²"},  // the zone form's digits
      {"Length", "25.0 ft", "7.62 m"},
      {"Overhead lighting", "1.20 W/ft²", "12.92 W/m²"},
      {"Occupancy", "10.0 people", "10.0 people"},
      {"People unoccupied diversity", "12.5 %", "12.5 %"},  // a percentage, as the zone form shows it
      {"Design cooling infiltration", "50.0 CFM", "23.6 L/s"},
      {"Design heating infiltration", "0.50 ACH", "0.50 ACH"},
      {"Outdoor air requirement 1", "15 % of supply air", "15 % of supply air"},  // whole, as the zone form
      {"Exposed perimeter", "45.0 ft", "13.72 m"},                                // as the floors page shows it
      {"Skylight type", "Skylight", "Skylight"},
  };
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    gstrUnits = unitSystem;
    Run({office});
    ASSERT_TRUE(produced);
    ASSERT_EQ(Reports().size(), 1u);
    const auto shown = Fields(Reports()[0]);
    const bool english = gstrUnits == "ENGLISH";
    for (const Expected& e : fields) {
      ASSERT_TRUE(shown.count(e.label)) << e.label;
      EXPECT_EQ(shown.at(e.label), english ? e.english : e.metric) << e.label;
    }
    const auto walls = Rows(Reports()[0], "Walls");
    ASSERT_EQ(walls.size(), 2u);
    // The walls page's digits: a tenth of a foot or square foot, a hundredth
    // of a metre or square metre.
    const std::vector<std::string> englishRow = {Text(3404), "225.0", "25.0", "9.0",
                                                 "3",        "0",     "0",    "O'Brien's brick wall"};
    const std::vector<std::string> metricRow = {Text(3404), "20.90", "7.62", "2.74",
                                                "3",        "0",     "0",    "O'Brien's brick wall"};
    EXPECT_EQ(walls[0], english ? englishRow : metricRow);
    EXPECT_EQ(walls[1][0], Text(3416));
    // One detail block per wall and roof, each showing only what its row has.
    const auto headings = Headings(Reports()[0]);
    for (const std::string& title :
         {Text(3500) + Text(3404), Text(3518) + " 2" + Text(3501) + Text(3416), Text(3498) + Text(3421)})
      EXPECT_NE(std::find(headings.begin(), headings.end(), title), headings.end()) << title;
    EXPECT_FALSE(shown.count("Second window type"));
    // Slab on grade only; partition 2 only.
    EXPECT_FALSE(shown.count("Basement wall U-value"));
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "Floor"), 1);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "Partition 1"), 0);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "Partition 2"), 1);
  }
}

TEST_F(ZoneInputReport, EachZoneHasASectionOfItsOwn) {
  const int16_t office = AddOffice("Office 101");
  const int16_t store = AddSpace("Store room");  // no walls, roofs or partitions
  const auto sections = Run({office, store});
  ASSERT_EQ(sections.size(), 2u);
  const auto second = Values(sections[1]);
  EXPECT_EQ(second.at("ZoneName"), "Store room");
  EXPECT_EQ(second.at("NoWall"), Text(3476));
  EXPECT_EQ(second.at("NoRoof"), Text(3477));
  EXPECT_EQ(second.at("NoPartiton"), Text(3483));
  for (const char* first : {"WallExp", "WallExp2", "RoofExp", "PartitonArea2", "FirstDoorType2"})
    EXPECT_FALSE(second.count(first)) << first;
  EXPECT_EQ(sections[1].selectSingleNode("//Product/TagName").text(), "Zones" + Text(3471) + "2");
  ASSERT_EQ(Reports().size(), 2u);
  const auto headings = Headings(Reports()[1]);
  EXPECT_NE(std::find(headings.begin(), headings.end(), "Walls"), headings.end());  // "No walls" under it
  EXPECT_TRUE(Rows(Reports()[1], "Walls").empty());
  EXPECT_TRUE(messages.shown.empty());
}

// A space that infiltrates only while the fan is off, but takes no heating
// infiltration at all, loses nothing at the heating design: no note.
TEST_F(ZoneInputReport, AHeatingInfiltrationOf0HasNoNoteThatItIsNotCounted) {
  const int16_t store = AddSpace("Store room", [](CSpace& s) {
    s.GetInfiltration().SetHeatCFM(0);
    s.GetInfiltration().SetCalcWhenFanOn(false);
  });
  const auto sections = Run({store});
  ASSERT_EQ(sections.size(), 1u);
  const auto values = Values(sections[0]);
  EXPECT_EQ(values.at("DesignHeating"), "0");
  EXPECT_FALSE(values.count("DesignHeatingNotCounted"));
}

// The space store takes a wall row facing up (the calculation takes it as a
// roof's), and so does the report: it names it as it names a roof facing up.
TEST_F(ZoneInputReport, AWallRowFacingUpIsReportedAsTheStoreTakesIt) {
  const int16_t zone = AddSpace("Atrium", [&](CSpace& s) {
    auto& up = *s.GetWall(1);
    up.SetExposure(static_cast<int16_t>(VTMSpaceObj10::SpaceLimits::WallExposure.high));
    up.SetGrossArea(100);
    up.SetWallWidth(10);
    up.SetWallHeight(10);
    up.SetWallType(wall);
  });
  const auto sections = Run({zone});
  ASSERT_TRUE(produced) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_EQ(Values(sections.at(0)).at("WallExp"), Text(3421));
  EXPECT_TRUE(messages.shown.empty());
}

// A zone that does not load stops the run without a report, with one box
// that says why: the zone's own error, which for a damaged zone names the
// data file, the zone, the field and the value. A zone without its
// SpaceIndex row (its nIndex damaged) reports no error of its own: the box
// names the index database, the table, the column and the value (fault
// mended: it said only that the report could not be made).
TEST_F(ZoneInputReport, AZoneThatDoesNotLoadStopsTheRunWithOneBoxSayingWhy) {
  const int16_t office = AddOffice("Office 101");
  const int16_t damaged = AddSpace("Lab 7", [](CSpace& s) { s.SetAvgHeight(500); });
  const struct {
    int16_t zone;
    std::vector<std::string> named;
  } cases[] = {
      {damaged, {"\"Lab 7\"", "SPC.DAT", "ceiling height is 500", "outside 3 to 120 ft"}},
      {77,
       {"INX.MDB", "asks for the zone 77", "no row in its table SpaceIndex", "nIndex is 77", "Restore the project"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    messages.shown.clear();
    Run({office, c.zone});
    EXPECT_FALSE(produced);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    for (const std::string& part : c.named)
      EXPECT_NE(text.find(part), std::string::npos) << text << "\nlacks: " << part;
    EXPECT_NE(text.find(Text(3472)), std::string::npos) << text;
  }
}

// Faults mended: an element of the index database without a name ended in
// "Invalid use of Null", then in a box for every zone ("The window 1 is not
// in the project library"); an element whose index row points elsewhere
// showed that box for every zone. The run stops in one box naming it.
TEST_F(ZoneInputReport, ADamagedRowOfTheIndexDatabaseStopsTheRunWithOneBox) {
  const int16_t office = AddOffice("Office 101");
  const int16_t store = AddOffice("Store 102");
  const struct {
    std::string what, sql;
    int16_t element;
    std::vector<std::string> named;
  } cases[] = {
      // In this order: the second adds its damage to the first's.
      {"a roof's row pointing elsewhere",
       "UPDATE RoofIndex SET nIndex = 32000 WHERE nIndex = ?",
       roof,
       {"The roof " + std::to_string(roof) + " is not in the project library"}},
      {"a window without a name",
       "UPDATE WindowIndex SET szName = NULL WHERE nIndex = ?",
       window,
       {"INX.MDB", "the window " + std::to_string(window), "WindowIndex"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    project.db.Execute(c.sql, {c.element});
    messages.shown.clear();
    Run({office, store});
    EXPECT_FALSE(produced);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[0].text;
    const std::string& text = messages.shown[0].text;
    for (const std::string& part : c.named)
      EXPECT_NE(text.find(part), std::string::npos) << text << "\nlacks: " << part;
  }
}

}  // namespace
