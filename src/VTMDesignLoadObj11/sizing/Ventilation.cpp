// The outdoor air (ventilation) requirement of the spaces of an air system,
// the multiple-space correction of the system's outdoor air intake, and the
// check that the supply airflow carries the ventilation airflow.

#include <optional>
#include <vector>

#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"
#include "VTMDesignLoadObj11/run/DesignLoadErrors.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace {

// The requirement codes of the space library (VentilationUnits_Types).
enum : int16_t { ReqCFM = 1, ReqCFMPerSqft = 2, ReqCFMPerPerson = 3, ReqFractionOfSupply = 4 };

// Adds instead of assigning, so two requirements in the same unit sum up, and two in different
// units each keep their own field. The caller must clear the four fields first.
void AddRequirement(SpaceSummaryRec& space, int16_t spec, double value) {
  switch (spec) {
    case ReqCFM: space.VentCFM += value; break;
    case ReqCFMPerSqft: space.VentCFMSqft += value; break;
    case ReqCFMPerPerson: space.VentCFMPerson += value; break;
    case ReqFractionOfSupply: space.VentPct += value; break;  // the space library stores a fraction
    default: break;                                          // air changes and unknown codes add nothing
  }
}

// People of a space: a count, or the floor area per person (ft²) when it is 0.1 or more.
float PeopleOf(const VTMSpaceObj10::CSpace& space, float floorArea) {
  const auto& people = space.GetPeople();
  if (people.Spec() == 0) return people.Occupancy();
  if (people.Occupancy() >= 0.1f) return vb::ToSingle(double{floorArea} / people.Occupancy());
  // Also covers a floor area per person of zero, which could not be divided by; the space then
  // counts no people.
  return 0;
}

// Systems whose supply airflow varies, for which the minimum supply airflow is a ventilation condition too.
bool VariesSupply(int32_t systemType) {
  return (systemType >= 7 && systemType <= 11) || systemType == 17;
}

}  // namespace

// Works out each space's outdoor air, raises its minimum and supply airflows to carry it, then
// applies the multiple-space correction if the system asks for it. Besides the returned airflow it
// changes the space records and raises zoneCFM to each zone's ventilation sum. The zone range lets
// zone units call it for one zone at a time.
float CSizingController::fnVentilationSpec(int16_t firstZone, int16_t lastZone, VentilationResults& vent,
                                           ZoneArray& zoneCFM) {
  return Guard("fnVentilationSpec()", 0.0f, [&] {
    // Declared ahead of the reference so that records kept here live as long as their use.
    std::optional<SpaceRecords> ownSpaces;
    SpaceRecords& records = RunSpaceRecords(*m_run, AirSys().GetDBHandle(), ownSpaces);
    std::vector<std::string> names;
    auto& spaces = m_in->Spaces;
    vent.SupplyCFM(0) = vent.SupplyCFM(1) = 0;
    vent.Uncorrected = 0;

    for (int16_t z = firstZone; z <= lastZone; ++z) {
      const auto& zone = ZoneData(z);
      // Taken before the spaces are raised below, so all shares of a zone minimum use the same
      // base: with a minimum of 300 and a sum of 1,000, a space at 400 gets 120.
      const double zoneSum = ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow);
      double zoneVent = 0;
      for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
        const int16_t i = SpaceIndex(z, s);
        const int16_t m = zone.SpaceMultiplier(s);
        const VTMSpaceObj10::CSpace* found = records.Find(zone.SpaceID(s));
        if (!found) vb::Raise(ErrCannotLoadSpace, "Cannot load space file");
        const VTMSpaceObj10::CSpace& objSpace = *found;
        // The list is indexed by space record number, so it grows to fit the highest one met.
        if (names.size() <= static_cast<std::size_t>(i)) names.resize(static_cast<std::size_t>(i) + 1);
        names[static_cast<std::size_t>(i)] = objSpace.GetSpace().Name();

        SpaceSummaryRec& space = spaces(i);
        // Cleared because AddRequirement accumulates; a second sizing of the same space would
        // otherwise double its requirement.
        space.VentCFMPerson = space.VentCFMSqft = space.VentCFM = space.VentPct = 0;
        AddRequirement(space, objSpace.OAReq1Spec(), objSpace.OAReq1Value());
        AddRequirement(space, objSpace.OAReq2Spec(), objSpace.OAReq2Value());
        space.MaxOccupancy = PeopleOf(objSpace, space.FloorArea);

        if (static_cast<int32_t>(zone.MinAirSpec()) == 1) {
          // The zone's minimum in CFM, shared by the spaces' airflows; each
          // copy of a multiplied space takes its own share.
          space.MinAirflow = zoneSum > 0 ? vb::ToSingle(zone.MinAirValue() * double{space.AirFlow} / zoneSum) : 0;
        } else {
          space.MinAirflow = fnMinimumCFM(static_cast<int16_t>(zone.TermType()), static_cast<int16_t>(zone.MinAirSpec()),
                                          zone.MinAirValue(), space.FloorArea, space.MaxOccupancy, space.AirFlow,
                                          m_fSpaceVolume(i));
        }
        // For example, 1,000 of floor area at 0.06 plus 5 people at 5 each gives 60 + 25 = 85. The
        // supply share uses the airflow before the raise below.
        space.VentAirflow = vb::ToSingle(space.FloorArea * space.VentCFMSqft + space.VentCFM +
                                         space.MaxOccupancy * space.VentCFMPerson + space.AirFlow * space.VentPct);
        // The minimum is raised first and the supply airflow after it, which keeps ventilation <=
        // minimum <= supply. In the other order the supply could end below the minimum.
        space.MinAirflow = MaxOf(space.MinAirflow, space.VentAirflow);
        space.AirFlow = MaxOf(space.AirFlow, space.MinAirflow);
        vent.SupplyCFM(0) = vb::ToSingle(vent.SupplyCFM(0) + static_cast<double>(m) * space.AirFlow);
        vent.SupplyCFM(1) = vb::ToSingle(vent.SupplyCFM(1) + static_cast<double>(m) * space.MinAirflow);
        zoneVent += static_cast<double>(m) * space.VentAirflow;
      }
      vent.Uncorrected = vb::ToSingle(vent.Uncorrected + zoneVent);
    }
    vent.DesignCondition = 0;
    // The uncorrected sum stands for both conditions unless the correction replaces it.
    vent.ReqdOA(0) = vent.ReqdOA(1) = vent.Uncorrected;

    if (SystemType() == 7) {
      // Induction: the primary air of each space is its ventilation air, at
      // least the zone's exhaust.
      vent.Uncorrected = 0;
      for (int16_t z = firstZone; z <= lastZone; ++z) {
        const auto& zone = ZoneData(z);
        for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
          SpaceSummaryRec& space = SpaceOf(z, s);
          // All three airflows become equal first, so that the sum below measures ventilation air
          // alone.
          space.AirFlow = space.MinAirflow = space.VentAirflow;
        }
        const double zoneSum = ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow);
        // An exhaust of 150 against a sum of 100 gives a factor of 1.5. A zone with no ventilation
        // air keeps a factor of 1, which avoids dividing by zero.
        const double f = (zoneSum > 0 && zoneSum < zone.ExhaustAirRate()) ? zone.ExhaustAirRate() / zoneSum : 1.0;
        for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
          SpaceSummaryRec& space = SpaceOf(z, s);
          space.AirFlow = vb::ToSingle(space.AirFlow * f);
          space.MinAirflow = vb::ToSingle(space.MinAirflow * f);
          space.VentAirflow = vb::ToSingle(space.VentAirflow * f);
          vent.Uncorrected = vb::ToSingle(vent.Uncorrected + static_cast<double>(zone.SpaceMultiplier(s)) * space.VentAirflow);
        }
      }
      vent.DesignCondition = 0;
      // The totals gathered in the first loop predate the change to primary air, so they are
      // replaced here, before the correction reads them.
      vent.SupplyCFM(0) = vent.SupplyCFM(1) = vent.ReqdOA(0) = vent.ReqdOA(1) = vent.Uncorrected;
    }

    const int16_t method = AirSys().GetOutVent().SizingMethod();
    if (method == 1 || method == 2) {
      MultipleSpaceVentilation(firstZone, lastZone, vent, names);
    } else {
      // Without the correction a space's outdoor air fraction is its own
      // requirement over its supply airflow all the same, and the system's
      // is the largest of them.
      vent.Z(0) = 0;
      vent.CriticalSpace(0).clear();
      for (int16_t z = firstZone; z <= lastZone; ++z)
        for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
          SpaceSummaryRec& space = SpaceOf(z, s);
          space.ZFraction = space.AirFlow > 0 ? vb::ToSingle(double{space.VentAirflow} / space.AirFlow) : 0.0f;
          // On a tie the earlier space stays critical, and a space that needs no outdoor air is
          // not named.
          if (space.ZFraction <= vent.Z(0)) continue;
          vent.Z(0) = space.ZFraction;
          vent.CriticalSpace(0) = names[static_cast<std::size_t>(SpaceIndex(z, s))];
        }
    }

    double total = 0;
    for (int16_t z = firstZone; z <= lastZone; ++z) {
      // Summed afresh from the records, since the induction step and the correction may have
      // changed the spaces' ventilation airflows.
      const double zoneVent = ZoneSpaceSum(z, &SpaceSummaryRec::VentAirflow);
      zoneCFM(z) = MaxOf(zoneCFM(z), zoneVent);
      total += zoneVent;
    }
    return MaxOf(vent.ReqdOA(vent.DesignCondition), total);
  });
}

// Runs the correction at full supply airflow and, for sizing method 1 on systems of varying
// supply, again at minimum airflow. The condition that needs more outdoor air then sets the values
// of all spaces.
void CSizingController::MultipleSpaceVentilation(int16_t firstZone, int16_t lastZone, VentilationResults& vent,
                                                 const std::vector<std::string>& names) {
  // Relies on the records of the zone range lying side by side, because the arrays below are
  // addressed by their distance from the first one.
  const int16_t first = SpaceIndex(firstZone, 1);
  const int16_t last = SpaceIndex(lastZone, ZoneData(lastZone).TotalSpacesInZone());
  const std::size_t n = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
  std::vector<float> flows(n), corrected[2] = {std::vector<float>(n), std::vector<float>(n)},
                               zFractions[2] = {std::vector<float>(n), std::vector<float>(n)};
  auto& spaces = m_in->Spaces;

  for (std::size_t k = 0; k < n; ++k) flows[k] = spaces(first + static_cast<int>(k)).AirFlow;
  // The correction divides by this airflow, so a system with next to no supply is left out.
  if (vent.SupplyCFM(0) > 1.0f)
    SizeASHRAEStd62(firstZone, lastZone, vent.SupplyCFM(0), vent.Uncorrected, flows, corrected[0], zFractions[0],
                    first, names, 0, vent);

  const bool minimumCondition = AirSys().GetOutVent().SizingMethod() == 1 && VariesSupply(SystemType());
  if (minimumCondition) {
    for (std::size_t k = 0; k < n; ++k) flows[k] = spaces(first + static_cast<int>(k)).MinAirflow;
    if (vent.SupplyCFM(1) > 1.0f)
      SizeASHRAEStd62(firstZone, lastZone, vent.SupplyCFM(1), vent.Uncorrected, flows, corrected[1], zFractions[1],
                      first, names, 1, vent);
  } else {
    // Clears the uncorrected sum stored by the caller, so that the comparison below selects the
    // full-airflow condition.
    vent.ReqdOA(1) = 0;
  }

  const int d = vent.ReqdOA(1) > vent.ReqdOA(0) ? 1 : 0;
  vent.DesignCondition = static_cast<int16_t>(d);
  for (std::size_t k = 0; k < n; ++k) {
    SpaceSummaryRec& space = spaces(first + static_cast<int>(k));
    // Written only after both runs, because each of them reads the spaces' uncorrected VentAirflow
    // to form its fractions.
    space.VentAirflow = corrected[d][k];
    space.ZFraction = zFractions[d][k];
    // The corrected ventilation may exceed the old minimum, so the order ventilation <= minimum <=
    // supply is restored.
    space.MinAirflow = MaxOf(space.MinAirflow, space.VentAirflow);
    space.AirFlow = MaxOf(space.AirFlow, space.MinAirflow);
  }
}

// Raises the outdoor air fraction of the whole system to suit its most demanding space. With 200
// of outdoor air in 1,000 of supply, x is 0.2; if the largest space fraction is 0.4, y is 0.2 / (1
// + 0.2 - 0.4) = 0.25, and the system needs 250.
void CSizingController::SizeASHRAEStd62(int16_t firstZone, int16_t lastZone, float supplyCFM, float ventCFM,
                                        const std::vector<float>& flows, std::vector<float>& corrected,
                                        std::vector<float>& zFractions, int16_t firstIndex,
                                        const std::vector<std::string>& names, int k, VentilationResults& vent) {
  Guard("SizeASHRAEStd62()", [&] {
    float zMax = 0;
    std::string critical;
    auto at = [&](int16_t i) { return static_cast<std::size_t>(i - firstIndex); };
    for (int16_t z = firstZone; z <= lastZone; ++z) {
      for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
        const int16_t i = SpaceIndex(z, s);
        const float f = flows[at(i)];
        // A space without airflow counts as zero, which keeps it from dividing by zero or becoming
        // critical.
        zFractions[at(i)] = f > 0 ? vb::ToSingle(double{m_in->Spaces(i).VentAirflow} / f) : 0.0f;
        if (zFractions[at(i)] > zMax) {
          zMax = zFractions[at(i)];
          critical = static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : std::string();
        }
      }
    }
    const float x = vb::ToSingle(vb::Divide(ventCFM, supplyCFM));
    // Both kinds of flow were raised to at least the space's ventilation airflow beforehand, so
    // zMax does not exceed 1 and the divisor stays at x or more.
    const float y = vb::ToSingle(vb::Divide(x, 1.0 + x - zMax));
    double required = 0;
    for (int16_t z = firstZone; z <= lastZone; ++z) {
      for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
        const int16_t i = SpaceIndex(z, s);
        // Each space carries the same corrected fraction: at y = 0.25, a space with a flow of 300
        // takes 75.
        corrected[at(i)] = vb::ToSingle(double{flows[at(i)]} * y);
        required += static_cast<double>(ZoneData(z).SpaceMultiplier(s)) * corrected[at(i)];
      }
    }
    vent.X(k) = x;
    vent.Y(k) = y;
    vent.Z(k) = zMax;
    vent.ReqdOA(k) = vb::ToSingle(required);
    vent.CriticalSpace(k) = critical;
  });
}

// Makes the ventilation airflow cover the zones' exhaust, then makes the supply fan cover the
// ventilation. The zone airflows are not changed here; ratio tells the caller how far the fan
// rose.
void CSizingController::CheckVentCFM(float& ventCFM, float& supplyCFM, float& clgT, float& htgT,
                                     const ZoneArray& zoneCFM, ZoneArray& termCFM, float& ratio) {
  Guard("CheckVentCFM()", [&] {
    double exhaust = 0;
    for (int16_t z = 1; z <= NumZones(); ++z) exhaust += ZoneData(z).ExhaustAirRate();
    if (ventCFM < exhaust) ventCFM = vb::ToSingle(exhaust);
    // Set before the early return, so a supply that already suffices reports no increase.
    ratio = 1.0f;
    if (!(supplyCFM < ventCFM)) return;
    // Must precede the assignment below, which overwrites the old supply: 1,200 over 1,000 gives
    // 1.2. A supply of zero has no ratio and leaves it at 1.
    if (supplyCFM > 0) ratio = vb::ToSingle(double{ventCFM} / supplyCFM);
    supplyCFM = ventCFM;

    auto& cooling = AirSys().GetCoolSys();
    if (!cooling.Used()) {
      // A supply temperature given as such is kept. One that followed from an airflow is derived
      // again, starting one degree above the first zone's setpoint and rising to the highest any
      // zone needs.
      if (static_cast<int32_t>(AirSys().GetHeatSys().SupAirSpec()) != 0) {
        htgT = vb::ToSingle(ZoneData(1).OccHeatSetpt() + 1.0);
        for (int16_t z = 1; z <= NumZones(); ++z)
          TakeHigher(htgT, fnTempFromLoad(-ZoneSizing(z).MaxHeating() / 0.001f, zoneCFM(z), ZoneData(z).OccHeatSetpt()));
      }
    } else if (static_cast<int32_t>(cooling.SupAirSpec()) != 0) {
      // The cooling counterpart starts at the highest permitted temperature and goes down to the
      // lowest any zone needs.
      clgT = fnMaxClgSupplyTemp();
      for (int16_t z = 1; z <= NumZones(); ++z)
        TakeLower(clgT, fnTempFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, zoneCFM(z), ZoneData(z).OccCoolSetpt()));
    }
    // Reached only when the supply was raised; a series box fan then takes its zone's airflow
    // again, while other terminals keep theirs.
    for (int16_t z = 1; z <= NumZones(); ++z)
      if (static_cast<int32_t>(ZoneData(z).TermType()) == 5) termCFM(z) = zoneCFM(z);
  });
}

}  // namespace VTMDesignLoadObj11
