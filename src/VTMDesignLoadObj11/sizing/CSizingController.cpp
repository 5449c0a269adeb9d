/*
 * Sets up and dispatches the airflow sizing of one air system, and supplies the load, airflow and
 * temperature conversions it rests on. The entry point stores pointers to the caller's objects,
 * the air factor and copies of the volumes as shared members, then totals the zones and hands over
 * to the zone-first or space-first procedure. The accessors below it reach the air system through
 * those pointers and raise an error rather than return a missing object. Conversions run inside a
 * guard that turns a raised error into a harmless result, so one failed step does not stop the
 * rest.
 */
#include "VTMDesignLoadObj11/sizing/CSizingController.h"

#include <cmath>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "airside/AirSide.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::CCZoneData;
using VTMSystemObj10::CCZoneSizingData;

namespace {
constexpr float DeadBand = 0.25f;        // °F: no airflow is sized across a smaller difference
constexpr float LeastSupplyCFM = 0.1f;   // CFM: below it there is no supply temperature
}  // namespace

bool CSizingController::SizingController(CAirSystem& objAirSys, const RunContext& run, SizingInputs& inputs) {
  Guard("SizingController()", [&] {
    m_fSpaceVolume = OneBasedArray<float>(inputs.SpaceVolumes.Count());
    // These pointers are borrowed, not owned. They stay set after the call, so the caller's
    // objects must outlive any later use of a method that reads zones or spaces.
    m_objAirSys = &objAirSys;
    m_run = &run;
    m_in = &inputs;
    // Must come before any sizing step: the load and airflow conversions multiply or divide by the
    // factor set here, which is 0 until then.
    SetBaroPress(run.BaromPress());
    m_fMaxPeople = inputs.MaxPeople;

    double totalLoad = 0, totalExhaust = 0;
    for (int16_t z = 1; z <= NumZones(); ++z) {
      // Dividing by 0.001 turns thousands of Btu/h into Btu/h: a stored 24 adds about 24000.
      totalLoad += ZoneSizing(z).MaxCooling() / 0.001f;
      totalExhaust += ZoneData(z).ExhaustAirRate();
    }
    // One volume per zone of the caller's: the sizing has no zone limit of its own.
    m_fZoneVolume = OneBasedArray<float>(inputs.ZoneVolumes.Count());
    for (int z = 1; z <= inputs.ZoneVolumes.Count(); ++z) m_fZoneVolume(z) = inputs.ZoneVolumes(z);
    for (int i = 1; i <= inputs.SpaceVolumes.Count(); ++i) m_fSpaceVolume(i) = inputs.SpaceVolumes(i);

    if (run.Progress()) run.Progress()->SetLabel("Space/Zone sizing calculations:");
    auto& sizing = objAirSys.GetAirSizing();
    // A method outside 1 to 4 sizes nothing here and raises no error.
    switch (static_cast<int32_t>(sizing.SizingMethod())) {
      case 1: case 2: case 3:
        SizeZoneCFM(vb::ToSingle(totalLoad), vb::ToSingle(totalExhaust));
        break;
      case 4:
        SizeSpcCFMFirst(vb::ToSingle(totalExhaust));
        break;
      default:
        break;
    }
    // Runs after the calculated sizing, because it reports the ventilation results which that
    // sizing kept.
    if (static_cast<int32_t>(sizing.Source()) == 2) UserDefinedSizing(vb::ToSingle(totalExhaust));
    // The load engine leaves the bar at 30; the sizing takes the next tenth.
    if (run.Progress()) run.Progress()->SetValue(40);
  });
  return !errors_.Failed();
}

void CSizingController::SetBaroPress(float psia) {
  m_fBaroPress = psia;
  m_fRhoCpK = AirFactorsAt(psia).RhoCpK;
}

// ---- The air system --------------------------------------------------------

CAirSystem& CSizingController::AirSys() const {
  if (!m_objAirSys) vb::Raise(vb::err::ObjectVariableNotSet);
  return *m_objAirSys;
}

int16_t CSizingController::NumZones() const { return AirSys().GetAirSystem().NumZones(); }

int32_t CSizingController::SystemType() const {
  return static_cast<int32_t>(AirSys().GetAirSystem().SystemType());
}

CCZoneData& CSizingController::ZoneData(int16_t z) const {
  CCZoneData* zone = AirSys().GetZoneData(z);
  if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
  return *zone;
}

CCZoneSizingData& CSizingController::ZoneSizing(int16_t z) const {
  CCZoneSizingData* zone = AirSys().GetZoneSizing(z);
  if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
  return *zone;
}

int16_t CSizingController::SpaceIndex(int16_t z, int16_t s) const {
  // The helper gets each zone's space count through the callback, as the running index depends on
  // how many spaces the zones hold.
  const int16_t i = DLCommonMethods::fnSpaceRefNum(z, s, [&](int16_t k) { return ZoneData(k).TotalSpacesInZone(); });
  if (i == DLCommonMethods::SpaceRefNumError) vb::Raise(vb::err::SubscriptOutOfRange);
  return i;
}

SpaceSummaryRec& CSizingController::SpaceOf(int16_t z, int16_t s) const { return m_in->Spaces(SpaceIndex(z, s)); }

double CSizingController::ZoneSpaceSum(int16_t z, float SpaceSummaryRec::*field) const {
  const CCZoneData& zone = ZoneData(z);
  double sum = 0;
  // A space with multiplier 3 and a field value of 200 adds 600.
  for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s)
    sum += static_cast<double>(zone.SpaceMultiplier(s)) * (SpaceOf(z, s).*field);
  return sum;
}

void CSizingController::TakeLower(float& t, std::optional<float> candidate) const {
  // An empty candidate, from a zone with practically no airflow, leaves t as it was.
  if (candidate) t = MinOf(t, *candidate);
}

void CSizingController::TakeHigher(float& t, std::optional<float> candidate) const {
  if (candidate) t = MaxOf(t, *candidate);
}

// ---- Conversions -----------------------------------------------------------

float CSizingController::fnCFMByRatio(float a, float b, float c) {
  return Guard("fnCFMByRatio()", 0.0f, [&] { return vb::ToSingle(vb::Divide(double{a} * b, c)); });
}

float CSizingController::fnCFMAfterLeakage(float cfm, int16_t leakPercent) {
  return Guard("fnCFMAfterLeakage()", 0.0f,
               [&] { return vb::ToSingle(airside::AirflowAfterLeakage(cfm, leakPercent)); });
}

float CSizingController::fnCFMBeforeLeakage(float cfm, int16_t leakPercent) {
  return Guard("fnCFMBeforeLeakage()", 0.0f,
               [&] { return vb::ToSingle(airside::AirflowBeforeLeakage(cfm, leakPercent)); });
}

float CSizingController::fnLoadFromCFM(float cfm, float t1, float t2) {
  // The sign follows t1 - t2: at a factor of 1.08, 1000 CFM from 75 to 55 °F gives 21600 Btu/h,
  // and swapping the temperatures gives -21600.
  return Guard("fnLoadFromCFM()", 0.0f,
               [&] { return vb::ToSingle(double{m_fRhoCpK} * cfm * (double{t1} - t2)); });
}

float CSizingController::fnCFMFromLoad(float load, float t1, float t2) {
  return Guard("fnCFMFromLoad()", 0.0f, [&] {
    const float difference = vb::ToSingle(std::fabs(double{t1} - t2));
    // Written as a negated comparison so that a NaN difference also ends in 0 instead of reaching
    // the division.
    if (!(difference > DeadBand)) return 0.0f;
    const double cfm = vb::Divide(load, (double{t1} - t2) * m_fRhoCpK);
    // A load and difference of opposite sign give a negative quotient, which is raised to 0.
    return vb::ToSingle(m_objMinMax.MaxOf(cfm, 0));
  });
}

std::optional<float> CSizingController::fnTempFromLoad(float load, float cfm, float tRoom) {
  return Guard("fnTempFromLoad()", std::optional<float>{}, [&]() -> std::optional<float> {
    if (!(cfm > LeastSupplyCFM)) return std::nullopt;
    // A positive load gives supply air colder than the room, a negative one warmer: 21600 Btu/h on
    // 1000 CFM at 1.08 in a 75 °F room gives 55 °F.
    return vb::ToSingle(tRoom - vb::Divide(load, double{m_fRhoCpK} * cfm));
  });
}

float CSizingController::fnMaxClgSupplyTemp() {
  return Guard("fnMaxClgSupplyTemp()", 0.0f, [&] {
    // Zone 1 seeds the minimum, so the air system needs at least one zone.
    float t = ZoneData(1).OccCoolSetpt();
    for (int16_t z = 1; z <= NumZones(); ++z) t = MinOf(t, ZoneData(z).OccCoolSetpt());
    return vb::ToSingle(t - 1.0);
  });
}

// ---- Minimum airflow and the load check -----------------------------------

float CSizingController::fnMinimumCFM(int16_t termType, int16_t minSpec, float minValue, float floorArea,
                                      float people, float designCFM, float volume) {
  return Guard("fnMinimumCFM()", 0.0f, [&] {
    // Terminal types outside 1 to 12 get no turndown: their minimum is the design airflow,
    // whatever minSpec says.
    if (termType < 1 || termType > 12) return designCFM;
    switch (minSpec) {
      case 1: return minValue;                                          // CFM
      case 2: return vb::ToSingle(double{minValue} * floorArea);        // CFM/ft²
      case 3: return vb::ToSingle(double{minValue} * people);           // CFM/person
      // A value of 30 on a design airflow of 1000 CFM gives 300 CFM.
      case 4: return vb::ToSingle(double{minValue} * designCFM * 0.01); // percent of the design airflow
      // Dividing by 60 turns hourly volume into CFM: 6 changes of 9000 ft³ give 900 CFM.
      case 5: return vb::ToSingle(double{minValue} * volume / 60);      // air changes per hour
      default: return 0.0f;
    }
  });
}

void CSizingController::CheckZoneLoad(float load) {
  // Only a load of exactly zero is reported; small or negative loads pass. The error is reported,
  // not raised, so control returns to the caller.
  if (vb::ToSingle(std::fabs(double{load})) == 0)
    errors_.Report({ErrNoDesignLoads, "Airflow sizing cannot be completed: one or more zones have no design loads."},
                   "CheckZoneLoad()");
}

}  // namespace VTMDesignLoadObj11
