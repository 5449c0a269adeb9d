// Partitions and floors: the temperature of an unconditioned neighbour, the
// ground heat loss of slabs on and below grade, and whole runs by both
// calculation methods.

#include <gtest/gtest.h>

#include <cmath>

#include "support/ErrorOf.h"

#include "LoadEngine/LoadsProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CSpace;
constexpr int16_t July = 7;
const psychro::MinMaxHelper minMax;

// The neighbour is at 40 °F when it is 0 °F outdoors and at 120 °F at 100 °F.
template <class Region>
void SetRegion(Region& r) {
  r.SetMinAmbient(0);
  r.SetMinSpaceTemp(40);
  r.SetMaxAmbient(100);
  r.SetMaxSpaceTemp(120);
}

TEST(RegionTemperature, FollowsTheOutdoorTemperatureBetweenItsTwoPoints) {
  const RegionTemperature region(120, 100, 40, 0, "Office", "partition 1");
  struct Case {
    float outdoor, region;
  };
  for (const Case c : {Case{10, 48}, {50, 80}, {-20, 40}, {150, 120}})
    EXPECT_FLOAT_EQ(region.At(c.outdoor, minMax), c.region) << c.outdoor;
  // Region temperatures the wrong way round: the upper one wins.
  EXPECT_FLOAT_EQ(RegionTemperature(40, 100, 120, 0, "Office", "floor").At(50, minMax), 40);
}

TEST(RegionTemperature, EqualOutdoorTemperaturesAreAnInputErrorOfTheSpace) {
  try {
    RegionTemperature(120, 50, 40, 50, "Office  ", "partition 2");
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), ErrSpaceInput);
    EXPECT_EQ(e.Info().Description,
              "Space \"Office\": the unconditioned region of the partition 2 has the same outdoor temperature at "
              "both of its points (50 F); they must differ.");
  }
}

// The example slab: 1000 ft², 100 ft of exposed edge, soil k = 0.8, U = 0.5,
// 70 °F inside and 10 °F outside; L = 10, K = π / 0.8 = 3.92699.
void SetSlab(CFloorStruct& floor) {
  floor.SetArea(1000);
  floor.SetExposedPerimeter(100);
  floor.SetOverallUValue(0.5f);
  floor.SetSlabInsulR(5);
  floor.SetWallUValue(0.2f);
  floor.SetWallInsulR(5);
  floor.SetWallInsulDepth(4);
  floor.SetDepth(8);
}
struct Slab : CFloorStruct {
  Slab() { SetSlab(*this); }
};

// R = 1/6 + 1.64 + 5 + 2 = 8.80667, F = 60 × 100 / K = 1527.89,
// Q = (ln(K·L + R) - ln R) × F = 2593.
TEST(GroundLoss, SlabOnGrade) {
  EXPECT_NEAR(SlabOnGradeLoss(Slab(), 0.8f, 70, 10, "Office", minMax), 2593.3, 0.5);
  // A heating set point at or below the outdoor temperature loses nothing.
  EXPECT_EQ(SlabOnGradeLoss(Slab(), 0.8f, 10, 10, "Office", minMax), 0);
  EXPECT_EQ(SlabOnGradeLoss(Slab(), 0.8f, 5, 10, "Office", minMax), 0);
  Slab noEdge;
  noEdge.SetExposedPerimeter(0);
  EXPECT_EQ(SlabOnGradeLoss(noEdge, 0.8f, 70, 10, "Office", minMax), 0);
}

TEST(GroundLoss, SlabBelowGradeThroughItsWallBandsAndItsFloor) {
  struct Case {
    float insulDepth, insulR;
    float t1, t2, total;
  };
  // Insulated to 4 ft of 8: both bands. Insulated to 10 ft: the whole wall is
  // the insulated band. No insulation: the whole wall is the uninsulated band.
  for (const Case c : {Case{4, 5, 0.5724f, 0.4720f, 4967}, {10, 5, NAN, 0, 4630}, {0, 0, 0, NAN, 6043}}) {
    Slab floor;
    floor.SetWallInsulDepth(c.insulDepth);
    floor.SetWallInsulR(c.insulR);
    const BelowGradeLoss loss = SlabBelowGradeLoss(floor, 0.8f, 70, 10, "Office", minMax);
    if (!std::isnan(c.t1)) {
      EXPECT_NEAR(loss.T1, c.t1, 1e-4) << c.insulDepth;
    }
    if (!std::isnan(c.t2)) {
      EXPECT_NEAR(loss.T2, c.t2, 1e-4) << c.insulDepth;
    }
    EXPECT_NEAR(loss.Total, c.total, 1) << c.insulDepth;
    EXPECT_FLOAT_EQ(loss.Total, loss.Wall + loss.Floor) << c.insulDepth;
  }
  const BelowGradeLoss example = SlabBelowGradeLoss(Slab(), 0.8f, 70, 10, "Office", minMax);
  EXPECT_NEAR(example.Wall, 3191, 1);
  EXPECT_NEAR(example.Floor, 1776, 1);
}

// A floor below grade with no depth has no wall and lies on grade: it loses
// what a slab on grade of the same total resistance loses (slab: 1/6 + 1.64
// + 0.36 + 1/0.5; floor below grade: 1/6 + 1/0.25).
TEST(GroundLoss, ABelowGradeFloorWithoutDepthIsASlabOnGrade) {
  Slab onGrade;
  onGrade.SetSlabInsulR(0.36f);
  Slab belowGrade;
  belowGrade.SetDepth(0);
  belowGrade.SetOverallUValue(0.25f);
  const BelowGradeLoss loss = SlabBelowGradeLoss(belowGrade, 0.8f, 70, 10, "Office", minMax);
  EXPECT_EQ(loss.Wall, 0);
  EXPECT_NEAR(loss.Total, SlabOnGradeLoss(onGrade, 0.8f, 70, 10, "Office", minMax), 0.01);
}

TEST(GroundLoss, ADivisorOfZeroIsAnInputErrorOfTheSpace) {
  EXPECT_EQ(zelkor::test::ErrorOf([] { SlabOnGradeLoss(Slab(), 0, 70, 10, "Office", minMax); }), ErrSpaceInput);
  Slab noWallU;
  noWallU.SetWallUValue(0);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { SlabBelowGradeLoss(noWallU, 0.8f, 70, 10, "Office", minMax); }),
            ErrSpaceInput);
  Slab noU;
  noU.SetOverallUValue(0);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { SlabOnGradeLoss(noU, 0.8f, 70, 10, "Office", minMax); }),
            ErrSpaceInput);
}

class PartitionsAndFloors : public ::testing::TestWithParam<Method> {
 protected:
  PartitionsAndFloors() {
    project.weather.WinterDB = 10;
    project.weather.SoilConductivity = 0.8f;
    // 100 °F outdoors all day puts the neighbour at 120 °F.
    project.weather.Months(July).DB.Fill(100);
  }
  bool Run() { return project.Run(*engine); }

  LoadsProject project;
  std::unique_ptr<SpaceLoadEngine> engine = MakeEngine(GetParam());
  zelkor::test::ErrorLog errors{engine->OnError};
};
INSTANTIATE_TEST_SUITE_P(BothMethods, PartitionsAndFloors,
                         ::testing::Values(Method::TransferFunction, Method::RadiantTimeSeries), MethodName);

// 100 ft² at U = 0.1 next to a neighbour at 48 °F in winter loses
// (70 - 48) × 10 = 220 Btu/h; at 120 °F in July it gains (120 - 75) × 10 = 450.
TEST_P(PartitionsAndFloors, CeilingAndWallPartitions) {
  project.OneSpace([](CSpace& s) {
    for (int16_t i = 1; i <= 2; ++i) {
      auto& p = *s.GetPartition(i);
      p.SetPartitionType(i);
      p.SetArea(100);
      p.SetUValue(0.1f);
      SetRegion(p);
    }
  });
  ASSERT_TRUE(Run());
  const ComponentLoadsRec heating = ZoneHeating(*engine, 1);
  EXPECT_FLOAT_EQ(heating.CeilSens, 220);
  EXPECT_FLOAT_EQ(heating.PartSens, 220);
  EXPECT_EQ(engine->GetDLZones().Item(1).LoadDetails().CeilingArea(), 100);
  EXPECT_EQ(engine->GetDLZones().Item(1).LoadDetails().PartitionArea(), 100);
  for (int16_t h : {0, 12, 23}) {
    EXPECT_NEAR(ZoneHour(*engine, 1, July, h).CeilSens, 450, 1) << h;
    EXPECT_NEAR(ZoneHour(*engine, 1, July, h).PartSens, 450, 1) << h;
  }
}

// At -20 °F outdoors the line gives 24 °F, held at the neighbour's 40 °F.
TEST_P(PartitionsAndFloors, ANeighbourColderThanItsLowerPointIsHeldThere) {
  project.weather.WinterDB = -20;
  project.OneSpace([](CSpace& s) {
    auto& p = *s.GetPartition(1);
    p.SetArea(100);
    p.SetUValue(0.1f);
    SetRegion(p);
  });
  ASSERT_TRUE(Run());
  EXPECT_FLOAT_EQ(ZoneHeating(*engine, 1).CeilSens, 300);
}

TEST_P(PartitionsAndFloors, AFloorAboveAnUnconditionedSpaceIsLikeAPartition) {
  project.OneSpace([](CSpace& s) {
    auto& floor = s.GetFloor();
    floor.SetFloorType(2);
    floor.SetArea(100);
    floor.SetOverallUValue(0.1f);
    SetRegion(floor);
  });
  ASSERT_TRUE(Run());
  EXPECT_FLOAT_EQ(ZoneHeating(*engine, 1).FloorSens, 220);
  EXPECT_EQ(engine->GetDLZones().Item(1).LoadDetails().SlabArea(), 100);
  EXPECT_NEAR(ZoneHour(*engine, 1, July, 15).FloorSens, 450, 1);
}

TEST_P(PartitionsAndFloors, SlabsLoseHeatToTheGroundAndCarryNoCoolingLoad) {
  struct Case {
    int16_t type;
    float heating;
  };
  for (const Case c : {Case{3, 2593.3f}, {4, 4967}}) {
    LoadsProject p;
    p.weather = project.weather;
    p.OneSpace([&](CSpace& s) {
      SetSlab(s.GetFloor());
      s.GetFloor().SetFloorType(c.type);
    });
    auto run = MakeEngine(GetParam());
    ASSERT_TRUE(p.Run(*run));
    EXPECT_NEAR(ZoneHeating(*run, 1).FloorSens, c.heating, 1) << c.type;
    EXPECT_EQ(ZoneHour(*run, 1, July, 15).FloorSens, 0) << c.type;
    EXPECT_EQ(run->GetDLZones().Item(1).LoadDetails().SlabArea(), 1000) << c.type;
  }
}

// Input the calculation cannot use fails that space's procedure with a
// message naming the space; its other loads and the other spaces go on.
TEST_P(PartitionsAndFloors, UnusableNeighbourOrGroundInputIsReportedForItsSpace) {
  struct Case {
    std::function<void(CSpace&)> edit;
    const char* procedure;
    const char* description;
  };
  const std::vector<Case> cases{
      {[](CSpace& s) {
         auto& p = *s.GetPartition(1);
         p.SetArea(100);
         SetRegion(p);
         p.SetMinAmbient(100);
       },
       "CalcPartitionObj()",
       "Space \"Lab\": the unconditioned region of the partition 1 has the same outdoor temperature at both of its "
       "points (100 F); they must differ."},
      {[](CSpace& s) {
         s.GetFloor().SetFloorType(2);
         s.GetFloor().SetArea(100);
         s.GetFloor().SetOverallUValue(0.5f);
         s.GetFloor().SetMaxAmbient(0);
       },
       "CalcFloorObj()",
       "Space \"Lab\": the unconditioned region of the floor above unconditioned space has the same outdoor "
       "temperature at both of its points (0 F); they must differ."},
      {[](CSpace& s) {
         SetSlab(s.GetFloor());
         s.GetFloor().SetFloorType(3);
       },
       "CalcFloorObj()", "Space \"Lab\": the design weather's soil conductivity is 0; it must be above 0."},
  };
  for (const Case& c : cases) {
    LoadsProject p;
    p.weather.Months(July).DB.Fill(100);
    const int16_t everyHour = p.SaveSchedule(AllDay(100));
    const int16_t lab = p.SaveSpace({.walls = {}, .name = "Lab"}, [&](CSpace& s) {
      c.edit(s);
      s.GetOtherLoads().SetMiscLatentHeat(300);
      s.GetOtherLoads().SetMiscLatentSchedule(everyHour);
    });
    p.AddZone({{lab, 1}, {p.SaveSpace({.walls = {}, .name = "Office"}), 1}});
    auto run = MakeEngine(GetParam());
    zelkor::test::ErrorLog log(run->OnError);
    EXPECT_FALSE(p.Run(*run));
    ASSERT_EQ(log.entries.size(), 1u) << c.procedure;
    EXPECT_EQ(log.last().error.Number, ErrSpaceInput);
    EXPECT_EQ(log.last().error.Description, c.description);
    EXPECT_EQ(log.last().procedure, c.procedure);
    EXPECT_EQ(ZoneHour(*run, 1, July, 5).MiscLat, 300);
    EXPECT_EQ(run->GetDLZones().Item(1).DLSpaces().Count(), 2);
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
