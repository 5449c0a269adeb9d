// The loads of the doors of a wall row: the solid part conducts at the
// outdoor dry-bulb temperature (a door stores too little heat to delay it),
// the glass part is glass like a window's.

#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {
namespace {

// A door smaller than this, ft², is taken as no door at all.
constexpr float SmallestDoor = 0.1f;

}  // namespace

void SpaceLoadEngine::CalcDoorObj(const VTMSpaceObj10::CWallWindowStruct& wallRow, const SpaceElements& elements,
                                  int16_t i) {
  Procedure("CalcDoorObj()", [&] {
    const int16_t quantity = wallRow.DoorQty();
    if (quantity < 1) return;
    const DoorElement& door = elements.Doors(i).Required(ErrCannotLoadDoor, "Cannot laod door library.");
    SpaceAccumulators& space = Space();
    WallLoadsRec& row = space.WallLoads(i);
    row.DoorUValue = door.SolidUValue;
    if (door.GrossArea < SmallestDoor) return;

    const float n = quantity;
    const float totalArea = vb::ToSingle(static_cast<double>(n) * door.GrossArea);
    const float solidArea =
        vb::ToSingle(static_cast<double>(vb::ToSingle(static_cast<double>(door.GrossArea) - door.GlassArea)) * n);
    AddTo(space.SpaceDetails.DoorArea, totalArea);
    row.DoorArea = solidArea;
    row.DoorHtgTrans = HeatingTransmission(HeatSetpt(), Weather().WinterDB, door.SolidUValue, solidArea, MinMax());
    AddTo(space.SpaceHeat.DoorSens, row.DoorHtgTrans);

    if (solidArea > 0) {
      EnvelopeWork& work = *envelope_;
      const float conductance = vb::ToSingle(static_cast<double>(door.SolidUValue) * solidArea);
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        if (!Computes(m)) continue;
        SteadyConductionGains(Weather().Months(m), CoolSetpt(), conductance, work.Gain);
        if (!RowPass()) {
          GainSums().Add(EnvelopeSum::Door, m, 1.0, work.Gain);
          continue;
        }
        ConductionGainToLoad(work.Gain, work.Load);
        row.DoorClgTrans = work.Load;
      }
    }

    // The glass, also of a door without any: its fields then show the door's
    // glass U-value and shading coefficient with no area and no load.
    GlassResult& glass = envelope_->Glass;
    glass = {};
    CalcGlassObj({.Height = door.GlassArea,
                  .Width = 1.0f,
                  .Quantity = quantity,
                  .UValue = door.GlassUValue,
                  .ShadeCo = door.GlassShadeCo,
                  .Exposure = wallRow.Exposure(),
                  .ExternalShade = door.GlassShaded ? AlwaysShaded : NoExternalShade},
                 EnvelopeSum::DoorSolar, EnvelopeSum::Door, glass);
    StoreGlazing(glass, door.GlassUValue, door.GlassShadeCo, row.DoorGlass());
    AddTo(space.SpaceHeat.DoorSens, glass.HtgTrans);
    AddTo(space.SpaceUA,
          static_cast<double>(door.SolidUValue) * solidArea + static_cast<double>(door.GlassUValue) * glass.Area);
  });
}

}  // namespace VTMDesignLoadObj11
