// The loads of one window slot of a wall row: its glass computed by the glass
// procedure, kept in the slot's fields and added to the space.

#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

void SpaceLoadEngine::CalcWindowObj(const VTMSpaceObj10::CWallWindowStruct& wallRow, const SpaceElements& elements,
                                    int16_t i, int16_t slot) {
  Procedure("CalcWindowObj()", [&] {
    const int16_t quantity = wallRow.WindowQty(slot);
    if (quantity <= 0) return;
    const WindowElement& window =
        elements.Windows(i)(slot).Required(ErrCannotLoadWindow, "Cannot load window library.");

    GlassResult& glass = envelope_->Glass;
    glass = {};
    CalcGlassObj({.Height = window.Height,
                  .Width = window.Width,
                  .Quantity = quantity,
                  .UValue = window.OverallUValue,
                  .ShadeCo = window.OverallShadeCo,
                  .Exposure = wallRow.Exposure(),
                  .ExternalShade = wallRow.WindowShade(slot),
                  .Shade = &elements.Shades(i)(slot),
                  .InternalShade = InternalShadeOf(window)},
                 EnvelopeSum::Solar, EnvelopeSum::Glass, glass);

    SpaceAccumulators& space = Space();
    StoreGlazing(glass, window.OverallUValue, window.OverallShadeCo, space.WallLoads(i).WindowSlot(slot));
    AddTo(space.SpaceDetails.GlassArea, glass.Area);
    AddTo(space.SpaceHeat.GlassSens, glass.HtgTrans);
    AddTo(space.SpaceUA, static_cast<double>(window.OverallUValue) * glass.Area);
  });
}

}  // namespace VTMDesignLoadObj11
