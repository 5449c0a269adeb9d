/*
 * Turns the heat gains of a space into cooling loads with the radiant time series chosen for that
 * space. BeginRun reads the table once and keeps either its rows or the exception, and NewWorker
 * hands both to further engines. MethodStep then classifies the space and fills m_RTSCoeffs, which
 * the conduction, roof, solar and internal conversions all read. It must therefore run for a space
 * before any of that space's gains are converted.
 */
#include "VTMDesignLoadObj11/loads/CSpaceLoadControlRTS.h"

#include "VTMDesignLoadObj11/inputs/RTSDatabase.h"

namespace VTMDesignLoadObj11 {
namespace {

const WindowElement& LoadedWindow(const LoadedElement<WindowElement>& window) {
  return window.Required(ErrCannotLoadWindow, "Cannot load window library.");
}

double GlassArea(int16_t quantity, const WindowElement& window) {
  return static_cast<double>(quantity) * window.Height * window.Width;
}

}  // namespace

// An interior space returns before any area is summed, so its windows are never asked for. Only
// window slots and skylights count as glass; door glass does not. Two windows of 4 by 5 ft in 200
// ft² of wall pass 40 and 200 to RTSGlassFraction.
RTSSpaceClass ClassifyForRTS(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) {
  using VTMSpaceObj10::CSpace;
  RTSSpaceClass space;
  space.Carpeted = objSpace.GetFloor().Carpeted();
  space.BuildingWeight = objSpace.BuildingWeight();
  for (int16_t i = 1; i <= CSpace::NumWalls(); ++i) space.Exterior = space.Exterior || objSpace.GetWall(i)->InUse();
  for (int16_t i = 1; i <= CSpace::NumRoofs(); ++i) space.Exterior = space.Exterior || objSpace.GetRoof(i)->InUse();
  if (!space.Exterior) return space;

  double wallArea = 0;
  double glassArea = 0;
  for (int16_t i = 1; i <= CSpace::NumWalls(); ++i) {
    const VTMSpaceObj10::CWallWindowStruct& row = *objSpace.GetWall(i);
    if (!row.InUse()) continue;
    wallArea += row.GrossArea();
    for (int16_t slot = 1; slot <= 2; ++slot) {
      // The quantity is tested first because asking for the window of an empty slot could raise
      // the load error.
      const int16_t quantity = row.WindowQty(slot);
      if (quantity > 0) glassArea += GlassArea(quantity, LoadedWindow(elements.Windows(i)(slot)));
    }
  }
  for (int16_t i = 1; i <= CSpace::NumRoofs(); ++i) {
    const VTMSpaceObj10::CRoofStruct& row = *objSpace.GetRoof(i);
    if (row.InUse() && row.SkylightQty() > 0)
      glassArea += GlassArea(row.SkylightQty(), LoadedWindow(elements.Skylights(i)));
  }
  space.GlassFraction = RTSGlassFraction(glassArea, wallArea);
  return space;
}

void CSpaceLoadControlRTS::ReadRTSCoeffs(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements,
                                         RTSCoeffsRec& RTS) {
  Procedure("ReadRTSCoeffs()", [&] {
    // A fault kept by BeginRun is raised again inside Procedure, so it is reported here for each
    // space and not at the start of the run.
    if (tableFault_) std::rethrow_exception(tableFault_);
    if (!table_) vb::Raise(vb::err::ObjectVariableNotSet);
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one.
    VTMDesignLoadObj11::ReadRTSCoeffs(*table_, ClassifyForRTS(objSpace, elements), RTS);
  });
}

void CSpaceLoadControlRTS::RTSCoolingLoadCalcs(const HourlyProfile& Gain, double RadFraction,
                                               std::string_view CoeffType, const RTSCoeffsRec& RTS,
                                               HourlyProfile& Load) {
  Procedure("RTSCoolingLoadCalcs()",
            [&] { VTMDesignLoadObj11::RTSCoolingLoadCalcs(Gain, RadFraction, CoeffType, RTS, Load); });
}

void CSpaceLoadControlRTS::BeginRun() {
  m_RTSCoeffs = {};
  table_.reset();
  tableFault_ = nullptr;
  try {
    table_ = ReadRTSDatabase(Common().RTSDatabase());
  } catch (...) {
    tableFault_ = std::current_exception();
  }
}

// The worker shares the table rows and does not read the database again, so BeginRun must have run
// first. m_RTSCoeffs is not copied: each worker fills its own in MethodStep.
std::unique_ptr<SpaceLoadEngine> CSpaceLoadControlRTS::NewWorker() const {
  auto worker = std::make_unique<CSpaceLoadControlRTS>();
  worker->table_ = table_;
  worker->tableFault_ = tableFault_;
  return worker;
}

void CSpaceLoadControlRTS::MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) {
  ReadRTSCoeffs(objSpace, elements, m_RTSCoeffs);
}

void CSpaceLoadControlRTS::ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) {
  RTSCoolingLoadCalcs(gain, EnvelopeRadiantFraction, NonSolarCoeffType, m_RTSCoeffs, load);
}

// Only the radiant fraction of the path is used; its immediate and delayed shares play no part in
// this method.
void CSpaceLoadControlRTS::InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path,
                                              HourlyProfile& load) {
  RTSCoolingLoadCalcs(gain, path.RadiantFraction, NonSolarCoeffType, m_RTSCoeffs, load);
}

void CSpaceLoadControlRTS::RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) {
  RTSCoolingLoadCalcs(gain, RoofRadiantFraction, NonSolarCoeffType, m_RTSCoeffs, load);
}

// The transmitted beam falls on the floor and furnishings and is released by
// the solar series; behind an internal shade it becomes an ordinary radiant
// gain. The diffuse transmitted solar and the absorbed solar's inward share
// are ordinary radiant gains.
void CSpaceLoadControlRTS::SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) {
  if (internalShade)
    RTSCoolingLoadCalcs(gains.BeamTransmitted, EnvelopeRadiantFraction, NonSolarCoeffType, m_RTSCoeffs, beamLoad_);
  else
    RTSCoolingLoadCalcs(gains.BeamTransmitted, BeamSolarRadiantFraction, SolarCoeffType, m_RTSCoeffs, beamLoad_);
  // The share is narrowed to single precision before the double product, which affects the last
  // bits. With 10 diffuse and 20 absorbed the hour's gain is 10 + 0.267 × 20 = 15.34.
  constexpr auto inward = static_cast<float>(InwardFlowingFraction);
  for (int h = 0; h < HoursPerDay; ++h)
    otherSolar_[h] = vb::ToSingle(gains.DiffuseTransmitted[h] + static_cast<double>(inward) * gains.Absorbed[h]);
  RTSCoolingLoadCalcs(otherSolar_, EnvelopeRadiantFraction, NonSolarCoeffType, m_RTSCoeffs, otherSolarLoad_);
  for (int h = 0; h < HoursPerDay; ++h)
    load[h] = vb::ToSingle(static_cast<double>(beamLoad_[h]) + otherSolarLoad_[h]);
}

}  // namespace VTMDesignLoadObj11
