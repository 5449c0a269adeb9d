/*
 * Produces the input report of one or more air systems. For each system,
 * GenerateSystemInputDataXML writes the values into a data document under fixed names, then
 * UpdateSystemInputQDF fits a copy of the report definition to that document, and both go to the
 * report builder. The names tie the two together: a value left out of the data makes its line
 * disappear from the definition, so the data must be complete before the definition is adapted.
 * GenerateSystemInputReport runs the loop, stops at the first system that fails and shows the
 * report only when none did.
 */
#include "QRD41/model/system/cSystemInputReport.h"

#include <optional>

#include "ElementStore/ProjectOpening.h"
#include "ElementStore/RecordCheck.h"
#include "QRD41/model/inputreports/InputReportData.h"
#include "QRD41/model/reports/MissingIndexRow.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/system/SystemForm.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace QRD41::cSystemInputReport {

namespace {

namespace fs = std::filesystem;
using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::System_Types;

constexpr const char* kModule = "cSystemInputReport";
constexpr const char* kDataTemplate = "QRDTemplate.xml";
constexpr const char* kDefinition = "QRDSystemInput_qdf.xml";
// Each system of a run overwrites this file; the builder receives the data as text instead. The
// name begins with "Temp" so that the cleanup at the end of the run finds it.
constexpr const char* kDataCopy = "TempData.xml";

// Texts of the report.
constexpr int32_t kMissingDefinition = 3572, kSystemNotLoaded = 3573, kDrawThru = 3574,
                  kBlowThru = 3575, kVentilationMethod0 = 3576, kCoolingYes = 3581, kCoolingNo = 3582,
                  kReheatYes = 3583, kReheatNo = 3584, kHeatingYes = 3585, kHeatingNo = 3586, kPlenum = 3587,
                  kDucted = 3588, kTitle = 3589;

std::string SingleText(float value) { return InputNumberText(value); }
std::string IntegerText(int32_t value) { return std::to_string(value); }

// The report's own texts name the editor's three types; every other type (a
// version-4.0 project's) is named as the editor's list names it.
std::string TypeText(System_Types type) {
  switch (type) {
    case System_Types::SingleZoneCAV: return Text(3578);
    case System_Types::VAV: return Text(3579);
    case System_Types::WaterSourceHeatPump: return Text(3580);
    default: return SystemTypeText(type);
  }
}

// The text of a two-valued setting; anything else is a fault of the stored system.
std::string ChoiceText(int32_t value, int32_t firstText, const char* what) {
  // The value is added to the first text's id, so anything but 0 or 1 would pick an unrelated
  // text. Ventilation method 1, for example, gives text 3576 + 1 = 3577.
  if (value != 0 && value != 1) vb::Raise(vb::err::InvalidProcedureCall, std::string("Unknown ") + what + " " + IntegerText(value) + ".");
  return Text(firstText + value);
}

// Draw-through and blow-through by the fan's own meaning.
std::string ConfigurationText(VTMSystemObj10::FanConfig_Types configuration) {
  // A stored number outside the two named values matches no case and falls through to the error
  // below.
  switch (configuration) {
    case VTMSystemObj10::FanConfig_Types::DrawThru: return Text(kDrawThru);
    case VTMSystemObj10::FanConfig_Types::BlowThru: return Text(kBlowThru);
  }
  vb::Raise(vb::err::InvalidProcedureCall,
            "Unknown fan configuration " + IntegerText(static_cast<int32_t>(configuration)) + ".");
}

// The trimmed name of a stored space of the project, which `system` serves.
std::string SpaceName(int16_t id, CAirSystem& system, const dao::Database& db, const fs::path& workFolder) {
  VTMSpaceObj10::CSpace space;
  space.SetDBHandle(db);
  space.SetFileName(workFolder / (gReportEnvironment.FilePrefix + "SPC.DAT"));
  // A space that does not load says why (a damaged record names its file,
  // the zone, the field and the value): that is the run's error.
  std::optional<vb::ErrorInfo> refused;
  const vb::Connection watch =
      space.OnError.Connect([&](const vb::ErrorInfo& e, std::string_view, std::string_view, std::string_view) {
        if (!refused) refused = e;
      });
  if (!space.Load(id)) {
    // The reasons are tried from the most exact to the least: the error the space itself reported,
    // then a missing index row, and last a general message with the id.
    if (refused) vb::Raise(refused->Number, refused->Description);
    dao::Database index = db;
    ElementStore::RequireIndexRow(index, VTMSpaceObj10::CSpace::Kind.indexTable, id,
                                  "the air system \"" + vb::Trim(system.GetAirSystem().Name()) + "\" serves the zone");
    vb::Raise(vb::vbObjectError, "Error loading space ID#: " + IntegerText(id));
  }
  return vb::Trim(space.Name());
}

// For parts the definition cannot do without: the first node at the path, or an error that names
// the path. Lines that may rightly be absent are looked up directly instead.
xml::Node Single(const xml::DOMDocument& doc, const std::string& path) {
  xml::Node node = doc.selectSingleNode(path);
  if (!node) vb::Raise(vb::err::ObjectVariableNotSet, "The report definition lacks " + path + ".");
  return node;
}

// The result serves both as a query on the data document and as the literal text of a definition's
// data reference. Its spelling, quotes included, must therefore match the definition exactly, or
// SetUnit finds no line.
std::string DataPath(const std::string& name) { return "//DataElement1[@FullName='" + name + "']"; }

// Gives the value line of `name` its unit (and picture); with an empty unit
// the value stands as it is, under `label` when one is given.
struct LineUnit {
  int32_t code;        // converter unit code; units::kNoUnit for a value without one
  const char* format;  // picture in inch-pound units
  const char* formatMetric;
  const char* label;   // nullptr keeps the definition's label
};
// Finds the line by comparing the text of its data element with the path. The path holds single
// quotes, so the comparison puts it in double quotes.
void SetUnit(const xml::DOMDocument& definition, const std::string& name, const LineUnit& unit) {
  xml::Node line = definition.selectSingleNode("//field[data=\"" + DataPath(name) + "\"]");
  if (!line) return;  // the line was dropped: the system has no such value
  // A value without a unit gets an empty attribute rather than the code, and its label has to say
  // what the number means.
  line.setAttribute("units", unit.code == units::kNoUnit ? std::string() : std::to_string(unit.code));
  line.setAttribute("format", unit.format);
  line.setAttribute("formatmetric", unit.formatMetric);
  if (unit.label) line.setAttribute("label", unit.label);
}

// Every line and table cell whose value the data document does not hold
// goes: the system has no such equipment. A heading left with no line under
// it goes with them.
void DropLinesWithoutValues(const xml::DOMDocument& definition, const xml::DOMDocument& data) {
  // Runs before the headings are looked at, since only then does it show which headings have
  // nothing left under them.
  for (xml::Node reference : definition.selectNodes("//field/data")) {
    // The text of each reference is itself a path, which is run against the data document; finding
    // a node is what keeps the line.
    if (data.selectSingleNode(reference.text())) continue;
    xml::Node line = reference.parentNode();
    line.parentNode().removeChild(line);
  }
  for (xml::Node heading : definition.selectNodes("//section")) {
    // Text and comment nodes between elements are stepped over, so that white space in the
    // definition does not count as a line. A heading followed directly by another heading, or by
    // nothing, is empty.
    xml::Node next = heading.nextSibling();
    while (next && next.nodeType() != xml::NodeType::Element) next = next.nextSibling();
    if (!next || next.nodeName() == "section") heading.parentNode().removeChild(heading);
  }
}

// Gives the zone table one row per zone name by cloning its first row, which keeps its own
// reference to "ZoneName". For three zones the row count becomes 4, and the copies get the ids 3
// and 4 and refer to "ZoneName2" and "ZoneName3".
void ListZoneRows(const xml::DOMDocument& definition, size_t zones) {
  xml::Node table = Single(definition, "//table[@name='Zones']");
  table.setAttribute("rows", IntegerText(static_cast<int32_t>(zones + 1)));
  const xml::Node firstRow = Single(definition, "//table[@name='Zones']/row");
  for (size_t z = 2; z <= zones; ++z) {
    xml::Node copy = firstRow.cloneNode(true);
    copy.setAttribute("id", IntegerText(static_cast<int32_t>(z + 1)));
    xml::Node reference = copy.selectSingleNode("cell/data");
    if (!reference) vb::Raise(vb::err::ObjectVariableNotSet, "The zone row of the report definition names no value.");
    reference.SetText(DataPath("ZoneName" + IntegerText(static_cast<int32_t>(z))));
    table.appendChild(copy);
  }
}

void Add(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& name) {
  basErrReport::AddDataElement(document, value, name);
}

}  // namespace

// The texts of the zone table, one per row. A single-zone system gives a heading and then a row
// for each space, so 3 spaces make 4 rows. Other types give one row per zone record with its space
// names joined by commas. A space that cannot be loaded raises an error instead of leaving a gap.
std::vector<std::string> ZoneRows(CAirSystem& system, const dao::Database& db, const fs::path& workFolder) {
  std::vector<std::string> rows;
  VTMSystemObj10::CCZoneData& first = *system.GetZoneData(1);
  if (system.GetAirSystem().SystemType() == System_Types::SingleZoneCAV) {
    const int16_t spaces = first.TotalSpacesInZone();
    rows.push_back("SINGLE ZONE, consisting of  " + IntegerText(spaces) + " space(s): ");
    for (int16_t k = 1; k <= spaces; ++k)
      rows.push_back("\u2022  " + SpaceName(first.SpaceID(k), system, db, workFolder));
    return rows;
  }
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
    std::string name;
    for (int16_t k = 1; k <= zone.TotalSpacesInZone(); ++k)
      name += (name.empty() ? "" : ", ") + SpaceName(zone.SpaceID(k), system, db, workFolder);
    // A zone record without spaces still gets its row, under its own name, so that the rows agree
    // with the number of zones.
    rows.push_back(name.empty() ? vb::Trim(zone.Name()) : name);
  }
  return rows;
}

// Writes the system's values into the data document. What the system does not have is left out
// rather than written as zero, because absence is what removes the line from the definition.
// Reheat, minimum airflow and set points are those of the first zone record and stand for the
// whole system.
void GenerateSystemInputDataXML(Vrbex11::ReportDataDocument& document, CAirSystem& system, const dao::Database& db,
                                const fs::path& workFolder, const std::string& tagName) {
  Trapped(kModule, "GenerateSystemInputDataXML", [&] {
    UpdateUnits();
    basErrReport::UpdateDataXMLHeader(document, tagName, (ReportTemplatesPath() / kDefinition).string());
    VTMSystemObj10::CCAirSystem& header = system.GetAirSystem();
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(1);
    const System_Types type = header.SystemType();
    const bool vav = type == System_Types::VAV;
    Add(document, IntegerText(static_cast<int32_t>(type)), "AirSystemTypeCode");
    Add(document, vb::Trim(header.Name()), "AirSystemName");
    Add(document, TypeText(type), "AirSystemType");
    Add(document, IntegerText(header.SystemStartup()), "SystemStartup");
    Add(document, IntegerText(header.DurationOfOperation()), "DurationOfOperation");
    if (vav)
      Add(document, ChoiceText(system.GetOutVent().SizingMethod(), kVentilationMethod0, "ventilation sizing method"),
          "VentilationSizingMethod");
    VTMSystemObj10::CCCoolData& cooling = system.GetCoolSys();
    Add(document, Text(cooling.Used() ? kCoolingYes : kCoolingNo), "CoolingCoilUsed");
    if (cooling.Used()) {
      // The name stays the same whether the stored value is a temperature, an airflow or an
      // airflow per area; UpdateSystemInputQDF later gives the line the matching unit and label.
      Add(document, SingleText(cooling.SupAirVal()), "SupplyAirTemp");
      Add(document, SingleText(cooling.CoilBypass()), "CoilBypassFactor");
    }
    if (vav) {
      // The VAV branch reports the zone reheat coil under the name the other types use for central
      // heating, so one line of the definition serves both.
      Add(document, Text(zone.ReheatCoil() ? kReheatYes : kReheatNo), "HeatingCoilUsed");
      if (zone.ReheatCoil()) {
        Add(document, SingleText(zone.TermSupTemp()), "SupplyTemp");
        Add(document, SingleText(zone.MinAirValue()), "MinimumAirflowToZones");
        Add(document, IntegerText(static_cast<int32_t>(zone.MinAirSpec())), "MinAirSpec");
      }
    } else {
      VTMSystemObj10::CCHeatData& heating = system.GetHeatSys();
      Add(document, Text(heating.Used() ? kHeatingYes : kHeatingNo), "HeatingCoilUsed");
      if (heating.Used()) Add(document, SingleText(heating.SupAirVal()), "HeatingCoilSupplyTemp");
    }
    VTMSystemObj10::CCFanData& fan = system.GetSupplyFan();
    // Only what the editor lets the engineer choose: a heat pump's blower
    // has no draw-through or blow-through of the editor's.
    if (LayoutFor(type).value_or(SystemLayout{}).fanConfigurationShown)
      Add(document, ConfigurationText(fan.Configuration()), "Configuration");
    Add(document, SingleText(fan.Value()), "FanPerformance");
    // A heat pump system gets none of the return air values, so the lines that refer to them are
    // dropped from its report.
    if (type != System_Types::WaterSourceHeatPump) {
      VTMSystemObj10::CCRetPlenum& plenum = system.GetRetPlenum();
      Add(document, plenum.Used() ? "True" : "False", "CeilingReturnAirPlenumUsed");
      Add(document, Text(plenum.Used() ? kPlenum : kDucted), "ReturnAirType");
      if (HasReturnFan(system)) Add(document, SingleText(system.GetReturnFan().Value()), "ReturnFanPerformance");
      if (plenum.Used()) {
        Add(document, IntegerText(plenum.WallGain()), "WallHeatGain");
        Add(document, IntegerText(plenum.RoofGain()), "RoofHeatGain");
        Add(document, IntegerText(plenum.LightGain()), "LightingHeatGain");
      }
    }
    const std::vector<std::string> zones = ZoneRows(system, db, workFolder);
    // Equals the number of rows ZoneRows returns: for a single-zone system its spaces plus the
    // heading row, otherwise one per zone record.
    const int32_t zoneCount = type == System_Types::SingleZoneCAV ? zone.TotalSpacesInZone() + 1 : header.NumZones();
    Add(document, IntegerText(zoneCount), "NumberOfZones");
    // The first row has no number in its name and the next are "ZoneName2", "ZoneName3" and so on,
    // the names ListZoneRows refers to.
    for (size_t row = 1; row <= zones.size(); ++row)
      Add(document, zones[row - 1], "ZoneName" + (row == 1 ? std::string() : IntegerText(static_cast<int32_t>(row))));
    Add(document, SingleText(zone.OccCoolSetpt()), "CoolingTStatOcc");
    Add(document, SingleText(zone.UnoccCoolSetpt()), "CoolingTStatUnocc");
    Add(document, SingleText(zone.OccHeatSetpt()), "HeatingTStatOcc");
    Add(document, SingleText(zone.UnoccHeatSetpt()), "HeatingTStatUnocc");
    // Each factor under its own name.
    VTMSystemObj10::CCSafetyFactor& safety = system.GetSafetyFactor();
    // The factors are held as fractions and shown as percent: 0.15 becomes 15.
    Add(document, SingleText(vb::ToSingle(safety.Sensible() * 100.0)), "CoolingSensibleSafetyFactor");
    Add(document, SingleText(vb::ToSingle(safety.Latent() * 100.0)), "CoolingLatentSafetyFactor");
    Add(document, SingleText(vb::ToSingle(safety.Heating() * 100.0)), "HeatingSafetyFactor");
  });
}

// Writes a copy of the report definition fitted to one system and returns the copy's file name,
// without its folder. The caller takes an empty name as a failure. `document` must already hold
// the system's values.
std::string UpdateSystemInputQDF(const fs::path& definitionPath, const fs::path& runFolder, int32_t number,
                                 CAirSystem& system, const Vrbex11::ReportDataDocument& document) {
  return Trapped(kModule, "UpdateSystemInputQDF", std::string(), [&] {
    xml::DOMDocument definition;
    if (!definition.load(definitionPath))
      vb::Raise(vb::err::FileNotFound, "The report definition " + definitionPath.string() +
                                           " does not load: " + definition.parseError().reason);
    Single(definition, "//header/title").setAttribute("label", vb::Trim(system.GetAirSystem().Name()) + Text(kTitle));
    // Dropping comes before the units are set: SetUnit passes over a line that is gone, so the
    // code below need not ask again which equipment the system has.
    DropLinesWithoutValues(definition, document.Document());
    // Counts the names in the data document rather than the zone records, so the heading row of a
    // single-zone system gets its table row too. "NumberOfZones" does not begin with the prefix
    // and is not counted.
    const xml::NodeList zoneNames = document.Document().selectNodes("//DataElement1[starts-with(@FullName, 'ZoneName')]");
    ListZoneRows(definition, zoneNames.length());

    // Indexed by the fan's performance unit code, so the order of the entries must follow the
    // codes. Static pressure has a picture of its own for metric units, without decimals.
    const LineUnit fanUnits[] = {{units::kBrakeHorsepower, "##0.0", "##0.0", nullptr},  // brake horsepower
                                 {units::kStaticPressure, "##0.00", "##0", nullptr},   // total static pressure
                                 {units::kKilowatts, "##0.0", "##0.0", nullptr}};  // motor input kW
    for (const auto& [name, fan] :
         {std::pair<const char*, VTMSystemObj10::CCFanData*>{"FanPerformance", &system.GetSupplyFan()},
          {"ReturnFanPerformance", &system.GetReturnFan()}}) {
      // The cast turns a negative code into a very large number, so the single comparison with the
      // table size refuses codes on both sides. The line then keeps the definition's own unit.
      const auto fanUnit = static_cast<size_t>(fan->PerfUnits());
      if (fanUnit < std::size(fanUnits)) SetUnit(definition, name, fanUnits[fanUnit]);
    }
    const LineUnit supplyUnits[] = {{units::kTemperature, "##0.0", "##0.0", "Supply air temperature"},
                                    {units::kAirflow, "######0", "######0", "Supply airflow"},
                                    {units::kAirflowPerArea, "##0.00", "##0.00", "Supply airflow"}};
    const auto supplyUnit = static_cast<size_t>(system.GetCoolSys().SupAirSpec());
    if (supplyUnit < std::size(supplyUnits)) SetUnit(definition, "SupplyAirTemp", supplyUnits[supplyUnit]);
    // The builder's converter knows CFM and CFM/ft²; per person, percent and
    // air changes are said in the line's label.
    const LineUnit minimum[] = {{units::kAirflow, "######0", "######0", "Minimum airflow"},
                                {units::kAirflowPerArea, "##0.00", "##0.00", "Minimum airflow"},
                                {units::kAirflow, "##0.00", "##0.00", "Minimum airflow per person"},
                                {units::kNoUnit, "##0", "##0", "Minimum airflow (% of supply air)"},
                                {units::kNoUnit, "##0.00", "##0.00", "Minimum airflow (air changes per hour)"}};
    // These codes start at 1, the table at 0: code 4 picks the fourth entry, percent of supply
    // air. Code 0 wraps round to the largest size_t and fails the comparison below.
    const auto minimumUnit = static_cast<size_t>(system.GetZoneData(1)->MinAirSpec()) - 1;
    if (minimumUnit < std::size(minimum)) SetUnit(definition, "MinimumAirflowToZones", minimum[minimumUnit]);
    // Numbered per system, since the definitions of all systems in the run lie in the same folder
    // until the report has been shown.
    const std::string name = "Tempqdf" + IntegerText(number) + ".xml";
    definition.save(runFolder / name);
    return name;
  });
}

void GenerateSystemInputReport(const std::string& action, const SystemInputRun& run, const std::string& outputPath,
                               const std::string& outputFile) {
  ReportBusyPointer busy;
  // Declared outside the trapped body so that it can be closed after the body has ended. It stays
  // empty when the run returns before the database is opened.
  std::optional<dao::Database> db;
  Trapped(kModule, "GenerateSystemInputReport", [&] {
    const fs::path templates = ReportTemplatesPath();
    const fs::path dataTemplate = templates / kDataTemplate;
    const fs::path definitionPath = templates / kDefinition;
    const fs::path runFolder = StartReportRun(action, outputPath, outputFile);
    if (!fs::exists(dataTemplate) || run.systems.empty()) return;

    db = dao::DBEngine::Instance().OpenDatabase(IndexDatabasePath(run.workFolder.string(), gReportEnvironment.FilePrefix));
    CAirSystem system;
    system.SetWorkPath(run.workFolder.string());
    system.SetDBHandle(*db);
    system.SetFilePrefix(gReportEnvironment.FilePrefix + "A");
    system.SetDefFileName(gReportEnvironment.FilePrefix + "A00.Dat");
    system.SetMask(0x3FFFFF, 0);

    // Tells whether the report may be shown. A failure sets it back to false, so when the third of
    // three systems fails, nothing is displayed although two were already handed to the builder.
    bool added = false;
    int32_t counter = 0;
    for (int16_t index : run.systems) {
      const auto refuse = [&](const std::string& message) {
        // The busy pointer ends before the message box opens and waits for the user.
        ReportBusyPointer::End();
        MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        added = false;
      };
      // A system its store refuses as damaged ends the run with the store's
      // own words, which name the file, the system, the field and the value.
      std::optional<vb::ErrorInfo> damaged;
      // Set by any error the system reports, while `damaged` keeps only the first damaged-record
      // error. Together they tell a silent failure from a reported one, and a reported one with
      // its own text from one that gets the general message.
      bool said = false;
      const vb::Connection watch =
          system.OnError.Connect([&damaged, &said](const vb::ErrorInfo& error, auto, auto, auto) {
            said = true;
            if (!damaged && error.Number == ElementStore::DamagedRecordError) damaged = error;
          });
      if (!system.Load(index)) {
        // A system whose file is there but whose AirSystemIndex row is gone
        // (its nIndex damaged) loads as none, without a word.
        if (!said) NotLoaded(*db, "AirSystemIndex", index, "the input report asks for the air system");
        refuse(damaged ? damaged->Description : Text(kSystemNotLoaded));
        break;
      }
      // The counter makes the tag unique within the run and also numbers the definition copy: the
      // first system gets the tag base followed by 1 and "Tempqdf1.xml".
      std::string tagName = run.tagBase + IntegerText(++counter);
      if (!fs::exists(definitionPath)) {
        refuse(Text(kMissingDefinition));
        break;
      }
      // A fresh document from the template for each system, so that no value of the previous one,
      // such as a reheat temperature, keeps a line alive in the next report.
      Vrbex11::ReportDataDocument document;
      if (!document.Load(dataTemplate))
        vb::Raise(vb::err::FileNotFound, "The report template " + dataTemplate.string() +
                                             " does not load: " + document.Document().parseError().reason);
      GenerateSystemInputDataXML(document, system, *db, run.workFolder, tagName);
      document.Document().save(runFolder / kDataCopy);
      // Needs the document filled just above, because its contents decide which lines and zone
      // rows the definition keeps.
      const std::string definitionCopy = UpdateSystemInputQDF(definitionPath, runFolder, counter, system, document);
      if (definitionCopy.empty()) {
        added = false;
        break;
      }
      // The tag joins the two halves in the builder: the data goes in here as text, and the report
      // that uses it is added below under the same tag.
      gobjReportBuilder->AddTag(tagName, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix,
                                document.Document().xml());
      gobjReportBuilder->addreport(tagName, gReportEnvironment.FilePrefix, "Input Report", "InputSummary",
                                   definitionCopy);
      added = true;
    }
    // The system gives up its database handle before the database is closed after the trapped
    // body.
    system.SetDBHandle(dao::Database());
    if (added) DisplayReport(action);
    // Stays behind DisplayReport, since the builder was given the definition copies by file name.
    // The pattern covers the data copy and every numbered definition.
    DeleteMatchingFiles(runFolder, "Temp*", "XML");
  });
  if (db) db->Close();
}

}  // namespace QRD41::cSystemInputReport
