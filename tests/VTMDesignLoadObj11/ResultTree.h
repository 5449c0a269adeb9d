#pragma once
// Walks over every record of a result container or tree, in file order, to
// fill them with distinct bytes or to collect their packed images.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/SingleSum.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "VTMDesignLoadObj11/results/SystemLoadTotals.h"
#include "vb/Record.h"

namespace zelkor::test {

template <class T>
concept RecordObjectLike = requires(T& item) { item.GetStruct(); };

// The envelope areas of a space as its wall and roof rows add up, of a
// zone as its spaces', each as many times as the zone holds it, and of the
// air system as its zones': the load step adds them up so, and a results
// file is held to it.
inline void AreasOfRows(VTMDesignLoadObj11::CCDLSpace& space) {
  using VTMDesignLoadObj11::AddWeighted;
  VTMDesignLoadObj11::LoadDetailsRec areas = space.LoadDetails().GetStruct();
  areas.WallArea = areas.GlassArea = areas.DoorArea = areas.RoofArea = areas.SkylightArea = 0;
  for (int16_t i = 1; i <= 8; ++i) {
    const VTMDesignLoadObj11::WallResultRec r = space.WallLoads(i)->GetStruct();
    AddWeighted(areas.WallArea, 1, r.WallArea);
    AddWeighted(areas.GlassArea, 1, r.Window1Area);
    AddWeighted(areas.GlassArea, 1, r.Window2Area);
    AddWeighted(areas.DoorArea, 1, r.DoorArea + r.DoorGlassArea);
  }
  for (int16_t i = 1; i <= 4; ++i) {
    const VTMDesignLoadObj11::RoofResultRec r = space.RoofLoads(i)->GetStruct();
    AddWeighted(areas.RoofArea, 1, r.RoofArea);
    AddWeighted(areas.SkylightArea, 1, r.SkyArea);
  }
  space.LoadDetails().SetStruct(areas);
}
inline void AddAreas(VTMDesignLoadObj11::LoadDetailsRec& sum, double weight,
                     const VTMDesignLoadObj11::LoadDetailsRec& part) {
  using R = VTMDesignLoadObj11::LoadDetailsRec;
  for (float R::*f : {&R::WallArea, &R::RoofArea, &R::GlassArea, &R::SkylightArea, &R::DoorArea, &R::SlabArea,
                      &R::PartitionArea, &R::CeilingArea})
    VTMDesignLoadObj11::AddWeighted(sum.*f, weight, part.*f);
}
inline void AreasOfSpaces(VTMDesignLoadObj11::CCDLZone& zone) {
  VTMDesignLoadObj11::LoadDetailsRec sum;
  zone.DLSpaces().ForEach([&](VTMDesignLoadObj11::CCDLSpace& space) {
    AddAreas(sum, static_cast<float>(space.Space().GetStruct().Multiplier), space.LoadDetails().GetStruct());
  });
  zone.LoadDetails().SetStruct(sum);
}
template <class Zones>
void AreasOfZones(VTMDesignLoadObj11::CCDLAir& air, const Zones& zones) {
  VTMDesignLoadObj11::LoadDetailsRec sum;
  for (VTMDesignLoadObj11::CCDLZone* zone : zones) AddAreas(sum, 1, zone->LoadDetails().GetStruct());
  air.LoadDetails().SetStruct(sum);
}

// The areas of each zone and of the air system, once a space's changed.
inline void AreasOfSpacesAndZones(VTMDesignLoadObj11::DesignLoadResults& tree) {
  std::vector<VTMDesignLoadObj11::CCDLZone*> zones;
  tree.DLZones().ForEach([&](VTMDesignLoadObj11::CCDLZone& zone) {
    AreasOfSpaces(zone);
    zones.push_back(&zone);
  });
  AreasOfZones(tree.DLAir(), zones);
}

// The sizing summary's loads and outdoor airflow per ft² of the floor of
// the tree's spaces and per person of the most its hours hold, as the
// calculation works them out from the summary's own peaks and airflow.
template <class Zones>
void RatiosOfSummary(VTMDesignLoadObj11::CCSSAir& summary, VTMDesignLoadObj11::CCDLAir& air, const Zones& zones) {
  using VTMDesignLoadObj11::Thousand;
  float floor = 0, people = 0;
  for (VTMDesignLoadObj11::CCDLZone* zone : zones) {
    float zoneFloor = 0;
    zone->DLSpaces().ForEach([&](VTMDesignLoadObj11::CCDLSpace& space) {
      const VTMDesignLoadObj11::SpaceSummaryRec copy = space.Space().GetStruct();
      VTMDesignLoadObj11::AddWeighted(zoneFloor, static_cast<float>(copy.Multiplier), copy.FloorArea);
    });
    VTMDesignLoadObj11::AddWeighted(floor, 1, zoneFloor);
  }
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) people = std::max(people, air.CoolingLoads(m, h)->TotPeople());
  VTMDesignLoadObj11::SSAirRec ss = summary.GetStruct();
  ss.DesignVentCFMperSqft = VTMDesignLoadObj11::SizingRatio(ss.DesignVentCFM, floor, 0.5f);
  ss.DesignVentCFMperPerson = VTMDesignLoadObj11::SizingRatio(ss.DesignVentCFM, people, 0.1f);
  const bool cooled = ss.CoolCoilUsed && ss.CoolCoilTot > 0;
  ss.CoolCoilLoadPerArea = cooled ? ss.CoolCoilTot / floor / Thousand : 0;
  ss.CoolCoilAreaPerLoad = cooled ? floor / ss.CoolCoilTot * Thousand * 12000 : 0;
  ss.HeatCoilLoadPerArea = ss.HeatCoilTot > 0 ? ss.HeatCoilTot / Thousand / floor : 0;
  summary.SetStruct(ss);
}
inline void RatiosOfSummary(VTMDesignLoadObj11::DesignLoadResults& tree) {
  std::vector<VTMDesignLoadObj11::CCDLZone*> zones;
  tree.DLZones().ForEach([&](VTMDesignLoadObj11::CCDLZone& zone) { zones.push_back(&zone); });
  RatiosOfSummary(tree.SSAir(), tree.DLAir(), zones);
}

// A space of the tree without walls, windows, doors, roofs, skylights,
// slab, partitions or ceilings, its zone's and the air system's areas the
// sums of what is left.
inline void WithoutEnvelope(VTMDesignLoadObj11::DesignLoadResults& tree, VTMDesignLoadObj11::CCDLSpace& space) {
  for (int16_t i = 1; i <= 8; ++i) {
    VTMDesignLoadObj11::WallResultRec r = space.WallLoads(i)->GetStruct();
    r.WallArea = r.Window1Area = r.Window2Area = r.DoorArea = r.DoorGlassArea = 0;
    space.WallLoads(i)->SetStruct(r);
  }
  for (int16_t i = 1; i <= 4; ++i) {
    VTMDesignLoadObj11::RoofResultRec r = space.RoofLoads(i)->GetStruct();
    r.RoofArea = r.SkyArea = 0;
    space.RoofLoads(i)->SetStruct(r);
  }
  space.LoadDetails().SetStruct({});
  AreasOfSpacesAndZones(tree);
}

// Gives every record bytes of its own: record n, byte k holds (31 n + 7 k)
// mod 127, and then every Single and Double of it, numbered k, the whole
// value (31 n + 7 k) mod 127 - 50: a results file holds no number that is
// no number, nor one beyond the temperatures, airflows and heat its project
// gives. The design weather copy, which a results file holds within the
// weather's limits, gets the air's heat factors at sea level; the times of
// peaks, which a results file holds as months -1 to 12 and hours of the day,
// get months and hours of their own; airflows, areas and humidity ratios,
// which no results file holds below 0, lose their sign; the air of an hour
// is at 40 to 116 °F and holds less water than saturated air at 40 °F; the
// totals of the air system's loads are the sums of their parts, and its
// coils and fans take and give nothing; the envelope areas of a space, a
// zone and the air system are the sums of their parts (AreasOfRows and the
// rest: the system's, walked before its zones, once the tree is whole), and
// so are the sizing summary's loads and airflows per ft² and per person of
// theirs (RatiosOfSummary).
class SmallNumbers : public vb::detail::FieldVisitor<SmallNumbers> {
 public:
  explicit SmallNumbers(uint32_t record) : record_(record) {}
  void Bytes(void*, std::size_t) {}
  template <class F>
  void Floating(F& value) {
    value = static_cast<F>(static_cast<int>((record_ * 31 + 7 * number_++) % 127) - 50);
  }

 private:
  uint32_t record_, number_ = 0;
};

struct RecordFiller {
  uint32_t next = 1;
  template <class T>
  bool operator()(T& item) {
    if constexpr (RecordObjectLike<T>) {
      auto record = item.GetStruct();
      std::vector<uint8_t> bytes(vb::PackedSize<decltype(record)>());
      for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>((next * 31 + k * 7) % 127);
      vb::Unpack(record, bytes);
      SmallNumbers small{next};
      small(record);
      WithinLimits(record);
      ++next;
      item.SetStruct(record);
    } else {
      item.Walk(*this);
      if constexpr (std::is_same_v<T, VTMDesignLoadObj11::CCDLSpace>) AreasOfRows(item);
      if constexpr (std::is_same_v<T, VTMDesignLoadObj11::CCDLZone>) AreasOfSpaces(item);
    }
    return true;
  }
  void Finish(VTMDesignLoadObj11::DesignLoadResults& tree) {
    AreasOfSpacesAndZones(tree);
    RatiosOfSummary(tree);
  }

 private:
  void WithinLimits(VTMDesignLoadObj11::WeatherSummaryRec& weather) const {
    weather.RhoCpK = 1.08f;
    weather.RhoHfgK = 4746.6f;
  }
  void WithinLimits(VTMDesignLoadObj11::SSAirRec& sizing) const {
    for (float* v :
         {&sizing.CoolCoilCFM,      &sizing.CoolCoilBlkCFM,   &sizing.CoolCoilMaxCFM,  &sizing.HeatCoilCFM,
          &sizing.HeatCoilMaxCFM,   &sizing.PrecoolCFM,       &sizing.PrecoolMaxCFM,   &sizing.PreheatCFM,
          &sizing.PreheatMaxCFM,    &sizing.HumidCFM,         &sizing.SupplyFanStdCFM, &sizing.SupplyFan2StdCFM,
          &sizing.ReturnFanCFM,     &sizing.ReturnFanStdCFM,  &sizing.DesignVentCFM,   &sizing.UncorrVentCFM,
          &sizing.ZoneSizingCFM(0), &sizing.ZoneSizingCFM(1), &sizing.ReqdOACFM(0),    &sizing.ReqdOACFM(1)})
      *v = std::fabs(*v);
    PeakTime(sizing.CoolCoilMonth, sizing.CoolCoilHour, 0);
    PeakTime(sizing.HeatCoilMonth, sizing.HeatCoilHour, 1);
    PeakTime(sizing.PreheatMonth, sizing.PreheatHour, 2);
    PeakTime(sizing.PrecoolMonth, sizing.PrecoolHour, 3);
    PeakTime(sizing.HumidMonth, sizing.HumidHour, 4);
    PeakTime(sizing.SupplyFanMonth, sizing.SupplyFanHour, 5);
    PeakTime(sizing.SupplyFan2Month, sizing.SupplyFan2Hour, 6);
    PeakTime(sizing.ReturnFanMonth, sizing.ReturnFanHour, 7);
    // Each fan's horsepower as its power gives it.
    for (auto [kw, bhp] : {std::pair{&sizing.SupplyFanKW, &sizing.SupplyFanBHP},
                           std::pair{&sizing.SupplyFan2KW, &sizing.SupplyFan2BHP},
                           std::pair{&sizing.ReturnFanKW, &sizing.ReturnFanBHP}}) {
      *kw = std::fabs(*kw);
      *bhp = VTMDesignLoadObj11::StoredBrakeHorsepower(*kw);
    }
    for (float* v : {&sizing.CoolCoilBypass, &sizing.PrecoolBypass}) *v = Share(*v);
    sizing.ResultingRH = static_cast<int16_t>(next % 101);
    sizing.NumZonesOK = static_cast<int16_t>(next % 100);
    sizing.VentDesCondition = static_cast<int16_t>(next % 2);
    for (float* v :
         {&sizing.SupplyFanFlowPerArea, &sizing.SupplyFan2FlowPerArea, &sizing.ReturnFanFlowPerArea,
          &sizing.DesignVentCFMperSqft, &sizing.DesignVentCFMperPerson, &sizing.CoolCoilGPM, &sizing.HeatCoilGPM,
          &sizing.PrecoolGPM, &sizing.PreheatGPM, &sizing.HumidStmFlow, &sizing.HumidAirMassFlow, &sizing.XFraction(0),
          &sizing.XFraction(1), &sizing.ZFraction(0), &sizing.ZFraction(1)})
      *v = std::fabs(*v);
    for (float* v : {&sizing.SupplyFanStatic, &sizing.SupplyFan2Static, &sizing.ReturnFanStatic}) *v = Share(*v);
    // No floor per ton, as without cooling, whatever floor the file's
    // spaces are given; a humidifier adds a hundredth of a pound of water to
    // a pound of its air at most, and nothing where it treats no air.
    sizing.CoolCoilAreaPerLoad = 0;
    // Coils that took nothing in any hour.
    for (float* v : {&sizing.CoolCoilTot, &sizing.CoolCoilSens, &sizing.PrecoolTot, &sizing.PrecoolSens,
                     &sizing.HeatCoilTot, &sizing.PreheatTot})
      *v = 0;
    sizing.HumidGain = sizing.HumidCFM > 0 ? Share(sizing.HumidGain) / 100 : 0;
    // No outdoor air, so none per ft² whatever floor the file's spaces are given.
    sizing.DesignVentCFM = 0;
  }
  void WithinLimits(VTMDesignLoadObj11::ZoneSummaryRec& terminal) const {
    PeakTime(terminal.CoolingCoilMonth, terminal.CoolingCoilHour, 0);
    PeakTime(terminal.CoolingMonth, terminal.CoolingHour, 1);
    PeakTime(terminal.HeatingCoilMonth, terminal.HeatingCoilHour, 2);
    for (float* v : {&terminal.ResultingRoomRH, &terminal.FanMotorKW, &terminal.HeatingGPM, &terminal.CoolingCoilGPM,
                     &terminal.SpaceHtgGPM})
      *v = std::fabs(*v);
    terminal.FanMotorBHP = VTMDesignLoadObj11::StoredBrakeHorsepower(terminal.FanMotorKW);
    terminal.Reserved1 = terminal.Reserved2 = 0;
  }
  void WithinLimits(VTMDesignLoadObj11::SpaceSummaryRec& space) const {
    for (float* v : {&space.AirFlow, &space.MinAirflow, &space.VentAirflow, &space.ZFraction}) *v = std::fabs(*v);
    PeakTime(space.DesignMonth, space.DesignHour, 0);
    // The copy of the space, as a space in the store may hold it.
    space.FloorArea = static_cast<float>(1 + next % 5000);
    space.MaxOccupancy = static_cast<float>(next % 50);
    space.VentCFMPerson = 15;
    space.VentCFMSqft = 0.06;
    space.VentCFM = static_cast<double>(next % 900);
    space.VentPct = 0.15;
    space.Multiplier = static_cast<int16_t>(1 + next % 20);
  }
  void WithinLimits(VTMDesignLoadObj11::SysPsychroRec& states) const {
    for (VTMDesignLoadObj11::PsychroStatePoint* point :
         {&states.Vent, &states.VentRec, &states.Precool, &states.Preheat, &states.Mix, &states.CoolCoil,
          &states.HeatCoil, &states.SupplyFan, &states.SupplyFan2, &states.Humid, &states.ColdDuct, &states.HotDuct,
          &states.Zone, &states.DirectExhaust, &states.Plenum, &states.Bypass, &states.ReturnDuct, &states.ReturnFan}) {
      Air(point->DB, point->SH);
      point->CFM = std::fabs(point->CFM);
      point->CO2 = std::fabs(point->CO2);
    }
    for (float* v :
         {&states.PrecoolSens, &states.PrecoolLat, &states.PreheatSens, &states.CoolCoilSens, &states.CoolCoilLat,
          &states.SupplyFanSens, &states.SupplyFan2Sens, &states.HumidLat, &states.ReturnFanSens})
      *v = 0;
  }
  void WithinLimits(VTMDesignLoadObj11::HourlyAirRec& hour) const {
    hour.AirFlow = std::fabs(hour.AirFlow);
    for (float* v : {&hour.CentCoolTot, &hour.CentCoolSens, &hour.CentHeat, &hour.Precool, &hour.Preheat,
                     &hour.TermHeat, &hour.ZoneHeat})
      *v = 0;
  }
  void WithinLimits(VTMDesignLoadObj11::HourlyZoneRec& hour) const {
    for (float* v : {&hour.SupplyCFM, &hour.VentCFM}) *v = std::fabs(*v);
    Air(hour.DB, hour.SH);
    Air(hour.CoolCoilDBIn, hour.CoolCoilSHIn);
    Air(hour.CoolCoilDBOut, hour.CoolCoilSHOut);
    hour.RH = static_cast<int16_t>(next % 101);
    hour.OpMode = static_cast<int16_t>(1 + next % 3);
    for (float* v : {&hour.CO2Level, &hour.CoolCoilCO2Level, &hour.HeatCoilCO2Level}) *v = std::fabs(*v);
  }
  void WithinLimits(VTMDesignLoadObj11::ComponentLoadsRec& loads) const {
    for (float* v : {&loads.InfilCFM, &loads.OverLiteWatts, &loads.TaskLiteWatts, &loads.ElecWatts, &loads.LatUA,
                     &loads.CO2Generation})
      *v = std::fabs(*v);
    loads.TotPeople = Share(loads.TotPeople);  // fewer than a space holds
    // Latent heat of those people and of that infiltration: a person gives
    // some hundreds of Btu/h of it, and air holds some hundredths of a
    // pound of water per pound.
    loads.PeopleLat = 200 * loads.TotPeople;
    loads.InfilLat = loads.LatUA * Share(loads.InfilLat) / 10;
    PeakTime(loads.Month, loads.Hour, 0);
  }
  void WithinLimits(VTMDesignLoadObj11::SystemLoadsRec& loads) const {
    for (float* v : {&loads.ReturnCFM, &loads.VentCFM, &loads.SupplyCFM, &loads.Supply2CFM}) *v = std::fabs(*v);
    // Coils and fans that took and gave nothing, so the air system's
    // hours, its air's states and its sizing summary, which copy their
    // loads, hold none either; totals of their
    // parts, and no reheat row of its own, as a run stores them.
    for (float* v : {&loads.CoolCoilSens, &loads.CoolCoilLat, &loads.HeatCoilSens, &loads.PrecoolSens,
                     &loads.PrecoolLat, &loads.PreheatSens, &loads.TermHtSens, &loads.SpaceHtSens, &loads.HumidLat,
                     &loads.SupplyFanSens, &loads.SupplyFan2Sens, &loads.ReturnFanSens})
      *v = 0;
    loads.ReheatSens = 0;
    const VTMDesignLoadObj11::SystemLoadTotals totals = VTMDesignLoadObj11::TotalsOf(loads);
    loads.TotSystemSens = totals.TotSystemSens;
    loads.TotSystemLat = totals.TotSystemLat;
    loads.TotCondSens = totals.TotCondSens;
    loads.TotCondLat = totals.TotCondLat;
  }
  void WithinLimits(VTMDesignLoadObj11::LoadDetailsRec& areas) const {
    for (float* v : {&areas.WallArea, &areas.RoofArea, &areas.GlassArea, &areas.SkylightArea, &areas.DoorArea,
                     &areas.SlabArea, &areas.PartitionArea, &areas.CeilingArea})
      *v = std::fabs(*v);
  }
  void WithinLimits(VTMDesignLoadObj11::ZoneTerminalHourRec& hour) const {
    for (float* v : {&hour.ColdDeckCFM, &hour.HotDeckCFM, &hour.NeutralCFM, &hour.PlenumCFM, &hour.BoxFanCFM,
                     &hour.BoxFanKW, &hour.HeaterFanKW})
      *v = std::fabs(*v);
    for (float* v : {&hour.BoxFanRun, &hour.CoolShare, &hour.HeatShare, &hour.VentShare}) *v = Share(*v);
  }
  void WithinLimits(VTMDesignLoadObj11::WallResultRec& wall) const {
    for (float* v : {&wall.WallArea, &wall.WallUValue, &wall.Window1Area, &wall.Window1UValue, &wall.Window2Area,
                     &wall.Window2UValue, &wall.DoorArea, &wall.DoorUValue, &wall.DoorGlassArea, &wall.DoorGlassUValue})
      *v = std::fabs(*v);
    for (float* v : {&wall.Window1SC, &wall.Window2SC, &wall.DoorGlassSC}) *v = Share(*v);
    wall.Exposure = static_cast<int16_t>(next % 18);
  }
  void WithinLimits(VTMDesignLoadObj11::RoofResultRec& roof) const {
    for (float* v : {&roof.RoofArea, &roof.RoofUValue, &roof.SkyArea, &roof.SkyUValue}) *v = std::fabs(*v);
    roof.SkySC = Share(roof.SkySC);
    roof.Exposure = static_cast<int16_t>(next % 18);
    roof.ExposureAngle = static_cast<float>(next % 361) - 180;  // an azimuth, north -180
  }
  // A share of a whole, from a small whole number: its hundredths.
  static float Share(float v) { return std::fmod(std::fabs(v), 100.0f) / 100; }
  static void Air(float& dryBulb, float& humidity) {
    dryBulb = 40 + std::fabs(dryBulb);
    humidity = std::fabs(humidity) / 20000;
  }
  template <class Record>
  void WithinLimits(Record&) const {}
  void PeakTime(int16_t& month, int16_t& hour, uint32_t k) const {
    month = static_cast<int16_t>((next * 31 + 7 * k) % 14 - 1);
    hour = static_cast<int16_t>((next * 31 + 7 * k) % 24);
  }
};

// The packed image of every record, in walking order.
struct RecordImages {
  std::vector<std::vector<uint8_t>> images;
  template <class T>
  bool operator()(T& item) {
    if constexpr (RecordObjectLike<T>) {
      images.push_back(vb::Pack(item.GetStruct()));
    } else {
      item.Walk(*this);
    }
    return true;
  }
};

// The system part of a tree or of a facade, in file order.
template <class Tree, class IO>
void WalkSystemPart(Tree& tree, IO& io) {
  io(tree.DXXFileHeader());
  io(tree.Weather());
  io(tree.SSAir());
  io(tree.DLAir());
  io(tree.HLAir());
  io(tree.SPAir());
}

template <class IO>
void WalkTree(VTMDesignLoadObj11::DesignLoadResults& tree, IO& io) {
  WalkSystemPart(tree, io);
  tree.TSZones().ForEach([&](auto& zone) { io(zone); });
  tree.HLZones().ForEach([&](auto& zone) { io(zone); });
  tree.DLZones().ForEach([&](auto& zone) { io(zone); });
  tree.HLZones().ForEach([&](auto& zone) { zone.WalkTerminals(io); });
  tree.HLZones().ForEach([&](auto& zone) { zone.WalkWater(io); });
  if constexpr (requires { io.Finish(tree); }) io.Finish(tree);
}

inline std::vector<std::vector<uint8_t>> TreeImages(VTMDesignLoadObj11::DesignLoadResults& tree) {
  RecordImages images;
  WalkTree(tree, images);
  return images.images;
}

}  // namespace zelkor::test
