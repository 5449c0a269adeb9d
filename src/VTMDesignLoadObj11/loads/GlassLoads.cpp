// The loads of one kind of glazed unit in one exposure: its area, its heating
// transmission, and for each design month the hourly solar and conduction
// cooling loads.

#include "VTMDesignLoadObj11/kernels/ExternalShading.h"
#include "VTMDesignLoadObj11/loads/EnvelopeLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

// Turns a glazed unit's size, exposure and shading into a winter transmission loss and, for each
// computed month, hourly solar and conduction gains. Solar gains are per unit of area until
// CalcGlassObj applies area and shade coefficient, whereas conduction gains carry the area from
// the start. Glass in full sun takes its solar gains from a store kept by month and exposure;
// other glass has them rebuilt in the engine's work buffers, which the next unit overwrites.
// CalcGlassObj then either adds the gains to the space's sums or converts them to loads for the
// unit's own result.
void ReferenceGlassGains(const DesignDay& day, int16_t exposure, const HourlyProfile& sunlit,
                         const DSAGlassDiffuseProps& diffuse, GlassSolarGains& gains) {
  const HourlyProfile& beamTransmitted = day.SBeamTrn(exposure);
  const HourlyProfile& beamAbsorbed = day.SBeamAbs(exposure);
  const HourlyProfile& diffuseOnGlass = day.IDIFF(exposure);
  const double m = day.SolarMult;
  for (int h = 0; h < HoursPerDay; ++h) {
    const double twiceDiffuse = 2.0 * diffuseOnGlass[h];
    // The sunlit fraction reduces only the beam parts: with 0.25 sunlit, a beam value of 100
    // counts as 25, while the diffuse gain stays whole.
    gains.BeamTransmitted[h] = vb::ToSingle(static_cast<double>(beamTransmitted[h]) * sunlit[h] * m);
    gains.DiffuseTransmitted[h] = vb::ToSingle(twiceDiffuse * diffuse.DiffTrans * m);
    gains.Absorbed[h] =
        vb::ToSingle((twiceDiffuse * diffuse.DiffAbs + static_cast<double>(beamAbsorbed[h]) * sunlit[h]) * m);
  }
}

// Computes a month and exposure on first request and afterwards returns the stored entry. The day
// and diffuse properties are not part of the key, so they must be the same for every call with the
// same pair.
const GlassSolarGains& SunlitGlassGains::Of(const DesignDay& day, int16_t m, int16_t exposure,
                                            const DSAGlassDiffuseProps& diffuse) {
  GlassSolarGains& gains = gains_(m, exposure);
  if (!done_(m, exposure)) {
    HourlyProfile sunlit;
    sunlit.Fill(1.0f);
    ReferenceGlassGains(day, exposure, sunlit, diffuse, gains);
    // Set only after the gains are complete, so an error on the way leaves the entry to be
    // computed again.
    done_(m, exposure) = true;
  }
  return gains;
}

// Unlike the reference glass, this takes the irradiance on the surface directly and multiplies it
// by the hour's transmittance and absorptance, with no solar multiplier or sunlit fraction.
void TiltedGlassGains(const TiltedIrradiance& sun, const HourlyProfile& transmittance,
                      const HourlyProfile& absorptance, const DSAGlassDiffuseProps& diffuse,
                      GlassSolarGains& gains) {
  for (int h = 0; h < HoursPerDay; ++h) {
    const double twiceDiffuse = 2.0 * sun.Diffuse[h];
    gains.BeamTransmitted[h] = vb::ToSingle(static_cast<double>(transmittance[h]) * sun.Direct[h]);
    gains.DiffuseTransmitted[h] = vb::ToSingle(twiceDiffuse * diffuse.DiffTrans);
    gains.Absorbed[h] =
        vb::ToSingle(static_cast<double>(absorptance[h]) * sun.Direct[h] + twiceDiffuse * diffuse.DiffAbs);
  }
}

// The gain keeps its sign: with a conductance of 20 and a room at 75 °F, 95 °F outdoors gives 400
// and 70 °F gives -100.
void SteadyConductionGains(const DesignDay& day, float roomTemp, float conductance, HourlyProfile& gain) {
  for (int h = 0; h < HoursPerDay; ++h)
    gain[h] = vb::ToSingle((static_cast<double>(day.DB[h]) - roomTemp) * conductance);
}

void StoreGlazing(const GlassResult& glass, float uValue, float shadeCo, const GlazingFields& fields) {
  fields.ClgTrans = glass.ClgTrans;
  fields.Solar = glass.Solar;
  fields.HtgTrans = glass.HtgTrans;
  fields.Area = glass.Area;
  fields.SC = shadeCo;
  fields.UValue = uValue;
}

void SpaceLoadEngine::CalcGlassObj(const GlazingSpec& glass, EnvelopeSum solarSum, EnvelopeSum conductionSum,
                                   GlassResult& result) {
  Procedure("CalcGlassObj()", [&] {
    // The result is left untouched, so the caller's initial values stand for a unit that is not
    // there.
    if (glass.Quantity <= 0) return;
    const VTMShadeObj10::ShadeRecord* shade = nullptr;
    if (NamesShadeRecord(glass.ExternalShade)) {
      if (!glass.Shade) vb::Raise(ErrCannotLoadShade, "Cannot load shading library.");
      shade = &glass.Shade->Required(ErrCannotLoadShade, "Cannot load shading library.");
    }
    // Height times width is rounded to single precision before the quantity is applied; merging
    // the steps can change the last digits.
    const float area =
        vb::ToSingle(static_cast<double>(vb::ToSingle(static_cast<double>(glass.Height) * glass.Width)) *
                     glass.Quantity);
    result.Area = area;
    result.HtgTrans = HeatingTransmission(HeatSetpt(), Weather().WinterDB, glass.UValue, area, MinMax());
    const float conductance = vb::ToSingle(static_cast<double>(glass.UValue) * area);
    const bool shaded = glass.InternalShade != 0;
    // Internal shading changes how solar gain turns into load, so shaded units need a sum of their
    // own. A caller that names any other sum keeps it.
    if (shaded && solarSum == EnvelopeSum::Solar) solarSum = EnvelopeSum::ShadedSolar;
    EnvelopeWork& work = *envelope_;
    const bool inFullSun = !shade && glass.ExternalShade != AlwaysShaded;
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      if (!Computes(m)) continue;
      const DesignDay& day = Weather().Months(m);
      const GlassSolarGains& gains = inFullSun ? sunlitGlass_->Of(day, m, glass.Exposure, m_DSADiffuse)
                                               : ShadedGlassGains(day, glass, shade, work.Gains);
      if (!RowPass()) {
        // The sum mixes units of different sizes, so area and shade coefficient go in as the
        // weight. Conduction below has weight 1 because its conductance already includes the area.
        GainSums().Add(solarSum, m, static_cast<double>(area) * glass.ShadeCo, gains);
        SteadyConductionGains(day, CoolSetpt(), conductance, work.Gain);
        GainSums().Add(conductionSum, m, 1.0, work.Gain);
        continue;
      }
      SolarGainToLoad(gains, shaded, work.Load);
      // The solar load must be copied out here, since the conduction step reuses work.Load. The
      // result has no month index, so each computed month replaces the one before.
      for (int16_t h = 0; h <= LastHour; ++h)
        result.Solar[h] = vb::ToSingle(static_cast<double>(work.Load[h]) * area * glass.ShadeCo);
      SteadyConductionGains(day, CoolSetpt(), conductance, work.Gain);
      ConductionGainToLoad(work.Gain, work.Load);
      result.ClgTrans = work.Load;
    }
  });
}

// These gains are not stored by month and exposure because the sunlit fraction also depends on the
// unit's size and shade. The returned reference is the caller's own buffer.
const GlassSolarGains& SpaceLoadEngine::ShadedGlassGains(const DesignDay& day, const GlazingSpec& glass,
                                                          const VTMShadeObj10::ShadeRecord* shade,
                                                          GlassSolarGains& gains) {
  EnvelopeWork& work = *envelope_;
  SunlitFractions(day, glass, shade, work.Sunlit);
  ReferenceGlassGains(day, glass.Exposure, work.Sunlit, m_DSADiffuse, gains);
  return gains;
}

void SpaceLoadEngine::SunlitFractions(const DesignDay& day, const GlazingSpec& glass,
                                      const VTMShadeObj10::ShadeRecord* shade, HourlyProfile& sunlit) {
  if (glass.ExternalShade == AlwaysShaded) {
    sunlit.Fill(0);
    return;
  }
  const float surfaceAzimuth = fnExposureAngle(glass.Exposure) * RadiansPerDegree;
  for (int h = 0; h < HoursPerDay; ++h) {
    const float altitude = day.AltAngle[h];
    // With no shade record, or the sun at or below the horizon, the fraction is 1 and the shadow
    // geometry is not evaluated. Azimuths are subtracted in radians: sun at 4.0 and a surface at
    // 180° (3.14) differ by 0.86.
    sunlit[h] = shade && altitude > 0
                    ? fnShade(*shade, glass.Height, glass.Width, altitude, day.AziAngle[h] - surfaceAzimuth)
                    : 1.0f;
  }
}

float SpaceLoadEngine::fnShade(const VTMShadeObj10::ShadeRecord& shade, float height, float width, float altitude,
                               float azimuthDifference) {
  float sunlit = 0;
  Procedure("fnShade()", [&] {
    // The namespace qualifier is needed: the bare name would find this member function and recurse
    // without end.
    sunlit = VTMDesignLoadObj11::fnShade(shade, height, width, altitude, azimuthDifference);
  });
  return sunlit;
}

void SpaceLoadEngine::DSAGlassProps(const HourlyProfile& cosines, HourlyProfile& transmittances,
                                    HourlyProfile& absorptances) {
  Procedure("DSAGlassProps()",
            [&] { VTMDesignLoadObj11::DSAGlassProps(cosines, transmittances, absorptances); });
}

}  // namespace VTMDesignLoadObj11
