// Every air system type calculated end to end by both methods on the office
// floor, with terminals and heating that suit the type and a humidifier:
// the calculation succeeds, sizes the system and saves results that read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

// The positions in Kinds() of each system type once.
const std::vector<std::size_t>& EveryKind() {
  static const std::vector<std::size_t> every = KindsWhere(EveryTypeOnce);
  return every;
}

class EveryType : public FloorTest<RowAndMethod> {};

TEST_P(EveryType, CalculatesSizesAndSaves) {
  const auto [k, method] = GetParam();
  // Humidified to 30 % in winter, so that every humidifier has a peak to size.
  Kind kind = Kinds()[EveryKind()[k]];
  kind.humidity = 0.3f;
  const int type = static_cast<int>(kind.type);
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  EXPECT_TRUE(run.system->GetAirSystem().Sized());
  const SSAirRec ss = run.facade->SSAir().GetStruct();
  for (float value : {ss.CoolCoilTot, ss.HeatCoilTot, ss.PreheatTot, ss.PrecoolTot, ss.HumidStmFlow, ss.HumidGain})
    EXPECT_TRUE(std::isfinite(value) && value >= 0) << value;
  // A multizone humidifier moistens the hot deck: its peak names that air.
  if ((type == 3 && kind.centralHeat) || type == 5 || type == 8) {
    EXPECT_GT(ss.HumidStmFlow, 0) << "humidified at the heating design";
  }
  if (ss.HumidStmFlow > 0) {
    EXPECT_GT(ss.HumidCFM, 0) << "the humidifier's peak names the air it moistens";
  }
  // A unit whose fan cycles takes its air only the part of the hour it runs.
  for (int16_t z = 1; ZoneUnits(kind.type) && !kind.unitControls && z <= OfficeFloor::Zones; ++z) {
    // Each unit takes in its zone's outdoor air while it runs, never more.
    const float design = run.system->GetZoneSizing(z)->TermCFM();
    float most = 0;
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        if (const CCHourlyZone* hour = run.facade->HLZone(z)->HLZoneClg(m, h)) {
          EXPECT_LE(hour->VentCFM(), design * 1.0001f) << "zone " << z << " " << m << "/" << h;
          most = std::max(most, hour->VentCFM());
        }
    EXPECT_GT(design, 0) << "zone " << z;
    EXPECT_NEAR(most, design, design * 1e-4) << "zone " << z;
  }
  const auto file = static_cast<int16_t>(k + 1);
  ASSERT_TRUE(run.facade->Save(file));
  CDesignLoad reader;
  reader.SetAirSystem(*run.system);
  floor->Setup(reader);
  ASSERT_TRUE(reader.Load(file));
  EXPECT_EQ(reader.SSAir().CoolCoilTot(), ss.CoolCoilTot);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, EveryType, EveryRowByBothMethods(EveryKind().size()),
                         NamedByRowAndMethod([](std::size_t k) { return KindName(Kinds()[EveryKind()[k]]); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test
