/*
 * Turns the space load engine's working rows into result records and gives access to a row's
 * window slots. The rows hold cooling loads as 24 hourly values of one month, so each copy picks a
 * single hour from them, while areas, U-values and heating loads have one value and are copied
 * whatever the hour.
 */
#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"

#include "vb/Error.h"

namespace VTMDesignLoadObj11 {
namespace {

// The rows have no month index, so nM selects nothing in the copies below. Without this test a
// wrong month would pass unnoticed.
void CheckMonth(int16_t nM) {
  if (nM < FirstMonth || nM > LastMonth) vb::Raise(vb::err::SubscriptOutOfRange);
}

}  // namespace

// The fields are bound by position, and four of the six are float references, so a changed order
// would still compile and fill the wrong members. The references point into this row and must not
// outlive it.
GlazingFields WallLoadsRec::WindowSlot(int16_t slot) {
  switch (slot) {
    case 1:
      return {Window1Area, Window1UValue, Window1SC, Window1ClgTrans, Window1Solar, Window1HtgTrans};
    case 2:
      return {Window2Area, Window2UValue, Window2SC, Window2ClgTrans, Window2Solar, Window2HtgTrans};
    default:
      vb::Raise(vb::err::SubscriptOutOfRange);
  }
}

WallResultRec WallResultAt(const WallLoadsRec& row, int16_t nM, int16_t nH) {
  CheckMonth(nM);
  WallResultRec r;
  r.Exposure = row.Exposure;
  r.WallArea = row.WallArea;
  r.WallUValue = row.WallUValue;
  r.WallClgTrans = row.WallClgTrans(nH);
  r.WallHtgTrans = row.WallHtgTrans;
  r.Window1Area = row.Window1Area;
  r.Window1UValue = row.Window1UValue;
  r.Window1SC = row.Window1SC;
  r.Window1ClgTrans = row.Window1ClgTrans(nH);
  r.Window1Solar = row.Window1Solar(nH);
  r.Window1HtgTrans = row.Window1HtgTrans;
  r.Window2Area = row.Window2Area;
  r.Window2UValue = row.Window2UValue;
  r.Window2SC = row.Window2SC;
  r.Window2ClgTrans = row.Window2ClgTrans(nH);
  r.Window2Solar = row.Window2Solar(nH);
  r.Window2HtgTrans = row.Window2HtgTrans;
  r.DoorArea = row.DoorArea;
  r.DoorUValue = row.DoorUValue;
  r.DoorClgTrans = row.DoorClgTrans(nH);
  r.DoorHtgTrans = row.DoorHtgTrans;
  r.DoorGlassArea = row.DoorGlassArea;
  r.DoorGlassUValue = row.DoorGlassUValue;
  r.DoorGlassSC = row.DoorGlassSC;
  r.DoorGlassClgTrans = row.DoorGlassClgTrans(nH);
  r.DoorGlassSolar = row.DoorGlassSolar(nH);
  r.DoorGlassHtgTrans = row.DoorGlassHtgTrans;
  return r;
}

RoofResultRec RoofResultAt(const RoofLoadsRec& row, int16_t nM, int16_t nH) {
  CheckMonth(nM);
  RoofResultRec r;
  r.Exposure = row.Exposure;
  r.ExposureAngle = row.ExposureAngle;
  r.RoofArea = row.RoofArea;
  r.RoofUValue = row.RoofUValue;
  r.RoofClgTrans = row.RoofClgTrans(nH);
  r.RoofHtgTrans = row.RoofHtgTrans;
  r.SkyArea = row.SkyArea;
  r.SkyUValue = row.SkyUValue;
  r.SkySC = row.SkySC;
  r.SkyClgTrans = row.SkyClgTrans(nH);
  r.SkySolar = row.SkySolar(nH);
  r.SkyHtgTrans = row.SkyHtgTrans;
  return r;
}

}  // namespace VTMDesignLoadObj11
