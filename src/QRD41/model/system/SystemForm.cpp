/*
 * Moves an air system between its stored record and the values an editor form shows, and checks
 * those values on the way. Load fills the one CAirSystem object that the form's methods share, and
 * Values copies it out as SystemFormValues. Validate and ValuesOutsideLimits test such a copy
 * without touching the record. Save writes the copy back through WriteValues, asks the store what
 * it still refuses, and stores only when nothing is left. Both the checks and the writing consult
 * ShownLayout for what a system type offers. Notices of replaced values and dropped spaces last
 * until a save succeeds or another load begins.
 */
#include "QRD41/model/system/SystemForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ElementStore/RangeText.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/system/SystemZones.h"
#include "VTMSystemObj10/AirSystemLimits.h"

namespace QRD41 {

using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::System_Types;

// Fields not named in an initializer keep the defaults of SystemLayout. A type without a case
// gives nullopt, which lets a caller tell an unsupported type from one that merely shows little.
std::optional<SystemLayout> LayoutFor(System_Types type) {
  switch (type) {
    case System_Types::SingleZoneCAV:
      return SystemLayout{.centralHeatingShown = true,
                          .fanConfigurationShown = true,
                          .ceilingPlenumAllowed = true,
                          .coolingSupplyUnitChoosable = true,
                          .heatingCaptionId = 3024};
    case System_Types::VAV:
      return SystemLayout{.ventilationSizingShown = true,
                          .zoneReheatShown = true,
                          .fanConfigurationShown = true,
                          .ceilingPlenumAllowed = true};
    case System_Types::WaterSourceHeatPump:
      return SystemLayout{.centralHeatingShown = true, .heatingCaptionId = 3025};
    default:
      return std::nullopt;
  }
}

// A type LayoutFor does not know gets every section shown, so its values can be seen and its
// fields are checked like the others instead of being skipped as hidden.
SystemLayout ShownLayout(System_Types type) {
  return LayoutFor(type).value_or(SystemLayout{.ventilationSizingShown = true,
                                               .centralHeatingShown = true,
                                               .zoneReheatShown = true,
                                               .fanConfigurationShown = true,
                                               .ceilingPlenumAllowed = true,
                                               .coolingSupplyUnitChoosable = true,
                                               .heatingCaptionId = 3024});
}

// A stored type outside the form's own list is added at the end, so a system of that type can
// still be shown with its own type selected. A type already listed is not added twice.
std::vector<System_Types> SystemTypeChoices(System_Types stored) {
  std::vector<System_Types> choices(std::begin(SystemFormTypes), std::end(SystemFormTypes));
  if (std::ranges::find(choices, stored) == choices.end()) choices.push_back(stored);
  return choices;
}

// Text ids follow the type codes, so code 2 reads the text at TextSystemTypes + 2. A code below 1
// or past the last type has no text of its own and gets the base text with the number appended,
// which keeps a damaged code readable.
std::string SystemTypeText(System_Types type) {
  const auto code = static_cast<int32_t>(type);
  constexpr int32_t kLastType = static_cast<int32_t>(System_Types::ConvectiveCoolingHeating);
  if (code >= 1 && code <= kLastType) return Text(TextSystemTypes + code);
  return Text(TextSystemTypes) + std::to_string(code);
}

namespace {

namespace limits = VTMSystemObj10::AirSystemLimits;

// The form's limits are the air system store's own.
constexpr FieldLimits Of(ElementStore::ValueRange range) { return {range.low, range.high}; }

}  // namespace

// The range depends on the unit, here and in the next two functions, so limits fetched earlier no
// longer hold once the unit changes.
FieldLimits CoolingSupplyLimits(int32_t unit) { return Of(limits::CoolingSupply(unit)); }

FieldLimits MinimumAirflowLimits(int32_t unit) { return Of(limits::MinimumAirflow(unit)); }

FieldLimits FanPerformanceLimits(int32_t unit) { return Of(limits::FanPerformance(unit)); }

// Unit 0 is the temperature, and a type without a choice of unit counts as temperature whatever
// the value holds. WriteValues keeps to the same rule by storing 0 for such types.
bool CoolingSupplyIsTemperature(const SystemFormValues& values) {
  return !ShownLayout(values.type).coolingSupplyUnitChoosable || values.coolingSupplyUnit == 0;
}

// Switching the ceiling plenum on or off discards the percentages entered before: on brings the
// defaults back, off sets all three to 0.
void ChooseReturnAir(SystemFormValues& values, bool ceilingPlenum) {
  values.ceilingPlenum = ceilingPlenum;
  values.roofLoadToPlenum = ceilingPlenum ? DefaultRoofLoadToPlenum : 0;
  values.lightLoadToPlenum = ceilingPlenum ? DefaultLightLoadToPlenum : 0;
  values.wallLoadToPlenum = ceilingPlenum ? DefaultWallLoadToPlenum : 0;
}

namespace {

// One row of the table in ValuesOutsideLimits. A row whose applies is false is skipped;
// otherControl names the second field of a rule that compares two, and is empty for a plain range
// check.
struct Check {
  SystemFormTab tab;
  const char* control;
  bool applies;
  double value;
  FieldLimits limits;
  int32_t messageId = MsgInvalidNumber;
  const char* otherControl = "";
};

constexpr FieldLimits Percent = Of(limits::Percent);
constexpr FieldLimits SupplyTemperature = Of(limits::SupplyTemperature);

}  // namespace

// Either sign is enough: a record flagged as used, or one that has a fan type although the flag is
// off.
bool HasReturnFan(CAirSystem& system) {
  const VTMSystemObj10::CCFanData& fan = system.GetReturnFan();
  return fan.Used() || fan.FanType() != VTMSystemObj10::Fan_Types::NotUsed;
}

// Gives only the first failure, in the order of the table in ValuesOutsideLimits, with the name
// ahead of them all. A name that is empty or holds nothing but spaces is refused.
std::optional<ValidationFailure> Validate(const SystemFormValues& v) {
  if (v.name.find_first_not_of(' ') == std::string::npos)
    return ValidationFailure{SystemFormTab::General, "txtAirSystemName", MsgEmptySystemName};
  const std::vector<ValidationFailure> outside = ValuesOutsideLimits(v);
  if (outside.empty()) return std::nullopt;
  return outside.front();
}

// Some limits are built from other entries of the same values, so one wrong set point can fail
// several rows. With occupied cooling at 75, an unoccupied cooling of 70 is refused; lowering the
// occupied value to 70 moves that limit too.
std::vector<ValidationFailure> ValuesOutsideLimits(const SystemFormValues& v) {
  const SystemLayout layout = ShownLayout(v.type);
  const auto general = SystemFormTab::General;
  const auto plenum = SystemFormTab::Plenum;
  // In the order of the editor's fields; a hidden or disabled field is not checked.
  const Check checks[] = {
      {general, "csUnDCoolingSupplyAir", v.coolingUsed, v.coolingSupply, CoolingSupplyLimits(v.coolingSupplyUnit)},
      {general, "csUnCoolingCoilBypassFactor", v.coolingUsed, v.coilBypassFactor, Of(limits::CoilBypassFactor)},
      {general, "csUnConfiguration", true, v.fanPerformance, FanPerformanceLimits(v.fanPerformanceUnit)},
      {general, "csUnReturnFan", v.returnFanShown, v.returnFanPerformance,
       FanPerformanceLimits(v.returnFanPerformanceUnit)},
      {general, "csUnSystemStartup", true, v.startupHour, Of(limits::StartupHour)},
      {general, "csUnDurationofOperation", true, v.hoursOfOperation, Of(limits::HoursOfOperation)},
      {general, "csUnReheatHeatingSupplyAir", layout.zoneReheatShown && v.reheatUsed, v.reheatSupplyTemp,
       SupplyTemperature},
      {general, "csUnDMinimumAirFlow", layout.zoneReheatShown && v.reheatUsed, v.minimumAirflow,
       MinimumAirflowLimits(v.minimumAirflowUnit)},
      {general, "csUnitNumHeatingSupplyAir", layout.centralHeatingShown && v.heatingUsed, v.heatingSupplyTemp,
       SupplyTemperature},
      // The thermostat keeps unoccupied cooling at or above occupied cooling,
      // occupied heating at or below it, unoccupied heating at or below occupied heating.
      {general, "csUnCoolingTStatOCC", true, v.occupiedCooling, Of(limits::OccupiedCooling)},
      {general, "csUnCoolingTStatUNOCC", true, v.unoccupiedCooling, Of(limits::UnoccupiedCooling(v.occupiedCooling))},
      {general, "csUnHeatingTStatOCC", true, v.occupiedHeating, Of(limits::OccupiedHeating(v.occupiedCooling))},
      {general, "csUnHeatingTStatUNOCC", true, v.unoccupiedHeating, Of(limits::UnoccupiedHeating(v.occupiedHeating))},
      // Supply air at or above the room's set point cannot cool it.
      {general, "csUnDCoolingSupplyAir", v.coolingUsed && CoolingSupplyIsTemperature(v), v.coolingSupply,
       Of(limits::CoolingSupplyBelow(static_cast<float>(v.occupiedCooling))), MsgSupplyNotBelowSetPoint,
       "csUnCoolingTStatOCC"},
      {plenum, "csUnPerRoofLoad", true, v.roofLoadToPlenum, Percent},
      {plenum, "csUnPerLightLoad", true, v.lightLoadToPlenum, Percent},
      {plenum, "csUnPerWallLoad", true, v.wallLoadToPlenum, Percent},
      {plenum, "csUnCoolSensibleFactor", true, v.sensibleSafety, Percent},
      {plenum, "csUnCoolLatentFactor", true, v.latentSafety, Percent},
      {plenum, "csUnHeatFactor", true, v.heatingSafety, Percent},
  };
  std::vector<ValidationFailure> outside;
  // The finite test comes first because infinity or not-a-number is no usable entry whatever the
  // limits say. The cooling supply has two rows, so its control can appear twice in the result,
  // once for its range and once against the set point.
  for (const Check& check : checks)
    if (check.applies && !(std::isfinite(check.value) && check.limits.Contains(check.value)))
      outside.push_back({check.tab, check.control, check.messageId, check.otherControl});
  return outside;
}

namespace {

// The zone fields the editor shows, as `zone` holds them.
void ReadZoneFields(const VTMSystemObj10::CCZoneData& zone, SystemFormValues& v) {
  v.reheatUsed = zone.ReheatCoil();
  v.reheatSupplyTemp = zone.TermSupTemp();
  // The form counts these units from 0 and the record from 1: a stored 1 is shown as 0, and
  // WriteZoneFields adds the 1 back.
  v.minimumAirflowUnit = static_cast<int32_t>(zone.MinAirSpec()) - 1;
  v.minimumAirflow = zone.MinAirValue();
  v.occupiedCooling = zone.OccCoolSetpt();
  v.unoccupiedCooling = zone.UnoccCoolSetpt();
  v.occupiedHeating = zone.OccHeatSetpt();
  v.unoccupiedHeating = zone.UnoccHeatSetpt();
}

}  // namespace

// Only prepares the store object; no system is read or created until Load is called.
SystemForm::SystemForm(std::filesystem::path workFolder, std::filesystem::path programFolder,
                       const dao::Database& db)
    : workFolder_(std::move(workFolder)),
      programFolder_(std::move(programFolder)),
      system_(std::make_unique<CAirSystem>()) {
  system_->SetWorkPath(workFolder_.string());
  system_->SetDBHandle(db);
  system_->SetFilePrefix(std::string(ProjectSchema::ProgramCode) + std::string(ProjectSchema::AirSystemFileLetter));
  system_->SetDefFileName(ProjectSchema::ProjectFileName(ProjectSchema::DefaultAirSystemFileSuffix));
  // Header, inputs with zones and links, and the sizing results; the
  // simulation results are not the editor's.
  system_->SetMask(4194303, 0);
}

// Index 0 stands for a new system, made from the default file. Replacements, refusals and dropped
// spaces are gathered for a stored system only, and what an earlier load left of them is cleared
// in either case.
bool SystemForm::Load(int16_t index) {
  const bool loaded = index != 0 ? system_->LoadAsStored(index) : system_->CreateDefault();
  replaced_.clear();
  // Has to run before the refusals are read, so that they list only what could not be replaced. In
  // the other order a value would be reported both as refused and as replaced.
  if (loaded && index != 0) ReplaceValuesNotShown();
  refusals_ = loaded && index != 0 ? system_->HeldRefusals() : ElementStore::Refusals{};
  dropped_.clear();
  if (loaded && index != 0)
    for (const VTMSystemObj10::CAirSystem::DroppedSpace& space : system_->DroppedSpaces())
      dropped_.push_back(system_->DroppedSpaceText(space) + " " + Text(TextDroppedSpace));
  // ChangeSystemType leaves this alone, so WriteValues can still tell that a system became a heat
  // pump system after it was loaded.
  loadedType_ = system_->GetAirSystem().SystemType();
  return loaded;
}

// The variable-volume and heat pump templates come from the program folder. Every other type,
// unknown ones included, uses the project's default system in the work folder.
SystemForm::TemplateFile SystemForm::TemplateOf(System_Types type) const {
  if (type == System_Types::VAV)
    return {programFolder_, ProjectSchema::ProjectFileName(ProjectSchema::VavTemplateSuffix)};
  if (type == System_Types::WaterSourceHeatPump)
    return {programFolder_, ProjectSchema::ProjectFileName(ProjectSchema::HeatPumpTemplateSuffix)};
  return {workFolder_, ProjectSchema::ProjectFileName(ProjectSchema::DefaultAirSystemFileSuffix)};
}

// The form cannot show, and so cannot have corrected, every field: what its
// limits refuse of those takes the value a new system of the type has, and
// the notice says so. Without the type's template they stay refused.
void SystemForm::ReplaceValuesNotShown() {
  const TemplateFile source = TemplateOf(system_->GetAirSystem().SystemType());
  if (!std::filesystem::exists(source.folder / source.name)) return;
  // The defaults are read into a separate object, so the loaded system keeps its values and its
  // own paths.
  CAirSystem defaults;
  defaults.SetWorkPath(source.folder.string());
  defaults.SetDefFileName(source.name);
  if (defaults.CreateDefault()) replaced_ = system_->ReplaceValuesNotShown(defaults);
}

// Joins up to three groups, one entry to a line: values still refused, spaces dropped on loading,
// and values replaced, the last under its own heading. Line breaks go between groups only when
// something precedes them.
std::string SystemForm::RefusedValuesText() const {
  std::string text = QRD41::RefusedValuesText(TextRefusedValues, refusals_);
  for (const std::string& dropped : dropped_) text += (text.empty() ? "" : "\n") + dropped;
  if (replaced_.empty()) return text;
  if (!text.empty()) text += "\n";
  text += Text(TextReplacedValues);
  for (const VTMSystemObj10::ReplacedValue& value : replaced_)
    text += "\n" + RefusalSentence(value.refusal,
                                   "; " + WithNames(Text(TextReplacedBy),
                                                    {ElementStore::ValueText(value.replacement, value.refusal.range)}));
  return text;
}

// The zone fields stand for the whole system but come from its first zone alone; WriteZoneFields
// relies on that when it decides what was edited.
SystemFormValues SystemForm::Values() {
  CAirSystem& s = *system_;
  SystemFormValues v;
  v.name = s.GetAirSystem().Name();
  v.type = s.GetAirSystem().SystemType();
  v.ventilationSizingMethod = s.GetOutVent().SizingMethod();
  v.startupHour = s.GetAirSystem().SystemStartup();
  v.hoursOfOperation = s.GetAirSystem().DurationOfOperation();
  v.coolingUsed = s.GetCoolSys().Used();
  v.coolingSupplyUnit = static_cast<int32_t>(s.GetCoolSys().SupAirSpec());
  v.coolingSupply = s.GetCoolSys().SupAirVal();
  v.coilBypassFactor = s.GetCoolSys().CoilBypass();
  v.heatingUsed = s.GetHeatSys().Used();
  v.heatingSupplyTemp = s.GetHeatSys().SupAirVal();
  // Zones are numbered from 1. A system without zones keeps the defaults of SystemFormValues for
  // these fields.
  if (s.GetAirSystem().NumZones() > 0) ReadZoneFields(*s.GetZoneData(1), v);
  v.drawThru = s.GetSupplyFan().Configuration() == VTMSystemObj10::FanConfig_Types::DrawThru;
  v.fanPerformanceUnit = static_cast<int32_t>(s.GetSupplyFan().PerfUnits());
  v.fanPerformance = s.GetSupplyFan().Value();
  v.returnFanShown = HasReturnFan(s);
  v.returnFanPerformanceUnit = static_cast<int32_t>(s.GetReturnFan().PerfUnits());
  v.returnFanPerformance = s.GetReturnFan().Value();
  v.ceilingPlenum = s.GetRetPlenum().Used();
  // Without a plenum the three shares show as 0 whatever the record holds, and WriteValues then
  // stores those zeros.
  v.roofLoadToPlenum = v.ceilingPlenum ? s.GetRetPlenum().RoofGain() : 0;
  v.lightLoadToPlenum = v.ceilingPlenum ? s.GetRetPlenum().LightGain() : 0;
  v.wallLoadToPlenum = v.ceilingPlenum ? s.GetRetPlenum().WallGain() : 0;
  // Safety factors are stored as fractions and shown as percent: 0.1 becomes 10 here, and
  // WriteValues divides by 100 again.
  v.sensibleSafety = s.GetSafetyFactor().Sensible() * 100.0;
  v.latentSafety = s.GetSafetyFactor().Latent() * 100.0;
  v.heatingSafety = s.GetSafetyFactor().Heating() * 100.0;
  return v;
}

// Returns true only when a template was read. Choosing the type the system already has reads
// nothing, and a missing template still changes the type but leaves the other values as they were.
bool SystemForm::ChangeSystemType(System_Types type) {
  CAirSystem& s = *system_;
  // Kept aside because reading the template may bring in the template's name; it is put back at
  // the end.
  const std::string keptName = s.GetAirSystem().Name();
  bool read = false;
  if (type != s.GetAirSystem().SystemType()) {
    const TemplateFile source = TemplateOf(type);
    if (std::filesystem::exists(source.folder / source.name)) {
      // The work path points at the template's folder only for this one read and goes back right
      // after, whether or not the read succeeded, so later work uses the project's folder.
      s.SetWorkPath(source.folder.string());
      s.SetDefFileName(source.name);
      read = s.FollowUpTypeChange();
      s.SetWorkPath(workFolder_.string());
    }
  }
  s.GetAirSystem().SetSystemType(type);
  s.GetAirSystem().SetName(keptName);
  return read;
}

namespace {

// Whole percent as the records hold it: to the nearest, halves to even.
int16_t WholePercent(double value) { return static_cast<int16_t>(std::nearbyint(value)); }

template <class Action>
void ForEachZone(CAirSystem& s, Action action) {
  // Zone numbers start at 1 and include the last; with no zones the action is not called.
  for (int16_t n = 1; n <= s.GetAirSystem().NumZones(); ++n) action(*s.GetZoneData(n));
}

// The editor shows the first zone's thermostat, reheat and minimum airflow.
// What the engineer changes there applies to each zone of the system; a field
// left as shown keeps what each zone holds, so that a system whose zones
// differ (as converted ones may) is not evened out by a save that only
// renames it. The minimum airflow's value goes with its unit.
void WriteZoneFields(CAirSystem& s, const SystemFormValues& v) {
  if (s.GetAirSystem().NumZones() == 0) return;
  // A copy taken before the loop, since the loop changes the first zone too. With 75 stored and 74
  // entered, a comparison with the live first zone would find no difference after its update and
  // leave the second zone at 75.
  SystemFormValues shown;
  ReadZoneFields(*s.GetZoneData(1), shown);
  const auto edited = [](double stored, double entered) {
    // Compared as floats because that is how values are written. An entered 55.1 differs as a
    // double from the stored float, about 55.0999985, and would otherwise count as an edit.
    return static_cast<float>(stored) != static_cast<float>(entered);
  };
  const bool minimumEdited =
      shown.minimumAirflowUnit != v.minimumAirflowUnit || edited(shown.minimumAirflow, v.minimumAirflow);
  ForEachZone(s, [&](VTMSystemObj10::CCZoneData& zone) {
    if (edited(shown.occupiedCooling, v.occupiedCooling)) zone.SetOccCoolSetpt(static_cast<float>(v.occupiedCooling));
    if (edited(shown.unoccupiedCooling, v.unoccupiedCooling))
      zone.SetUnoccCoolSetpt(static_cast<float>(v.unoccupiedCooling));
    if (edited(shown.occupiedHeating, v.occupiedHeating)) zone.SetOccHeatSetpt(static_cast<float>(v.occupiedHeating));
    if (edited(shown.unoccupiedHeating, v.unoccupiedHeating))
      zone.SetUnoccHeatSetpt(static_cast<float>(v.unoccupiedHeating));
    if (edited(shown.reheatSupplyTemp, v.reheatSupplyTemp)) zone.SetTermSupTemp(static_cast<float>(v.reheatSupplyTemp));
    // Unit and value are written together even if only one changed, because a number left under
    // another unit would mean a different airflow.
    if (minimumEdited) {
      zone.SetMinAirSpec(static_cast<VTMSystemObj10::VentilationUnits_Types>(v.minimumAirflowUnit + 1));
      zone.SetMinAirValue(static_cast<float>(v.minimumAirflow));
    }
    if (shown.reheatUsed != v.reheatUsed) zone.SetReheatCoil(v.reheatUsed);
  });
}

}  // namespace

// Writes to the object in memory only. The order matters: several steps compare the entered values
// with what the record held before, so those comparisons must come ahead of the setters that
// overwrite it.
void SystemForm::WriteValues(const SystemFormValues& v) {
  CAirSystem& s = *system_;
  s.GetAirSystem().SetName(v.name);
  s.GetAirSystem().SetSystemType(v.type);
  // Hours are rounded to whole numbers, halves to even: 7.5 and 8.5 both become 8.
  s.GetAirSystem().SetSystemStartup(static_cast<int16_t>(std::nearbyint(v.startupHour)));
  s.GetAirSystem().SetDurationOfOperation(static_cast<int16_t>(std::nearbyint(v.hoursOfOperation)));
  s.GetOutVent().SetSizingMethod(v.ventilationSizingMethod);

  const SystemLayout layout = ShownLayout(v.type);
  auto& cool = s.GetCoolSys();
  cool.SetUsed(v.coolingUsed);
  cool.SetSupAirSpec(static_cast<VTMSystemObj10::SupplyAirSizing_Types>(
      layout.coolingSupplyUnitChoosable ? v.coolingSupplyUnit : 0));
  cool.SetSupAirVal(static_cast<float>(v.coolingSupply));
  cool.SetCoilBypass(static_cast<float>(v.coilBypassFactor));
  s.GetHeatSys().SetUsed(v.heatingUsed);
  s.GetHeatSys().SetSupAirVal(static_cast<float>(v.heatingSupplyTemp));
  // An occupied set point entered becomes its coil's reset temperature; one
  // left as stored keeps the temperature the coil has (a version-4.0
  // system's own, which the editor does not show).
  const VTMSystemObj10::CCZoneData* first = s.GetAirSystem().NumZones() > 0 ? s.GetZoneData(1) : nullptr;
  // Must stay ahead of WriteZoneFields, which puts the entered set points into the first zone;
  // after it this test would find no change and the reset temperature would stay old. A system
  // without zones has nothing to compare and takes the entered value.
  if (!first || first->OccCoolSetpt() != static_cast<float>(v.occupiedCooling))
    cool.SetResetTemp(static_cast<float>(v.occupiedCooling));
  if (!first || first->OccHeatSetpt() != static_cast<float>(v.occupiedHeating))
    s.GetHeatSys().SetResetTemp(static_cast<float>(v.occupiedHeating));

  auto& fan = s.GetSupplyFan();
  // Worked out before the setters below, which make the record equal to the entered values and
  // would hide the edit.
  const bool fanEdited = static_cast<int32_t>(fan.PerfUnits()) != v.fanPerformanceUnit ||
                         fan.Value() != static_cast<float>(v.fanPerformance);
  fan.SetPerfUnits(static_cast<VTMSystemObj10::FanPerfUnits_Types>(v.fanPerformanceUnit));
  fan.SetValue(static_cast<float>(v.fanPerformance));
  fan.SetConfiguration(v.drawThru ? VTMSystemObj10::FanConfig_Types::DrawThru
                                  : VTMSystemObj10::FanConfig_Types::BlowThru);
  if (v.returnFanShown) s.GetReturnFan().SetValue(static_cast<float>(v.returnFanPerformance));

  s.GetRetPlenum().SetUsed(v.ceilingPlenum);
  s.GetRetPlenum().SetRoofGain(WholePercent(v.roofLoadToPlenum));
  s.GetRetPlenum().SetLightGain(WholePercent(v.lightLoadToPlenum));
  s.GetRetPlenum().SetWallGain(WholePercent(v.wallLoadToPlenum));
  s.GetSafetyFactor().SetSensible(static_cast<float>(v.sensibleSafety / 100.0));
  s.GetSafetyFactor().SetLatent(static_cast<float>(v.latentSafety / 100.0));
  s.GetSafetyFactor().SetHeating(static_cast<float>(v.heatingSafety / 100.0));

  // A variable-volume system preheats to 2 deg F below its cooling supply air.
  if (v.type == System_Types::VAV) s.GetPreheatCoil().SetSetpoint(static_cast<float>(v.coolingSupply - 2.0));

  // A heat pump per zone: each zone's terminal fan is the one the editor
  // shows, its efficiency too, once the engineer changes the fan or the
  // system became a heat pump system: a zone record from a system of another
  // type holds none, and the sizing would take the blower at 1 % efficiency.
  if (v.type == System_Types::WaterSourceHeatPump && (fanEdited || loadedType_ != System_Types::WaterSourceHeatPump))
    ForEachZone(s, [&](VTMSystemObj10::CCZoneData& zone) {
      // The supply fan already holds the entered unit and value at this point, so each zone
      // receives the new ones; the efficiency is the one in the fan's record, as the form has no
      // field for it.
      zone.SetTermFanSpec(fan.PerfUnits());
      zone.SetTermFanVal(fan.Value());
      zone.SetTermFanEff(fan.Efficiency());
    });
  WriteZoneFields(s, v);
  NameZonesAfterSpaces(s, workFolder_);
}

// On false the entered values are already in the system in memory, though not stored. A refusal
// can be told from a failed store by refusals_, which is filled only in the first case.
bool SystemForm::Save(const SystemFormValues& values) {
  WriteValues(values);
  // Said by the form, once, with the fields marked: the store's own refusal
  // would come as a component's error.
  refusals_ = system_->HeldRefusals();
  // The store is not called while any value is refused. A failed save leaves the notices of
  // replaced values and dropped spaces in place, since the stored system has not taken those
  // changes.
  if (!refusals_.empty() || !system_->Save(false)) return false;
  replaced_.clear();  // stored
  dropped_.clear();
  return true;
}

}  // namespace QRD41
