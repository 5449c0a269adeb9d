// The loads of the skylights of a roof row. On a flat row they are glass of
// the row's exposure, from the weather's reference glass data; on a sloped row
// the irradiance on the slope and the glass's angle-dependent properties give
// their solar gains.

#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

void SpaceLoadEngine::CalcSkylightObj(const VTMSpaceObj10::CRoofStruct& roofRow, const SpaceElements& elements,
                                      int16_t i) {
  Procedure("CalcSkylightObj()", [&] {
    const int16_t quantity = roofRow.SkylightQty();
    if (quantity < 1) return;
    const WindowElement& skylight =
        elements.Skylights(i).Required(ErrCannotLoadSkylight, "Cannot load window library.");
    SpaceAccumulators& space = Space();
    RoofLoadsRec& row = space.RoofLoads(i);

    float area = 0;
    float heating = 0;
    if (roofRow.Slope() < LeastTilt) {
      GlassResult& glass = envelope_->Glass;
      glass = {};
      CalcGlassObj({.Height = skylight.Height,
                    .Width = skylight.Width,
                    .Quantity = quantity,
                    .UValue = skylight.OverallUValue,
                    .ShadeCo = skylight.OverallShadeCo,
                    .Exposure = roofRow.Exposure(),
                    .InternalShade = InternalShadeOf(skylight)},
                   EnvelopeSum::Solar, EnvelopeSum::Skylight, glass);
      row.SkySolar = glass.Solar;
      row.SkyClgTrans = glass.ClgTrans;
      area = glass.Area;
      heating = glass.HtgTrans;
    } else {
      area = vb::ToSingle(static_cast<double>(vb::ToSingle(static_cast<double>(skylight.Height) * skylight.Width)) *
                          static_cast<float>(quantity));
      TiltedSkylightLoads(roofRow, skylight, area, row);
      // Glass on a slope loses heat like any other glass: never less than none.
      heating = HeatingTransmission(HeatSetpt(), Weather().WinterDB, skylight.OverallUValue, area, MinMax());
    }

    AddTo(space.SpaceUA, static_cast<double>(skylight.OverallUValue) * area);
    row.SkyArea = area;
    row.SkyUValue = skylight.OverallUValue;
    row.SkySC = skylight.OverallShadeCo;
    row.SkyHtgTrans = heating;
    AddTo(space.SpaceDetails.SkylightArea, area);
    AddTo(space.SpaceHeat.SkySens, heating);
  });
}

void SpaceLoadEngine::TiltedSkylightLoads(const VTMSpaceObj10::CRoofStruct& roofRow, const WindowElement& skylight,
                                          float area, RoofLoadsRec& row) {
  EnvelopeWork& work = *envelope_;
  const float conductance = vb::ToSingle(static_cast<double>(skylight.OverallUValue) * area);
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    if (!Computes(m)) continue;
    CalcSolarHtGains(roofRow.Exposure(), roofRow.Slope(), m, work.Sun);
    DSAGlassProps(work.Sun.Cosines, work.Transmittance, work.Absorptance);
    TiltedGlassGains(work.Sun, work.Transmittance, work.Absorptance, m_DSADiffuse, work.Gains);
    if (!RowPass()) {
      // A skylight's internal shade is not looked at on a slope.
      GainSums().Add(EnvelopeSum::Solar, m, static_cast<double>(area) * skylight.OverallShadeCo, work.Gains);
      SteadyConductionGains(Weather().Months(m), CoolSetpt(), conductance, work.Gain);
      GainSums().Add(EnvelopeSum::Skylight, m, 1.0, work.Gain);
      continue;
    }
    SolarGainToLoad(work.Gains, false, work.Load);
    for (int16_t h = 0; h <= LastHour; ++h)
      row.SkySolar[h] = vb::ToSingle(static_cast<double>(area) * work.Load[h] * skylight.OverallShadeCo);
    SteadyConductionGains(Weather().Months(m), CoolSetpt(), conductance, work.Gain);
    ConductionGainToLoad(work.Gain, work.Load);
    row.SkyClgTrans = work.Load;
  }
}

}  // namespace VTMDesignLoadObj11
