// Floors: none above a conditioned space, an unconditioned region's heat
// through a floor above it, and ground heat loss of slabs on and below grade.

#include <cmath>

#include "VTMDesignLoadObj11/kernels/OpaqueConduction.h"
#include "VTMDesignLoadObj11/loads/GroundLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

// Computes what a space gains or loses through its floor, with the floor type choosing the path.
// CalcFloorObj records the slab area and then does nothing more, treats the floor as a surface
// facing a region at its own temperature, or calls one of the two ground formulas. Those formulas
// share their helpers: area over exposed perimeter gives a length, SoilTerm and PerimeterFactor
// give the scale, and a difference of logarithms gives the loss. Ground floors set only a heating
// load here, while a floor above an unconditioned region also adds to the space's UA and cooling.
enum FloorTypes : int16_t {
  AboveConditioned = 1,
  AboveUnconditioned = 2,
  SlabOnGrade = 3,
  SlabBelowGrade = 4,
};

constexpr float Pi = 3.141593f;
// Surface film resistance in every ground path, h·ft²·°F/Btu.
constexpr float R0 = 1.0f / 6;
// Further resistance of the soil next to a slab on grade.
constexpr double SlabEdgeResistance = 1.64;

// The natural logarithm, which has no value for arguments of 0 and below.
double Ln(double x) {
  // Written as a negated comparison so that NaN is refused as well as 0 and negative values.
  if (!(x > 0)) vb::Raise(vb::err::InvalidProcedureCall);
  return std::log(x);
}

// A quantity that the ground formulas divide by, which must be above 0.
double Positive(float value, const std::string& spaceName, const std::string& what) {
  if (!(value > 0)) RaiseSpaceInput(spaceName, what + " is " + vb::Trim(vb::Str(value)) + "; it must be above 0.");
  return value;
}

// π over the soil conductivity: the soil term of every ground formula.
float SoilTerm(float soilConductivity, const std::string& spaceName) {
  return vb::ToSingle(Pi / Positive(soilConductivity, spaceName, "the design weather's soil conductivity"));
}

// (heating set point - winter dry-bulb) × exposed perimeter / soil term.
float PerimeterFactor(float heatSetpt, float winterDB, float perimeter, float soilTerm) {
  return vb::ToSingle((static_cast<double>(heatSetpt) - winterDB) * perimeter / soilTerm);
}

// Guards the division of area by perimeter. Callers test it before the Positive checks, so a floor
// without area or exposed edge gives no loss instead of an input error.
bool HasGroundContact(const VTMSpaceObj10::CFloorStruct& floor) {
  return floor.Area() > 0 && floor.ExposedPerimeter() > 0;
}

}  // namespace

float SlabOnGradeLoss(const VTMSpaceObj10::CFloorStruct& floor, float soilConductivity, float heatSetpt,
                      float winterDB, const std::string& spaceName, const psychro::MinMaxHelper& minMax) {
  if (!HasGroundContact(floor)) return 0;
  const float length = vb::ToSingle(static_cast<double>(floor.Area()) / floor.ExposedPerimeter());
  const float k = SoilTerm(soilConductivity, spaceName);
  const float r = vb::ToSingle(R0 + SlabEdgeResistance + floor.SlabInsulR() +
                               1 / Positive(floor.OverallUValue(), spaceName, "the slab floor's U-value"));
  const float f = PerimeterFactor(heatSetpt, winterDB, floor.ExposedPerimeter(), k);
  const float q = vb::ToSingle((Ln(static_cast<double>(k) * length + r) - Ln(r)) * f);
  // A winter temperature above the set point makes f, and so q, negative; that counts as no loss.
  return vb::ToSingle(minMax.MaxOf(q, 0.0));
}

BelowGradeLoss SlabBelowGradeLoss(const VTMSpaceObj10::CFloorStruct& floor, float soilConductivity,
                                  float heatSetpt, float winterDB, const std::string& spaceName,
                                  const psychro::MinMaxHelper& minMax) {
  BelowGradeLoss loss;
  const double depth = floor.Depth();
  // Insulation cannot reach deeper than the wall: 8 ft of it on a 5 ft wall gives zi = 5, which
  // makes the uninsulated band empty and T2 zero.
  const float zi = vb::ToSingle(minMax.MinOf(floor.WallInsulDepth(), depth));
  if (!HasGroundContact(floor)) return loss;
  const float length = vb::ToSingle(static_cast<double>(floor.Area()) / floor.ExposedPerimeter());
  const float k = SoilTerm(soilConductivity, spaceName);
  const float rw = vb::ToSingle(1 / Positive(floor.WallUValue(), spaceName, "the below-grade wall's U-value"));
  const double insulR = floor.WallInsulR();
  loss.T1 = vb::ToSingle(Ln(static_cast<double>(k) * zi / 2 + R0 + insulR + rw) - Ln(insulR + R0 + rw));
  // Starts at the depth where T1 stops, so the two bands meet at zi without overlap; the
  // insulation's resistance is left out here.
  loss.T2 = vb::ToSingle(Ln(depth * k / 2 + R0 + rw) - Ln(static_cast<double>(zi) * k / 2 + R0 + rw));
  const float f = PerimeterFactor(heatSetpt, winterDB, floor.ExposedPerimeter(), k);
  // The wall's soil term is k / 2 per foot of depth, half that of the floor, so integrating over
  // depth brings out the factor 2.
  loss.Wall = vb::ToSingle((static_cast<double>(loss.T1) + loss.T2) * 2 * f);
  const float rf = vb::ToSingle(1 / Positive(floor.OverallUValue(), spaceName, "the below-grade floor's U-value") + R0);
  // Every floor path also includes the soil beside the wall, hence depth / 2 in both logarithms;
  // length then extends the path inward.
  loss.Floor = vb::ToSingle((Ln((depth / 2 + length) * k + rf) - Ln(depth * k / 2 + rf)) * f);
  // Only the sum is held at 0; Wall and Floor keep their signs.
  loss.Total = vb::ToSingle(minMax.MaxOf(static_cast<double>(loss.Floor) + loss.Wall, 0.0));
  return loss;
}

void SpaceLoadEngine::CalcFloorObj(const VTMSpaceObj10::CSpace& objSpace) {
  Procedure("CalcFloorObj()", [&] {
    const VTMSpaceObj10::CFloorStruct& floor = objSpace.GetFloor();
    SpaceAccumulators& space = Space();
    const std::string spaceName = objSpace.GetSpace().Name();
    switch (floor.FloorType()) {
      case AboveConditioned:
        space.SpaceDetails.SlabArea = 0;
        break;
      case AboveUnconditioned: {
        space.SpaceDetails.SlabArea = floor.Area();
        const float ua = vb::ToSingle(static_cast<double>(floor.Area()) * floor.OverallUValue());
        // SpaceUA is a running total that other loads add to as well, so a second call for the
        // same space would count the floor twice.
        space.SpaceUA = vb::ToSingle(static_cast<double>(space.SpaceUA) + ua);
        // Leaves before the region is built, because its constructor raises an error for equal
        // outdoor temperatures, which an absent floor may well have.
        if (!(floor.Area() > 0)) break;
        const RegionTemperature region(floor, spaceName, "floor above unconditioned space");
        space.SpaceHeat.FloorSens = HeatingTransmission(HeatSetpt(), region.At(Weather().WinterDB, MinMax()),
                                                        floor.OverallUValue(), floor.Area(), MinMax());
        UnconditionedRegionCooling(region, ua, &ComponentLoadsRec::FloorSens, false);
        break;
      }
      case SlabOnGrade:
        space.SpaceDetails.SlabArea = floor.Area();
        if (HasGroundContact(floor))
          space.SpaceHeat.FloorSens = SlabOnGradeLoss(floor, Weather().SoilConductivity, HeatSetpt(),
                                                      Weather().WinterDB, spaceName, MinMax());
        break;
      case SlabBelowGrade:
        space.SpaceDetails.SlabArea = floor.Area();
        if (HasGroundContact(floor))
          space.SpaceHeat.FloorSens = SlabBelowGradeLoss(floor, Weather().SoilConductivity, HeatSetpt(),
                                                         Weather().WinterDB, spaceName, MinMax())
                                          .Total;
        break;
      // An unknown floor type leaves the slab area and the loads as they were.
      default:
        break;
    }
  });
}

}  // namespace VTMDesignLoadObj11
