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

}  // namespace
}  // namespace VTMDesignLoadObj11::test
