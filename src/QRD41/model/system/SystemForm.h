#pragma once
// The rules of the air system editor without its widgets: what it shows of an
// air system, which fields each system type offers, what a change of system
// type does, which entries are refused and how a save writes the entries back.
//
//   SystemForm form(workFolder, programFolder, db);
//   form.Load(index);                       // 0: a new system from the default file
//   SystemFormValues shown = form.Values();
//   ...  the user edits `shown`  ...
//   if (auto failure = Validate(shown)) ...  // tab, control and message of the first fault
//   form.Save(shown);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "dao/Database.h"

namespace QRD41 {

// The system types the editor offers, in the order of its type list.
inline constexpr VTMSystemObj10::System_Types SystemFormTypes[] = {
    VTMSystemObj10::System_Types::SingleZoneCAV, VTMSystemObj10::System_Types::VAV,
    VTMSystemObj10::System_Types::WaterSourceHeatPump};

// Which parts of the editor a system type shows and allows.
struct SystemLayout {
  bool ventilationSizingShown = false;  // the sizing method list and its label
  bool centralHeatingShown = false;     // the central heating frame
  bool zoneReheatShown = false;         // the zone reheat frame (reheat, its supply air, minimum airflow)
  bool fanConfigurationShown = false;   // draw-thru / blow-thru
  bool ceilingPlenumAllowed = false;    // the ceiling return air plenum option
  bool coolingSupplyUnitChoosable = false;  // false: the cooling supply is a supply temperature
  int32_t heatingCaptionId = 0;         // text of the central heating box; 0 keeps the caption
};

// The layout of `type`; none for a type the editor does not offer.
std::optional<SystemLayout> LayoutFor(VTMSystemObj10::System_Types type);

// What the editor shows for a system of `type`. A stored system of a type the
// editor does not offer (one a version-4.0 project brought) shows every
// field with what it holds and forces none of them: the editor keeps what it
// cannot choose.
SystemLayout ShownLayout(VTMSystemObj10::System_Types type);

// The types the editor's list holds for a system of type `stored`: the types
// it offers, then the stored type when it is another, so that the list shows
// the type the system has and a save keeps it.
std::vector<VTMSystemObj10::System_Types> SystemTypeChoices(VTMSystemObj10::System_Types stored);

// The name of system type `type`, as the editor's list and the reports show
// it; a stored value that is no system type is named by its number.
std::string SystemTypeText(VTMSystemObj10::System_Types type);

// What the editor shows of one air system, in the records' own units
// (degrees F, CFM, CFM/ft2, hours); percentages as whole percent.
struct SystemFormValues {
  std::string name;
  VTMSystemObj10::System_Types type = VTMSystemObj10::System_Types::SingleZoneCAV;
  int16_t ventilationSizingMethod = 0;  // position in the sizing method list
  double startupHour = 0;
  double hoursOfOperation = 0;

  bool coolingUsed = false;
  int32_t coolingSupplyUnit = 0;  // 0 supply temperature, 1 airflow, 2 airflow per floor area
  double coolingSupply = 0;
  double coilBypassFactor = 0;

  bool heatingUsed = false;
  double heatingSupplyTemp = 0;

  // The first zone's terminal and thermostat: what the editor shows of the
  // zones, and writes to each of them when changed.
  bool reheatUsed = false;
  double reheatSupplyTemp = 0;
  int32_t minimumAirflowUnit = 0;  // position: CFM, CFM/ft2, CFM/person, % of supply air, ACH
  double minimumAirflow = 0;

  bool drawThru = false;
  int32_t fanPerformanceUnit = 0;  // 0 brake horsepower, 1 total static pressure, 2 motor input kW
  double fanPerformance = 0;

  // The return fan, which only a system that has one shows: its performance
  // in the unit its record gives (the supply fan's codes).
  bool returnFanShown = false;
  int32_t returnFanPerformanceUnit = 0;
  double returnFanPerformance = 0;

  double occupiedCooling = 0;  // the first zone's thermostat
  double unoccupiedCooling = 0;
  double occupiedHeating = 0;
  double unoccupiedHeating = 0;

  bool ceilingPlenum = false;
  double roofLoadToPlenum = 0;  // percent
  double lightLoadToPlenum = 0;
  double wallLoadToPlenum = 0;

  double sensibleSafety = 0;  // percent
  double latentSafety = 0;
  double heatingSafety = 0;
};

// Whether the air system has a return fan the calculation runs: one the
// sizing sizes or the simulation gives power and heat.
bool HasReturnFan(VTMSystemObj10::CAirSystem& system);

// The limits of a numeric entry, both included.
struct FieldLimits {
  double min = 0;
  double max = 0;
  bool Contains(double value) const { return value >= min && value <= max; }
};
FieldLimits CoolingSupplyLimits(int32_t unit);
FieldLimits MinimumAirflowLimits(int32_t unit);
FieldLimits FanPerformanceLimits(int32_t unit);

// The shares of the roof, lighting and wall load that go to the plenum when
// the ceiling plenum option is chosen (percent); the ducted return takes none.
inline constexpr double DefaultRoofLoadToPlenum = 70;
inline constexpr double DefaultLightLoadToPlenum = 30;
inline constexpr double DefaultWallLoadToPlenum = 0;
// Whether the cooling supply is a supply air temperature: the type fixes it
// so, or its unit list is at the temperature.
bool CoolingSupplyIsTemperature(const SystemFormValues& values);
// Chooses the return air path and puts in that path's plenum shares.
void ChooseReturnAir(SystemFormValues& values, bool ceilingPlenum);

enum class SystemFormTab { General = 0, Plenum = 1 };

// The first entry the editor refuses: the tab it is on, the control's name
// and the text id of the message.
struct ValidationFailure {
  SystemFormTab tab;
  std::string control;
  int32_t messageId;
  // The other field a rule between fields names (the set point the cooling
  // supply must lie below); empty for a value outside its own limits.
  std::string otherControl{};
};
std::optional<ValidationFailure> Validate(const SystemFormValues& values);
// Every field shown and in use that lies outside its limits, in the order of
// the editor's fields: what the form marks of a system opened as stored.
std::vector<ValidationFailure> ValuesOutsideLimits(const SystemFormValues& values);

// Text ids the editor shows.
inline constexpr int32_t MsgEmptySystemName = 3044;
inline constexpr int32_t MsgInvalidNumber = 3398;
// A cooling supply air temperature at or above the occupied cooling set
// point: the message names both, in three parts around them.
inline constexpr int32_t MsgSupplyNotBelowSetPoint = 6700;
// The name of system type n is text TextSystemTypes + n; the text itself
// leads the number of a value that is no system type.
inline constexpr int32_t TextSystemTypes = 6741;
// Above the list of a system's stored values its limits refuse.
inline constexpr int32_t TextRefusedValues = 6972;
// Above the list of the refused values of fields the form does not show,
// and after each the value a save stores instead ("saving stores %1").
inline constexpr int32_t TextReplacedValues = 6985;
inline constexpr int32_t TextDroppedSpace = 6995;
inline constexpr int32_t TextReplacedBy = 6986;

// One air system of the open project, as the editor holds it.
class SystemForm {
 public:
  // `db` is the project's open index database; the templates of the other
  // system types lie in `programFolder`.
  SystemForm(std::filesystem::path workFolder, std::filesystem::path programFolder, const dao::Database& db);

  VTMSystemObj10::CAirSystem& System() { return *system_; }

  // Stored system `index`, or a new one from the project's default file when
  // 0; false when it could not be read (the system's OnError says why). A
  // stored system is taken as stored: what its limits refuse is listed in
  // HeldRefusals for the form to show marked and have corrected.
  bool Load(int16_t index);
  // What the system, as loaded or as a refused Save wrote it, holds that
  // its limits refuse; empty once every field holds.
  const ElementStore::Refusals& HeldRefusals() const { return refusals_; }
  // The values of fields the form does not show that their limits refused
  // when the system was loaded, each replaced by the value a new system of
  // its type has: a save stores the replacements.
  const std::vector<VTMSystemObj10::ReplacedValue>& ReplacedValues() const { return replaced_; }
  // The form's notice of both, each value with its limits in the units
  // shown, a replaced one with what replaces it; empty when there are none.
  std::string RefusedValuesText() const;

  SystemFormValues Values();

  // Gives the system the defaults of `type` from its template, keeping its
  // name and index; a type whose template is missing keeps the system's data
  // and only takes the type. Answers whether a template was read.
  bool ChangeSystemType(VTMSystemObj10::System_Types type);

  // Writes `values` into the system and stores it. A thermostat, reheat or
  // minimum airflow entry changed from what the first zone holds goes to
  // every zone of the system (the others keep each zone's own), and each zone
  // takes the name of its spaces. False when the system then holds a value
  // its limits refuse (HeldRefusals names them; nothing is stored) or the
  // store refused it (a name another system has).
  bool Save(const SystemFormValues& values);

 private:
  void WriteValues(const SystemFormValues& values);

  // The folder and file a new system of a type is read from.
  struct TemplateFile {
    std::filesystem::path folder;
    std::string name;
  };
  TemplateFile TemplateOf(VTMSystemObj10::System_Types type) const;
  void ReplaceValuesNotShown();

  std::filesystem::path workFolder_;
  std::filesystem::path programFolder_;
  std::unique_ptr<VTMSystemObj10::CAirSystem> system_;
  // The type the system had when loaded: one that becomes a heat pump system
  // gives its zones the unit fan.
  VTMSystemObj10::System_Types loadedType_ = VTMSystemObj10::System_Types::SingleZoneCAV;
  ElementStore::Refusals refusals_;
  std::vector<VTMSystemObj10::ReplacedValue> replaced_;
  // The spaces the load dropped from their zones, each said until the
  // system is saved without them.
  std::vector<std::string> dropped_;
};

}  // namespace QRD41
