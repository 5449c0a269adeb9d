// The air system input report of systems made through the air system editor's
// rules and the libraries: each value under its own label with its unit, in
// both unit systems, the zone list from the zones' spaces, and the runs that
// end without a report.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/system/SystemForm.h"
#include "QRD41/model/system/SystemZones.h"
#include "QRD41/model/system/cSystemInputReport.h"
#include "QRD41Reports/ReportProgram.h"
#include "QRD41SCM/InputCheckFixture.h"
#include "support/TempDir.h"

namespace {

using namespace QRD41;
using VTMSystemObj10::System_Types;
using zelkor::test::TempDir;

const std::filesystem::path kProgramFolder = ZELKOR_PROG_DIR;

class SystemInputReport : public scmtest::InputCheck, protected reporttest::ReportProgram {
 protected:
  // A system of `type` saved through the editor's rules with `edit` applied,
  // serving `spaces`.
  int16_t AddSystem(System_Types type, const std::function<void(SystemFormValues&)>& edit,
                    const std::vector<int16_t>& spaces) {
    SystemForm form(project.Folder(), kProgramFolder, project.db);
    EXPECT_TRUE(form.Load(0));
    form.ChangeSystemType(type);
    SystemFormValues v = form.Values();
    edit(v);
    EXPECT_TRUE(form.Save(v));
    const auto index = static_cast<int16_t>(form.System().Index());
    EXPECT_EQ(SaveSystemZones(project.Folder(), "QRD41", index, spaces), ZoneLinkResult::Saved);
    return index;
  }

  // Runs the report of `systems` into a file; answers the reports made.
  const std::vector<Vrbex11::ReportContent>& Run(const std::vector<int16_t>& systems) {
    TempDir out;
    cSystemInputReport::GenerateSystemInputReport("Save", {project.Folder(), "Air Systems Input Report", systems},
                                                  out.path().string(), "systems.rtf");
    produced = std::filesystem::exists(out / "systems.rtf");
    return gobjReportBuilder->LastBatch().Reports;
  }

  // The report's lines: label -> value with its unit.
  static std::map<std::string, std::string> Lines(const Vrbex11::ReportContent& report) {
    std::map<std::string, std::string> lines;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field) lines[block.Text] = block.Value;
    return lines;
  }
  static std::vector<std::string> ZoneTable(const Vrbex11::ReportContent& report) {
    std::vector<std::string> rows;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Table)
        for (const auto& row : block.Grid.Rows) rows.push_back(row.at(0));
    return rows;
  }

  static void VavEdits(SystemFormValues& v) {
    v.name = "AHU-2 VAV";
    v.startupHour = 6;
    v.hoursOfOperation = 14;
    v.coolingUsed = true;
    v.coolingSupply = 55;
    v.coilBypassFactor = 0.1;
    v.reheatUsed = true;
    v.reheatSupplyTemp = 95;
    v.minimumAirflowUnit = 1;  // CFM/ft²
    v.minimumAirflow = 0.4;
    v.fanPerformanceUnit = 0;  // brake horsepower
    v.fanPerformance = 12.5;
    v.returnFanPerformance = 1.2;  // the template's return fan, in in. of water
    v.drawThru = true;
    v.occupiedCooling = 75;
    v.unoccupiedCooling = 85;
    v.occupiedHeating = 70;
    v.unoccupiedHeating = 60;
    ChooseReturnAir(v, true);
    v.sensibleSafety = 10;  // three different factors: each must show under its own label
    v.latentSafety = 5;
    v.heatingSafety = 20;
  }

  bool produced = false;
};

TEST_F(SystemInputReport, VavSystemReportsEveryStoredValueWithItsUnitInBothUnitSystems) {
  const std::vector<int16_t> spaces = {AddSpace("Office 101"), AddSpace("Lab 102"), AddSpace("Corridor")};
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, spaces);

  // Inch-pound values as stored; metric ones converted from them
  // (°C = (°F − 32) / 1.8, 1 CFM/ft² = 5.08 L/(s·m²)).
  struct Expected {
    const char* label;
    const char* english;
    const char* metric;
  };
  const Expected expected[] = {
      {"Air system name", "AHU-2 VAV", "AHU-2 VAV"},
      {"System starts at hour", "6", "6"},
      {"Hours of operation", "14", "14"},
      {"Supply air temperature", "55.0 °F", "12.8 °C"},
      {"Coil bypass factor", "0.100", "0.100"},
      {"Zone reheat supply air temperature", "95.0 °F", "35.0 °C"},
      {"Minimum airflow", "0.40 CFM/ft²", "2.03 L/s/m²"},
      {"Fan configuration", "Draw-through", "Draw-through"},
      {"Fan performance", "12.5 BHP", "12.5 BHP"},  // brake horsepower in both systems
      {"Return air path", "Return air plenum", "Return air plenum"},
      {"Return fan performance", "1.20 in wg", "299 Pa"},  // 1.2 × 249.089 Pa
      {"Roof load to plenum", "70 %", "70 %"},
      {"Lighting load to plenum", "30 %", "30 %"},
      {"Number of zones", "3", "3"},
      {"Cooling, occupied", "75.0 °F", "23.9 °C"},
      {"Heating, unoccupied", "60.0 °F", "15.6 °C"},
      {"Cooling sensible", "10 %", "10 %"},
      {"Cooling latent", "5 %", "5 %"},
      {"Heating", "20 %", "20 %"},
  };
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    gstrUnits = unitSystem;
    const auto& reports = Run({system});
    ASSERT_TRUE(produced);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Title, "AHU-2 VAV Air System Input Report");
    const auto lines = Lines(reports[0]);
    for (const Expected& e : expected) {
      ASSERT_TRUE(lines.count(e.label)) << e.label;
      EXPECT_EQ(lines.at(e.label), gstrUnits == "ENGLISH" ? e.english : e.metric) << e.label;
    }
    // A VAV system has zone reheat, not central heating.
    EXPECT_FALSE(lines.count("Heating supply air temperature"));
    EXPECT_EQ(ZoneTable(reports[0]), (std::vector<std::string>{"Office 101", "Lab 102", "Corridor"}));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemInputReport, SafetyFactorsAreWrittenUnderTheirOwnNames) {
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, {AddSpace("Office 101")});
  Vrbex11::ReportDataDocument data;
  ASSERT_TRUE(data.Load(ReportTemplatesPath() / "QRDTemplate.xml"));
  VTMSystemObj10::CAirSystem air;
  air.SetDBHandle(project.db);
  air.SetWorkPath(project.Folder().string());
  air.SetFilePrefix("QRD41A");
  air.SetMask(0x3FFFFF, 0);
  ASSERT_TRUE(air.Load(system));
  cSystemInputReport::GenerateSystemInputDataXML(data, air, project.db, project.Folder(), "Tag1");
  const auto value = [&](const std::string& name) {
    return data.Document().selectSingleNode("//DataElement1[@FullName='" + name + "']").text();
  };
  EXPECT_EQ(value("CoolingSensibleSafetyFactor"), "10");
  EXPECT_EQ(value("CoolingLatentSafetyFactor"), "5");
  EXPECT_EQ(value("HeatingSafetyFactor"), "20");
  EXPECT_EQ(value("AirSystemTypeCode"), "8");
  EXPECT_EQ(value("MinAirSpec"), "2");
  EXPECT_EQ(data.Document().selectSingleNode("//Product/TagName").text(), "Tag1");
}

TEST_F(SystemInputReport, EachSystemTypeReportsItsOwnEquipment) {
  const std::vector<int16_t> spaces = {AddSpace("Office 101"), AddSpace("Lab 102"), AddSpace("Corridor")};
  const int16_t single = AddSystem(System_Types::SingleZoneCAV, [](SystemFormValues& v) {
    v.name = "RTU-1";
    v.heatingUsed = true;
    v.heatingSupplyTemp = 105;
    v.coolingUsed = false;
    v.drawThru = false;
    v.fanPerformanceUnit = 1;  // total static pressure
    v.fanPerformance = 2.5;
    ChooseReturnAir(v, false);
  }, spaces);
  const int16_t heatPump = AddSystem(System_Types::WaterSourceHeatPump, [](SystemFormValues& v) {
    v.name = "WSHP-1";
    v.fanPerformanceUnit = 2;  // motor input kW
    v.fanPerformance = 1.5;
  }, {spaces[0]});

  const auto& reports = Run({single, heatPump});
  ASSERT_EQ(reports.size(), 2u);
  const auto rtu = Lines(reports[0]);
  EXPECT_EQ(rtu.at("Cooling coil used"), "No");
  EXPECT_FALSE(rtu.count("Supply air temperature"));
  EXPECT_FALSE(rtu.count("Coil bypass factor"));
  EXPECT_EQ(rtu.at("Heating supply air temperature"), "105.0 °F");
  EXPECT_EQ(rtu.at("Fan configuration"), "Blow-through");
  EXPECT_EQ(rtu.at("Fan performance"), "2.50 in wg");
  EXPECT_EQ(rtu.at("Return air path"), "Ducted return");
  EXPECT_FALSE(rtu.count("Roof load to plenum"));
  EXPECT_FALSE(rtu.count("Return fan performance")) << "the single-zone template has no return fan";
  // One zone of three spaces: a heading row and one bulleted row per space.
  EXPECT_EQ(rtu.at("Number of zones"), "4");
  EXPECT_EQ(ZoneTable(reports[0]), (std::vector<std::string>{"SINGLE ZONE, consisting of  3 space(s): ",
                                                             "\u2022  Office 101", "\u2022  Lab 102",
                                                             "\u2022  Corridor"}));

  const auto wshp = Lines(reports[1]);
  EXPECT_EQ(wshp.at("Fan performance"), "1.5 kW");
  EXPECT_FALSE(wshp.count("Return air path"));
  EXPECT_FALSE(wshp.count("Ventilation sizing method"));
  EXPECT_FALSE(wshp.count("Fan configuration")) << "the heat pump editor offers no such choice";
  // No heading stands over nothing: the heat pump has no return air path.
  std::vector<std::string> headings;
  for (const Vrbex11::Block& block : reports[1].Blocks)
    if (block.Type == Vrbex11::Block::Kind::Heading) headings.push_back(block.Text);
  EXPECT_EQ(headings, (std::vector<std::string>{"General", "Central Cooling", "Heating", "Supply Fan", "Zones",
                                                "Zone Thermostat (first zone)", "Safety Factors"}));
  // Every page names its preparer, as the other input reports do.
  for (const Vrbex11::ReportContent& report : reports) EXPECT_EQ(report.PreparedBy, "J. Ortega");
  EXPECT_EQ(ZoneTable(reports[1]), std::vector<std::string>{"Office 101"});
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemInputReport, ASystemThatDoesNotLoadEndsTheRunWithoutAnyReport) {
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, {AddSpace("Office 101")});
  Run({system, 77});
  EXPECT_FALSE(produced);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3573));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
}

// A system whose file is there but whose AirSystemIndex row is gone (its
// nIndex damaged) loads as none, without a word: the run ends in one box
// naming the index database, the system and the table, and saying to
// restore the project, and no report.
TEST_F(SystemInputReport, ASystemWithoutItsIndexRowEndsTheRunNamingTheRow) {
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, {AddSpace("Office 101")});
  for (const int32_t nIndex : {-1, 0, 13, 1000000000}) {
    SCOPED_TRACE(nIndex);
    project.db.Execute("UPDATE AirSystemIndex SET nIndex = ? WHERE nIndex = ?", {nIndex, system});
    messages.shown.clear();
    Run({system});
    EXPECT_FALSE(produced);
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const std::string& part :
         {std::string(ProjectSchema::ProgramCode) + "INX.MDB",
          "the input report asks for the air system " + std::to_string(system),
          std::string("no row in its table AirSystemIndex"), std::string("Restore the project")})
      EXPECT_NE(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text << "\nlacks: " << part;
    project.db.Execute("UPDATE AirSystemIndex SET nIndex = ? WHERE nIndex = ?", {system, nIndex});
  }
}

// A header no system can have, written over a stored one: the run ends with
// one box, the store's refusal naming the file, the system, the field and
// the value, and no report; nothing reads zones the header does not place.
TEST_F(SystemInputReport, AHeaderNoSystemCanHaveEndsTheRunWithTheStoresRefusal) {
  const struct {
    std::size_t at;  // byte of the field in the header, the file's first record
    int16_t value;
    const char* said;
  } damages[] = {{36, -1, "its zone count is -1"},
                 {36, 0, "its zone count is 0"},
                 {34, -1, "its system type is -1"},
                 {50, 36, "its count of hourly outputs is 36"}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.said);
    const int16_t system = AddSystem(System_Types::VAV, VavEdits, {AddSpace("Office 101")});
    const std::filesystem::path file =
        project.Folder() /
        ProjectSchema::SystemFileName(
            std::string(ProjectSchema::ProgramCode) + std::string(ProjectSchema::AirSystemFileLetter), system);
    {
      std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
      io.seekp(static_cast<std::streamoff>(damage.at));
      const char bytes[2] = {static_cast<char>(damage.value & 0xFF), static_cast<char>((damage.value >> 8) & 0xFF)};
      io.write(bytes, 2);
      ASSERT_TRUE(io.good());
    }
    messages.shown.clear();
    Run({system});
    EXPECT_FALSE(produced);
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const std::string& part : {std::string("\"AHU-2 VAV\""), file.filename().string(), std::string(damage.said)})
      EXPECT_NE(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text << "\nlacks: " << part;
  }
}

// Fault mended: a zone's space whose SpaceIndex row is gone (its nIndex
// damaged) showed "Error loading space ID#: 1" and a plea to contact
// support. The one box names the index database, the table, the column and
// the value, and says to restore the project.
TEST_F(SystemInputReport, AZoneSpaceWithoutItsIndexRowEndsTheRunNamingTheRow) {
  for (const char* nIndex : {"-1", "1000000000"}) {
    SCOPED_TRACE(nIndex);
    const int16_t space = AddSpace("Office 101");
    const int16_t system = AddSystem(System_Types::VAV, VavEdits, {space});
    project.db.Execute("UPDATE SpaceIndex SET nIndex = " + std::string(nIndex) + " WHERE nIndex = ?", {space});
    messages.shown.clear();
    Run({system});
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const std::string& part : {std::string("INX.MDB"), "\"AHU-2 VAV\" serves the zone " + std::to_string(space),
                                    std::string("no row in its table SpaceIndex"), "nIndex is " + std::to_string(space),
                                    std::string("Restore the project")})
      EXPECT_NE(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text << "\nlacks: " << part;
  }
}

// Fault mended: a zone's space the store refuses (its record damaged)
// showed "Error loading space ID#" and a plea to contact support; the box
// is the store's refusal, naming the file, the zone, the field and the value.
TEST_F(SystemInputReport, AZoneSpaceTheStoreRefusesEndsTheRunWithTheRefusal) {
  const int16_t space = AddSpace("Lab 7", [](VTMSpaceObj10::CSpace& s) { s.SetAvgHeight(500); });
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, {space});
  messages.shown.clear();
  Run({system});
  ASSERT_EQ(messages.shown.size(), 1u);
  for (const char* part : {"\"Lab 7\"", "SPC.DAT", "ceiling height is 500"})
    EXPECT_NE(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text << "\nlacks: " << part;
}

TEST_F(SystemInputReport, MissingDefinitionIsToldAndNoSelectionEndsSilently) {
  const int16_t system = AddSystem(System_Types::VAV, VavEdits, {AddSpace("Office 101")});
  Run({});
  EXPECT_FALSE(produced);
  EXPECT_TRUE(messages.shown.empty());

  TempDir program;
  std::filesystem::create_directories(program / "Reports" / "Templates");
  std::filesystem::copy_file(ReportTemplatesPath() / "QRDTemplate.xml", program / "Reports" / "Templates" / "QRDTemplate.xml");
  gReportEnvironment.ProgramFolder = program.path();
  Run({system});
  EXPECT_FALSE(produced);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3572));
}

}  // namespace
