#pragma once
// The sixteen input record classes of an air system, in the order in which
// their records follow one another in the air system file (the three fans
// and the two coils each take their place in turn), and the zone records
// after them.

#include "VTMSystemObj10/AirSystemParent.h"
#include "VTMSystemObj10/CCAirSystem.h"
#include "VTMSystemObj10/CCCoilData.h"
#include "VTMSystemObj10/CCCoolData.h"
#include "VTMSystemObj10/CCDehumidData.h"
#include "VTMSystemObj10/CCEconomizerData.h"
#include "VTMSystemObj10/CCFanData.h"
#include "VTMSystemObj10/CCHeatData.h"
#include "VTMSystemObj10/CCHumidityData.h"
#include "VTMSystemObj10/CCOutdoorVent.h"
#include "VTMSystemObj10/CCRetPlenum.h"
#include "VTMSystemObj10/CCSafetyFactor.h"
#include "VTMSystemObj10/CCSupplyDuct.h"
#include "VTMSystemObj10/CCVentReclaim.h"
#include "VTMSystemObj10/CCWCSystemData.h"
#include "VTMSystemObj10/CCZoneData.h"
#include "VTMSystemObj10/CCZoneSchedule.h"

namespace VTMSystemObj10 {

// 1-based position of the first zone record in the air system file: the
// header, central cooling and heating, outdoor ventilation, supply duct,
// return plenum, three fans, economizer, two coils, humidifier,
// dehumidification, ventilation reclaim, safety factors, zone schedule and
// water loop come before it, 1830 bytes in all.
inline int64_t FirstZonePosition() {
  return 1 + static_cast<int64_t>(
                 CCAirSystem::RecordLength() + CCCoolData::RecordLength() + CCHeatData::RecordLength() +
                 CCOutdoorVent::RecordLength() + CCSupplyDuct::RecordLength() + CCRetPlenum::RecordLength() +
                 3 * CCFanData::RecordLength() + CCEconomizerData::RecordLength() + 2 * CCCoilData::RecordLength() +
                 CCHumidityData::RecordLength() + CCDehumidData::RecordLength() + CCVentReclaim::RecordLength() +
                 CCSafetyFactor::RecordLength() + CCZoneSchedule::RecordLength() + CCWCSystemData::RecordLength());
}

// 1-based position of zone n (from 1) in the air system file.
inline int64_t ZonePosition(int16_t n) {
  return FirstZonePosition() + static_cast<int64_t>(n - 1) * static_cast<int64_t>(CCZoneData::RecordLength());
}

}  // namespace VTMSystemObj10
