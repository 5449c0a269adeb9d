// The loads of a space's roof rows: each row's skylights first, then the
// opaque rest, which conducts the sol-air temperature of its slope through
// its conduction transfer function. A share of the roof's cooling load may
// go to the ceiling return plenum instead of the room.

#include <cmath>

#include "VTMDesignLoadObj11/kernels/ExternalShading.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

// Adds the absorbed sun, divided by the outside film conductance, to the outdoor temperature and
// takes off the loss to the sky. At 90 F, an irradiance of 200, an absorptivity of 0.9 and a
// resistance of 0.25, ho is 4 and the result 90 + 45 = 135 F before that loss.
void RoofSolAirTemperatures(const DesignDay& day, const HourlyProfile& irradiance, float cosSlope,
                            const OpaqueAssembly& roof, HourlyProfile& tsa) {
  const float ho = vb::ToSingle(vb::Divide(1.0, roof.OutsideSurfaceResistance));
  // The sky loss is full on a flat roof and shrinks with the slope, to half at 60 degrees.
  const float skyLoss = vb::ToSingle(static_cast<double>(SkyLongWaveLoss) * cosSlope / ho);
  for (int h = 0; h < HoursPerDay; ++h)
    tsa[h] = vb::ToSingle(day.DB[h] + static_cast<double>(irradiance[h]) * roof.Absorptivity / ho - skyLoss);
}

void SpaceLoadEngine::CalcRoofObj(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements,
                                  int16_t PlenumRoofGain) {
  Procedure("CalcRoofObj()", [&] {
    SpaceAccumulators& space = Space();
    for (int16_t i = 1; i <= VTMSpaceObj10::CSpace::NumRoofs(); ++i) {
      const VTMSpaceObj10::CRoofStruct* roofRow = objSpace.GetRoof(i);
      if (!roofRow) vb::Raise(vb::err::SubscriptOutOfRange);
      const float grossArea = roofRow->GrossArea();
      if (!roofRow->InUse()) continue;
      RoofLoadsRec& row = space.RoofLoads(i);
      row.Exposure = roofRow->Exposure();
      row.ExposureAngle = fnExposureAngle(row.Exposure);
      // Must come before the net area, which subtracts row.SkyArea.
      CalcSkylightObj(*roofRow, elements, i);
      // Skylights larger than the roof leave 0, not a negative area; the row then ends below
      // without needing a roof assembly.
      const float net = vb::ToSingle(MinMax().MaxOf(static_cast<double>(grossArea) - row.SkyArea, 0.0));
      row.RoofArea = net;
      AddTo(space.SpaceDetails.RoofArea, net);
      if (!(net > 0)) continue;

      const OpaqueAssembly& roof = elements.Roofs(i).Required(ErrCannotLoadRoof, "Cannot load roof library.");
      row.RoofUValue = roof.OverallUValue;
      // Heating uses the whole net area: the plenum share is applied to cooling only.
      row.RoofHtgTrans = HeatingTransmission(HeatSetpt(), Weather().WinterDB, roof.OverallUValue, net, MinMax());
      AddTo(space.SpaceHeat.RoofSens, row.RoofHtgTrans);
      RoofRowCooling(roof, *roofRow, net, PlenumRoofGain, row);
      AddTo(space.SpaceUA, static_cast<double>(roof.OverallUValue) * net);
    }
  });
}

void SpaceLoadEngine::RoofRowCooling(const OpaqueAssembly& roof, const VTMSpaceObj10::CRoofStruct& roofRow, float area,
                                     int16_t PlenumRoofGain, RoofLoadsRec& row) {
  EnvelopeWork& work = *envelope_;
  const int16_t slope = roofRow.Slope();
  const bool flat = slope < LeastTilt;
  const float cosSlope = flat ? 1.0f : std::cos(static_cast<float>(slope) * RadiansPerDegree);
  // PlenumRoofGain is a percentage: 30 sends 0.3 of the gain to the plenum and leaves 0.7 for the
  // room.
  const double plenumShare = PlenumRoofGain * 0.01;
  // Fluxes are per unit of area and shared by rows with the same type, exposure, slope and room
  // temperature. Area is not part of the key, so it is applied only afterwards, and anything new
  // that alters the flux must join the key.
  ConductionFluxes::Entry& fluxes = fluxes_->Of(
      {.Roof = true, .Type = roofRow.RoofType(), .Exposure = row.Exposure, .Slope = slope, .RoomTemp = CoolSetpt()});
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    if (!Computes(m)) continue;
    const DesignDay& day = Weather().Months(m);
    HourlyProfile& flux = fluxes.Flux(m);
    if (!fluxes.Done(m)) {
      if (flat) {
        const HourlyProfile& total = day.ITOT(row.Exposure);
        for (int h = 0; h < HoursPerDay; ++h)
          work.Irradiance[h] = vb::ToSingle(static_cast<double>(day.SolarMult) * total[h]);
      } else {
        CalcSolarHtGains(row.Exposure, slope, m, work.Sun);
        for (int h = 0; h < HoursPerDay; ++h)
          work.Irradiance[h] = vb::ToSingle(static_cast<double>(work.Sun.Diffuse[h]) + work.Sun.Direct[h]);
      }
      RoofSolAirTemperatures(day, work.Irradiance, cosSlope, roof, work.SolAir);
      // Done takes the outcome of the calculation, so the flux is reused only if that reported
      // success.
      fluxes.Done(m) = ConductionTFCalc(roof, flux, work.SolAir, CoolSetpt());
    }
    // Outside the row pass the flux, weighted by area, only joins the space's sums, and
    // RoofClgTrans is not written. The room and plenum weights together make up the full area.
    if (!RowPass()) {
      GainSums().Add(EnvelopeSum::Roof, m, (1 - plenumShare) * area, flux);
      if (plenumShare != 0) GainSums().Add(EnvelopeSum::PlenumRoof, m, plenumShare * area, flux);
      continue;
    }
    // In the row pass the row gets its own load, reduced to the room's share.
    RoofGainToLoad(flux, work.Load);
    for (int16_t h = 0; h <= LastHour; ++h)
      row.RoofClgTrans[h] = vb::ToSingle((1 - plenumShare) * (static_cast<double>(area) * work.Load[h]));
  }
}

// Diffuse and direct sun come back separately in the caller's profiles; RoofRowCooling adds them
// for its sloped roofs.
void SpaceLoadEngine::CalcSolarHtGains(int16_t exposure, float tilt, int16_t month, TiltedIrradiance& sun) {
  Procedure("CalcSolarHtGains()", [&] {
    const Quorril::QuorrilCalc solar;
    TiltedSurfaceIrradiance(solar, MinMax(), Weather().Months(month), Weather().GrdReflect, exposure, tilt, sun);
  });
}

}  // namespace VTMDesignLoadObj11
