#include "VTMDesignLoadObj11/results/ResultIdentities.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "QMV42WOL/WeatherLimits.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/PackedOffset.h"
#include "VTMDesignLoadObj11/results/SingleSum.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

using ElementStore::ValueRange;

// A load in thousands as the calculation stores it from the Btu/h it works
// with, and how far a copy may stand from it: none where the two are worked
// alike, a few units in the last place of its parts where the copy was worked
// from the whole the parts were split from.
struct Thousands {
  float value;
  double allowance;
};
double AllowanceOf(double magnitude) { return 4 * std::numeric_limits<float>::epsilon() * Thousand * magnitude; }
Thousands InThousands(float btu) { return {Thousand * btu, AllowanceOf(std::fabs(btu))}; }
// A coil's load whole, of its sensible and latent parts: the calculation
// stores the latent part as the whole less the sensible.
Thousands InThousands(float sensible, float latent) {
  return {Thousand * (sensible + latent), AllowanceOf(std::fabs(sensible) + std::fabs(latent))};
}
bool Matches(float value, const Thousands& copied) {
  return std::fabs(double{value} - copied.value) <= copied.allowance;
}

std::string HourText(int16_t month, int16_t hour) {
  return std::string(QMV42WOL::kDesignMonthNames[month - 1]) + " " + std::to_string(hour) + ":00";
}
// An hour of the design days, or the heating design at month 0: named only
// where a copy of it is found damaged, not for every hour read.
std::string StoredHourText(int16_t month, int16_t hour) {
  return month == 0 ? std::string("the heating design") : HourText(month, hour);
}
std::string Btu(float value) { return vb::PrintNumber(value, 'g', 7) + " Btu/h"; }

template <class Record>
DamagedCopy Damaged(const void* item, const Record& record, const float& field, std::string name, double low,
                    double high) {
  return {item, DamagedValue{PackedOffset(record, field), double{field}, std::move(name),
                             ValueRange{low, high, units::kNoUnit, "MBH"}}};
}

// An hour of the air system holds the coil and unit loads of the air
// system's loads by component of the same hour, heating positive, in
// thousands: its sensible parts as the loads hold them, and a coil's total
// as its parts add up.
std::optional<DamagedCopy> FirstDamagedHour(DesignLoadResults& results, int16_t month, int16_t hour) {
  const SystemLoadsRec loads = results.DLAir().SystemClgLoads(month, hour)->GetStruct();
  const CCHourlyAir* item = results.HLAir().HourlyAir(month, hour);
  const HourlyAirRec r = item->GetStruct();
  const struct {
    const float& value;
    const char* name;
    Thousands copied;
    std::string parts;
  } copies[] = {
      {r.CentCoolTot, "the central cooling load", InThousands(loads.CoolCoilSens, loads.CoolCoilLat),
       "the cooling coil's sensible load " + Btu(loads.CoolCoilSens) + " and latent " + Btu(loads.CoolCoilLat)},
      {r.CentCoolSens, "the central sensible cooling load", InThousands(loads.CoolCoilSens),
       "the cooling coil's sensible load " + Btu(loads.CoolCoilSens)},
      {r.CentHeat, "the central heating load", InThousands(-loads.HeatCoilSens),
       "the heating coil's load " + Btu(loads.HeatCoilSens)},
      {r.Precool, "the precool load", InThousands(loads.PrecoolSens, loads.PrecoolLat),
       "the precool coil's sensible load " + Btu(loads.PrecoolSens) + " and latent " + Btu(loads.PrecoolLat)},
      {r.Preheat, "the preheat load", InThousands(-loads.PreheatSens),
       "the preheat coil's load " + Btu(loads.PreheatSens)},
      {r.TermHeat, "the terminal heating load", InThousands(-loads.TermHtSens),
       "the terminal heating load " + Btu(loads.TermHtSens)},
      {r.ZoneHeat, "the zone heating load", InThousands(-loads.SpaceHtSens),
       "the zone heating load " + Btu(loads.SpaceHtSens)},
  };
  for (const auto& copy : copies) {
    if (Matches(copy.value, copy.copied)) continue;
    return Damaged(item, r, copy.value,
                   std::string(copy.name) + " of the air system's hour of " + HourText(month, hour) +
                       " in MBH, a copy of its loads by component of that hour (" + copy.parts +
                       ", cooling positive) in thousands",
                   copy.copied.value - copy.copied.allowance, copy.copied.value + copy.copied.allowance);
  }
  return std::nullopt;
}

// The air's states of an hour, or of the heating design, hold the coils'
// and fans' heat of the air system's loads by component of the same hour,
// each as the air takes it up or gives it: the loads of the heating design
// are heating positive, those of an hour cooling positive, so that what a
// coil takes from the air is the load of a cooling hour and the negative of
// the heating design's, and a preheat coil's or a humidifier's the reverse.
// `month` and `hour` are the hour's (month 0 the heating design).
std::optional<DamagedCopy> FirstDamagedStates(const CCSysPsychro& item, const SystemLoadsRec& loads, float sign,
                                              int16_t month, int16_t hour) {
  const SysPsychroRec r = item.GetStruct();
  // Each value, the loads' field it copies, and whether the air takes it up (1) or gives it (-1) at sign 1.
  const struct {
    const float& value;
    const char* name;
    float loads;
    float taken;
  } copies[] = {
      {r.PrecoolSens, "the precool coil's sensible load", loads.PrecoolSens, 1},
      {r.PrecoolLat, "the precool coil's latent load", loads.PrecoolLat, 1},
      {r.PreheatSens, "the preheat coil's load", loads.PreheatSens, -1},
      {r.CoolCoilSens, "the cooling coil's sensible load", loads.CoolCoilSens, 1},
      {r.CoolCoilLat, "the cooling coil's latent load", loads.CoolCoilLat, 1},
      {r.SupplyFanSens, "the supply fan's heat", loads.SupplyFanSens, 1},
      {r.SupplyFan2Sens, "the second supply fan's heat", loads.SupplyFan2Sens, 1},
      {r.HumidLat, "the humidifier's load", loads.HumidLat, -1},
      {r.ReturnFanSens, "the return fan's heat", loads.ReturnFanSens, 1},
  };
  for (const auto& copy : copies) {
    const float copied = sign * copy.taken * copy.loads;
    const double allowance = 4 * std::numeric_limits<float>::epsilon() * std::fabs(copied);
    if (std::fabs(double{copy.value} - copied) <= allowance) continue;
    const std::string when = StoredHourText(month, hour);
    return DamagedCopy{
        &item, DamagedValue{PackedOffset(r, copy.value), double{copy.value},
                            std::string(copy.name) + " of the air's states of " + when +
                                ", a copy of the air system's loads by component of " + when + " (" + Btu(copy.loads) +
                                ", " + (sign > 0 ? "cooling" : "heating") + " positive)",
                            ValueRange{copied - allowance, copied + allowance, units::kHeatRate}}};
  }
  return std::nullopt;
}

// The loads a peak of the sizing summary is the largest of: one per hour
// of the design days, in thousands, with what the same hour gives the
// peak's other field (its sensible part); and the heating design's, which
// holds no hour of the air system, as its loads by component give it.
struct PeakSource {
  float value, other;
  int16_t month, hour;
};
struct PeakSources {
  std::vector<PeakSource> hours;
  Thousands heating, heatingOther;
};

PeakSources SourcesOf(DesignLoadResults& results, float HourlyAirRec::*hourly, float (*otherOf)(const SystemLoadsRec&),
                      Thousands (*heatingOf)(const SystemLoadsRec&)) {
  PeakSources sources;
  sources.hours.reserve(12 * 24);
  for (int16_t month = 1; month <= 12; ++month)
    for (int16_t hour = 0; hour <= 23; ++hour) {
      const HourlyAirRec air = results.HLAir().HourlyAir(month, hour)->GetStruct();
      const SystemLoadsRec loads = results.DLAir().SystemClgLoads(month, hour)->GetStruct();
      sources.hours.push_back({air.*hourly, otherOf ? Thousand * otherOf(loads) : 0, month, hour});
    }
  const SystemLoadsRec heating = results.DLAir().SystemHtgLoads().GetStruct();
  sources.heating = heatingOf(heating);
  sources.heatingOther = otherOf ? InThousands(-otherOf(heating)) : Thousands{0, 0};
  return sources;
}

// A peak as the sizing keeps it: the largest of its sources above none,
// the first of them it meets, or none where none is above none; where the
// sizing may pass over the design days' hours (a single zone system without
// cooling or precool takes its heating peaks at the heating design alone),
// the heating design's above none. `other` is the peak's sensible part,
// which the sizing takes from the same hour, or none for a peak without one.
template <class Record>
std::optional<DamagedCopy> FirstDamagedPeak(const void* item, const Record& record, const float& peak,
                                            const float* other, const char* name, const char* otherName,
                                            const PeakSources& sources, bool hoursMayBePassedOver) {
  float largestHour = 0;
  for (const PeakSource& hour : sources.hours) largestHour = std::max(largestHour, hour.value);
  const Thousands& heating = sources.heating;
  const bool heatingPeaks = heating.value > largestHour + heating.allowance;
  const auto isPeak = [&](float above) {
    const float largest = std::max(above, 0.0f);
    if (peak == largest && !(heating.value > largest + heating.allowance)) return true;
    return heating.value >= largest - heating.allowance && heating.value > 0 && Matches(peak, heating);
  };
  if (!isPeak(largestHour) && !(hoursMayBePassedOver && isPeak(0))) {
    const double low = heatingPeaks ? heating.value - heating.allowance : largestHour;
    const double high = heatingPeaks ? heating.value + heating.allowance : largestHour;
    return Damaged(item, record, peak,
                   std::string(name) + " of the sizing summary in MBH, the peak of the air system's hours " +
                       "(their largest " + vb::PrintNumber(largestHour, 'g', 7) + ") and of its heating design (" +
                       vb::PrintNumber(heating.value, 'g', 7) + ")",
                   low, high);
  }
  if (!other) return std::nullopt;
  // A peak of none is no hour's: the sizing never took one, nor its sensible part.
  if (peak <= 0) {
    if (*other == 0) return std::nullopt;
    return Damaged(item, record, *other,
                   std::string(otherName) + " of the sizing summary in MBH, of a total load of none", 0, 0);
  }
  for (const PeakSource& hour : sources.hours)
    if (hour.value == peak && hour.other == *other) return std::nullopt;
  if (Matches(peak, heating) && Matches(*other, sources.heatingOther)) return std::nullopt;
  // What the hours the total peaks in give it, from the least to the most.
  std::string hours;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  const auto given = [&](const std::string& when, double value, double allowance) {
    hours += (hours.empty() ? "" : ", ") + when + "'s " + vb::PrintNumber(value, 'g', 7);
    low = std::min(low, value - allowance);
    high = std::max(high, value + allowance);
  };
  for (const PeakSource& hour : sources.hours)
    if (hour.value == peak) given(HourText(hour.month, hour.hour), hour.other, 0);
  if (Matches(peak, heating)) given("the heating design", sources.heatingOther.value, sources.heatingOther.allowance);
  return Damaged(item, record, *other,
                 std::string(otherName) + " of the sizing summary in MBH, of the hour its total load " +
                     vb::PrintNumber(peak, 'g', 7) + " peaks in (" + hours + ")",
                 low, high);
}

float CoolCoilSensible(const SystemLoadsRec& r) { return r.CoolCoilSens; }
float PrecoolSensible(const SystemLoadsRec& r) { return r.PrecoolSens; }
// The heating design's loads are heating positive: a coil's cooling is
// the negative of its parts.
Thousands HeatingCooling(const SystemLoadsRec& r) { return InThousands(-r.CoolCoilSens, -r.CoolCoilLat); }
Thousands HeatingPrecool(const SystemLoadsRec& r) { return InThousands(-r.PrecoolSens, -r.PrecoolLat); }
Thousands HeatingHeat(const SystemLoadsRec& r) { return InThousands(r.HeatCoilSens); }
Thousands HeatingPreheat(const SystemLoadsRec& r) { return InThousands(r.PreheatSens); }

std::optional<DamagedCopy> FirstDamagedPeak(DesignLoadResults& results) {
  const CCSSAir& item = results.SSAir();
  const SSAirRec r = item.GetStruct();
  // Only a single zone system without cooling or precool passes over
  // the design days' hours for its heating peaks.
  const bool heatingHoursMayBePassedOver = !r.CoolCoilUsed && !r.PrecoolUsed;
  if (auto damaged =
          FirstDamagedPeak(&item, r, r.CoolCoilTot, &r.CoolCoilSens, "the central cooling coil's total load",
                           "the central cooling coil's sensible load",
                           SourcesOf(results, &HourlyAirRec::CentCoolTot, CoolCoilSensible, HeatingCooling), false))
    return damaged;
  if (auto damaged = FirstDamagedPeak(
          &item, r, r.PrecoolTot, &r.PrecoolSens, "the precool coil's total load", "the precool coil's sensible load",
          SourcesOf(results, &HourlyAirRec::Precool, PrecoolSensible, HeatingPrecool), false))
    return damaged;
  if (auto damaged = FirstDamagedPeak(&item, r, r.HeatCoilTot, nullptr, "the central heating coil's load", "",
                                      SourcesOf(results, &HourlyAirRec::CentHeat, nullptr, HeatingHeat),
                                      heatingHoursMayBePassedOver))
    return damaged;
  return FirstDamagedPeak(&item, r, r.PreheatTot, nullptr, "the preheat coil's load", "",
                          SourcesOf(results, &HourlyAirRec::Preheat, nullptr, HeatingPreheat),
                          heatingHoursMayBePassedOver);
}

// A stored sum of envelope areas and the parts the load step added up to
// it, in the order it added them: the stored sum is exact where the parts
// are those it added, and within a few units in the last place of theirs
// where a part was worked from the same area split otherwise (a door's
// area whole, of its solid and glass parts).
struct AreaSum {
  float sum = 0;
  double magnitude = 0;
  void Add(double weight, float part) {
    AddWeighted(sum, weight, part);
    magnitude += std::fabs(weight * part);
  }
  double Allowance() const { return 4 * std::numeric_limits<float>::epsilon() * magnitude; }
};

struct AreaCopy {
  const float& value;
  const char* name;
  AreaSum parts;
};

std::optional<DamagedCopy> FirstAreaApart(const void* item, const LoadDetailsRec& areas,
                                          std::span<const AreaCopy> copies, const std::string& whose,
                                          const char* partsNamed) {
  for (const AreaCopy& copy : copies) {
    const double allowance = copy.parts.Allowance();
    if (std::fabs(double{copy.value} - copy.parts.sum) <= allowance) continue;
    return DamagedCopy{item,
                       DamagedValue{PackedOffset(areas, copy.value), double{copy.value},
                                    std::string(copy.name) + " of " + whose + ", the sum of " + partsNamed + " (" +
                                        vb::PrintNumber(copy.parts.sum, 'g', 7) + " ft²)",
                                    ValueRange{copy.parts.sum - allowance, copy.parts.sum + allowance, units::kArea}}};
  }
  return std::nullopt;
}

// A space's walls, windows, doors, roofs and skylights as its wall and roof
// rows hold them, added up row by row as the load step did: a door's area
// is its solid and glass parts, as many as the row has.
std::optional<DamagedCopy> FirstSpaceAreaApart(CCDLSpace& space, const std::string& whose) {
  AreaSum walls, windows, doors, roofs, skylights;
  for (int16_t i = 1; i <= 8; ++i) {
    const CCWallLoads* row = space.WallLoads(i);
    if (!row) continue;
    const WallResultRec r = row->GetStruct();
    walls.Add(1, r.WallArea);
    windows.Add(1, r.Window1Area);
    windows.Add(1, r.Window2Area);
    doors.Add(1, vb::ToSingle(double{r.DoorArea} + r.DoorGlassArea));
  }
  for (int16_t i = 1; i <= 4; ++i) {
    const CCRoofLoads* row = space.RoofLoads(i);
    if (!row) continue;
    const RoofResultRec r = row->GetStruct();
    roofs.Add(1, r.RoofArea);
    skylights.Add(1, r.SkyArea);
  }
  const CCLoadDetails& item = space.LoadDetails();
  const LoadDetailsRec areas = item.GetStruct();
  const AreaCopy copies[] = {{areas.WallArea, "the wall area", walls},
                             {areas.GlassArea, "the window area", windows},
                             {areas.DoorArea, "the door area", doors},
                             {areas.RoofArea, "the roof area", roofs},
                             {areas.SkylightArea, "the skylight area", skylights}};
  return FirstAreaApart(&item, areas, copies, whose, "its wall and roof rows'");
}

// A zone's or the air system's areas, the sums of its parts' (a zone's
// spaces', each as many times as the zone holds it; the system's zones').
template <class Part>
std::optional<DamagedCopy> FirstSumOfAreasApart(const CCLoadDetails& item, const ObjectList<Part>& parts,
                                                const std::string& whose, const char* partsNamed) {
  float LoadDetailsRec::*const fields[] = {&LoadDetailsRec::WallArea,      &LoadDetailsRec::RoofArea,
                                           &LoadDetailsRec::GlassArea,     &LoadDetailsRec::SkylightArea,
                                           &LoadDetailsRec::DoorArea,      &LoadDetailsRec::SlabArea,
                                           &LoadDetailsRec::PartitionArea, &LoadDetailsRec::CeilingArea};
  const char* const names[] = {"the wall area", "the roof area",       "the window area",    "the skylight area",
                               "the door area", "the slab floor area", "the partition area", "the ceiling area"};
  AreaSum sums[std::size(fields)];
  parts.ForEach([&](Part& part) {
    const LoadDetailsRec areas = part.LoadDetails().GetStruct();
    double weight = 1;
    if constexpr (std::is_same_v<Part, CCDLSpace>) weight = static_cast<float>(part.Space().GetStruct().Multiplier);
    for (std::size_t f = 0; f < std::size(fields); ++f) sums[f].Add(weight, areas.*fields[f]);
  });
  const LoadDetailsRec areas = item.GetStruct();
  std::vector<AreaCopy> copies;
  for (std::size_t f = 0; f < std::size(fields); ++f) copies.push_back({areas.*fields[f], names[f], sums[f]});
  return FirstAreaApart(&item, areas, copies, whose, partsNamed);
}

// The envelope areas of each space, then of each zone, then of the air
// system: each is held to the parts it was added up from once those are
// held, so the sum that differs is the damaged one.
std::optional<DamagedCopy> FirstDamagedAreas(DesignLoadResults& results) {
  std::optional<DamagedCopy> damaged;
  int zoneNumber = 0;
  results.DLZones().ForEach([&](CCDLZone& zone) {
    ++zoneNumber;
    int spaceNumber = 0;
    zone.DLSpaces().ForEach([&](CCDLSpace& space) {
      ++spaceNumber;
      if (!damaged)
        damaged = FirstSpaceAreaApart(
            space, "the envelope of space " + std::to_string(spaceNumber) + " of zone " + std::to_string(zoneNumber));
    });
  });
  if (damaged) return damaged;
  zoneNumber = 0;
  results.DLZones().ForEach([&](CCDLZone& zone) {
    ++zoneNumber;
    if (!damaged)
      damaged = FirstSumOfAreasApart(zone.LoadDetails(), zone.DLSpaces(),
                                     "the envelope of zone " + std::to_string(zoneNumber),
                                     "its spaces', each as many times as the zone holds it");
  });
  if (damaged) return damaged;
  return FirstSumOfAreasApart(results.DLAir().LoadDetails(), results.DLZones(), "the air system's envelope",
                              "its zones'");
}

// The floor of the air system as the load step adds it up, ft²: each
// zone's spaces', each as many times as the zone holds it, then the zones'.
float SystemFloorOf(DesignLoadResults& results) {
  float system = 0;
  results.DLZones().ForEach([&](const CCDLZone& zone) {
    float zoneFloor = 0;
    zone.DLSpaces().ForEach([&](CCDLSpace& space) {
      const SpaceSummaryRec copy = space.Space().GetStruct();
      AddWeighted(zoneFloor, static_cast<float>(copy.Multiplier), copy.FloorArea);
    });
    AddWeighted(system, 1, zoneFloor);
  });
  return system;
}

// The most people the air system's hours hold at once, as the sizing takes them.
float MostPeopleOf(DesignLoadResults& results) {
  float most = 0;
  for (int16_t month = 1; month <= 12; ++month)
    for (int16_t hour = 0; hour <= 23; ++hour)
      most = std::max(most, results.DLAir().CoolingLoads(month, hour)->GetStruct().TotPeople);
  return most;
}

// The sizing summary's loads and outdoor airflow per ft² of the system's
// floor and per person, as the calculation works them out from the
// summary's own coil peaks and design outdoor airflow: the cooling coil's
// where it took a load (the floor per ton with it), the heating coil's of
// the heating load it peaked at, which the summary keeps in thousands (a
// few units in the last place apart from what the calculation divided).
std::optional<DamagedCopy> FirstDamagedRatio(DesignLoadResults& results) {
  const CCSSAir& item = results.SSAir();
  const SSAirRec r = item.GetStruct();
  const float floor = SystemFloorOf(results), people = MostPeopleOf(results);
  const bool cooled = r.CoolCoilUsed && r.CoolCoilTot > 0;
  const double heating = r.HeatCoilTot / double{Thousand};
  const struct {
    const float& value;
    const char* name;
    double worked;
    double allowance;  // in units in the last place
    const char* from;
  } ratios[] = {
      {r.DesignVentCFMperSqft, "the design outdoor airflow per ft²", SizingRatio(r.DesignVentCFM, floor, 0.5f), 0,
       "its design outdoor airflow over the system's floor"},
      {r.DesignVentCFMperPerson, "the design outdoor airflow per person", SizingRatio(r.DesignVentCFM, people, 0.1f), 0,
       "its design outdoor airflow over the most people of the system's hours"},
      {r.CoolCoilLoadPerArea, "the central cooling coil's load per ft²",
       cooled && floor > 0 ? r.CoolCoilTot / floor / Thousand : 0, 0,
       "its central cooling coil's load over the system's floor"},
      {r.CoolCoilAreaPerLoad, "the central cooling coil's floor area per ton",
       cooled ? floor / r.CoolCoilTot * Thousand * 12000 : 0, 0,
       "the system's floor over its central cooling coil's load"},
      {r.HeatCoilLoadPerArea, "the central heating coil's load per ft²",
       r.HeatCoilTot > 0 && floor > 0 ? heating / floor : 0, 4,
       "its central heating coil's load over the system's floor"},
  };
  for (const auto& ratio : ratios) {
    const double allowance = ratio.allowance * std::numeric_limits<float>::epsilon() * std::fabs(ratio.worked);
    if (std::fabs(ratio.value - ratio.worked) <= allowance) continue;
    return DamagedCopy{&item,
                       DamagedValue{PackedOffset(r, ratio.value), double{ratio.value},
                                    std::string(ratio.name) + " of the sizing summary, " + ratio.from + " (" +
                                        vb::PrintNumber(ratio.worked, 'g', 7) + ")",
                                    ValueRange{ratio.worked - allowance, ratio.worked + allowance, units::kNoUnit}}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DamagedCopy> FirstDamagedCopy(DesignLoadResults& results) {
  if (auto damaged = FirstDamagedAreas(results)) return damaged;
  for (int16_t month = 1; month <= 12; ++month)
    for (int16_t hour = 0; hour <= 23; ++hour) {
      if (auto damaged = FirstDamagedHour(results, month, hour)) return damaged;
      if (auto damaged =
              FirstDamagedStates(*results.SPAir().SPAirClg(month, hour),
                                 results.DLAir().SystemClgLoads(month, hour)->GetStruct(), 1, month, hour))
        return damaged;
    }
  if (auto damaged =
          FirstDamagedStates(results.SPAir().SPAirHtg(), results.DLAir().SystemHtgLoads().GetStruct(), -1, 0, 0))
    return damaged;
  if (auto damaged = FirstDamagedPeak(results)) return damaged;
  return FirstDamagedRatio(results);
}

}  // namespace VTMDesignLoadObj11
