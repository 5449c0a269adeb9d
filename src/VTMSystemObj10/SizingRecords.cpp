/*
 * Zeroes derived sizing fields one by one in place, so a field not named here, such as MinCFM,
 * keeps its value.
 */
#include "VTMSystemObj10/SizingRecords.h"

namespace VTMSystemObj10 {

void CCAirSizing::ClearCalculatedValues() {
  AirSizingRecord& r = record_;
  r.CoolingSupplyTemp = r.CoolingTermTemp = r.ExhaustCFM = r.FloorArea = 0;
  r.HeatingSupplyTemp = r.SupplyFan1CFM = r.SupplyFan2CFM = r.VentCFM = 0;
  r.SDLSForPeakHour = true;
  r.SDLSHour = 0;
  // Months count from 1, so 0 would name no month.
  r.SDLSMonth = static_cast<int16_t>(Months::January);
}

void CCZoneSizingData::ClearCalculatedValues() {
  ZoneSizingDataRecord& r = record_;
  r.FloorArea = r.G0 = r.G1 = r.G2 = r.MaxCFM = r.MaxCooling = r.MaxHeating = r.MaxPeople = r.P1 = 0;
  r.ReheatCapacity = r.SpaceHeatCapacity = r.TermCFM = 0;
}

}  // namespace VTMSystemObj10
