// The coils of zone units and convective units as the design calculation
// stores them: each unit's coil is its own, sized with its zone, and the
// system has no central cooling coil.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::HeatCoolSource_Types;
using VTMSystemObj10::Months;
using VTMSystemObj10::System_Types;

// Units on chilled water and on their own refrigerant, and convective units.
// The system's sizing summary held their coils' coincident peak as a
// central cooling coil (223,844 Btu/h of a type-17 system on a coil of
// 0 CFM whose air entered and left at 0 °F), and the air system's coil
// table the same as its central coil's design load. No central coil is
// stored where there is none; the units' coils are the terminal cooling's,
// hour by hour the sum of what the zones' units took, and the system's
// cooling peak stays the hour they took the most together.
TEST(ZoneUnitCoils, TheSystemStoresNoCentralCoolingCoil) {
  const System_Types types[] = {System_Types::FourPipeFanCoil, System_Types::PackagedDXFanCoil,
                                System_Types::ConvectiveCoolingHeating};
  OfficeFloor floor;
  for (System_Types type : types) {
    const Kind kind = Kinds()[KindsWhere([&](const Kind& k) { return k.type == type; }).at(0)];
    SCOPED_TRACE(KindName(kind));
    Prepare(floor, kind, TransferFunctionMethod);
    OfficeFloor::Calculation c = floor.Calculate(TransferFunctionMethod);
    ASSERT_TRUE(c.succeeded);
    const SSAirRec ss = c.facade->SSAir().GetStruct();
    EXPECT_FALSE(ss.CoolCoilUsed);
    EXPECT_EQ(ss.CoolCoilTot, 0);
    EXPECT_EQ(ss.CoolCoilSens, 0);
    VTMSystemObj10::CCCoilSize& table = c.system->GetCoilSize();
    EXPECT_EQ(table.MaxCentralClg(), 0);

    const bool chilledWater = kind.coolSource == HeatCoolSource_Types::ST_CHILLED_WATER;
    double most = 0;
    int16_t mostMonth = 0, mostHour = 0;
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 0; h <= 23; ++h) {
        double units = 0;
        for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) units += c.facade->HLZone(z)->HLZoneClg(m, h)->TermCoolTot();
        const auto month = static_cast<Months>(m);
        EXPECT_EQ(table.CentralClgCoil(month, h), 0) << m << "/" << h;
        EXPECT_NEAR(table.TermClgCoil(month, h) / 0.001, chilledWater ? units : 0, 1e-4 * units + 0.5) << m << "/" << h;
        if (units > most) {
          most = units;
          mostMonth = m;
          mostHour = h;
        }
      }
    }
    double atHeatingDesign = 0;
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) atHeatingDesign += c.facade->HLZone(z)->HLZoneHtg().TermCoolTot();
    if (atHeatingDesign > most) mostMonth = mostHour = 0;
    EXPECT_GT(most, 0) << "the units cool";
    EXPECT_EQ(ss.CoolCoilMonth, mostMonth);
    EXPECT_EQ(ss.CoolCoilHour, mostHour);
    // Each unit's coil is sized with its zone, at the most its zone's unit took.
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      double zoneMost = c.facade->HLZone(z)->HLZoneHtg().TermCoolTot();
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 0; h <= 23; ++h)
          zoneMost = std::max<double>(zoneMost, c.facade->HLZone(z)->HLZoneClg(m, h)->TermCoolTot());
      EXPECT_NEAR(c.facade->TSZone(z)->TerminalSizing().CoolingCoilTot() / 0.001, zoneMost, 1e-4 * zoneMost + 0.5)
          << "zone " << z;
    }
  }
}

// Zone units keep their plenum's share of the roofs' and lights' heat in
// their zones (the record's plenum, which no unit draws its air through):
// the simulation takes it as the zone's load at its set point, and the
// program sizes each unit on that same load. At full cooling a unit's air
// removes its zone's largest load with the zone at its set point, RhoCpK ×
// CFM × (set point − supply), no less; one sized for cooling no more. In the
// design days a zone whose unit still leaves it above its thermostat's range
// at that hour gets all of it: the unit's whole airflow at its coldest supply
// (the day's heat stored in the room, beyond the load at a constant set
// point, is what it cannot take).
TEST(ZoneUnitCoils, AUnitSizedByTheProgramRemovesItsZonesLoadAtTheSetPoint) {
  OfficeFloor floor;
  for (std::size_t k : KindsWhere([](const Kind& kind) { return ZoneUnits(kind.type); })) {
    Kind kind = Kinds()[k];
    ASSERT_TRUE(kind.plenum) << "the floor's plenum sends the zones' heat to it";
    for (float weight : {30.0f, 160.0f})
      for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
        kind.weight = weight;
        SCOPED_TRACE(testing::Message() << KindName(kind) << (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
        Prepare(floor, kind, method);
        OfficeFloor::Calculation c = floor.Calculate(method);
        ASSERT_TRUE(c.succeeded);
        const double k = c.facade->Weather().RhoCpK();
        const double supply = c.system->GetAirSizing().CoolingSupplyTemp();
        for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
          SCOPED_TRACE(testing::Message() << "zone " << z);
          const VTMSystemObj10::CCZoneData& zone = *c.system->GetZoneData(z);
          const VTMSystemObj10::CCZoneSizingData& sizing = *c.system->GetZoneSizing(z);
          double load = 0;
          int16_t month = 0, hour = 0;
          for (int16_t m = 1; m <= 12; ++m)
            for (int16_t h = 0; h <= 23; ++h)
              if (c.facade->HLZone(z)->HLZoneClg(m, h)->SensLoad() > load) {
                load = c.facade->HLZone(z)->HLZoneClg(m, h)->SensLoad();
                month = m;
                hour = h;
              }
          EXPECT_NEAR(sizing.MaxCooling() / 0.001, load, 1e-4 * load + 1) << "the load the unit is sized on";
          const double removed = k * sizing.MaxCFM() * (zone.OccCoolSetpt() - supply);
          EXPECT_GE(removed, load * (1 - 1e-4)) << "the unit's air at full cooling";
          const CCHourlyZone& designHour = *c.facade->HLZone(z)->HLZoneClg(month, hour);
          if (designHour.DB() > zone.OccCoolSetpt() + zone.TstatRange() + 0.05) {
            SCOPED_TRACE(testing::Message()
                         << "month " << month << ", " << hour << " h, the zone at " << designHour.DB() << " \u00B0F");
            EXPECT_NEAR(designHour.SupplyCFM(), sizing.MaxCFM(), 1e-4 * sizing.MaxCFM());
            EXPECT_NEAR(designHour.CoolCoilDBOut(), supply, 0.01);
            EXPECT_GT(designHour.ZoneCond(), load) << "its zone holds more heat than its load at the set point";
          }
        }
      }
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
