#pragma once
// What the header record asks of the air system that owns it, when it answers
// OnGetParent. The air system aggregate implements it.

#include <cstdint>
#include <optional>

namespace VTMSystemObj10 {

class CCCoolData;
class CCHeatData;
class CCOutdoorVent;
class CCFanData;
class CCCoilData;
class CCDehumidData;
class CCHumidityData;
class CCVentReclaim;
class CCZoneSchedule;
class CCWCSystemData;
class CCZoneData;

class AirSystemParent {
 public:
  // The owner's own record objects, the same object on every call.
  virtual CCCoolData& GetCoolSys() = 0;
  virtual CCHeatData& GetHeatSys() = 0;
  virtual CCOutdoorVent& GetOutVent() = 0;
  virtual CCFanData& GetSupplyFan() = 0;
  virtual CCFanData& GetReturnFan() = 0;
  virtual CCFanData& GetSupplyFan2() = 0;
  virtual CCCoilData& GetPreheatCoil() = 0;
  virtual CCCoilData& GetPrecoolCoil() = 0;
  virtual CCDehumidData& GetDehumid() = 0;
  virtual CCHumidityData& GetHumidity() = 0;
  virtual CCVentReclaim& GetVentReclaim() = 0;
  virtual CCZoneSchedule& GetZoneSchedule() = 0;
  virtual CCWCSystemData& GetWCSystemData() = 0;
  // Zone nIndex (from 1); nullptr outside 1 to the zone count, after the
  // owner has reported it.
  virtual CCZoneData* GetZoneData(int16_t nIndex) = 0;

  // Makes the owner hold n zones (dropping the last ones, or adding copies of
  // zone 1 named "Zone <n>") and answers the number of zones it then holds.
  virtual int16_t ResizeZoneData(int16_t n) = 0;

  // The fuel code (nFuelType) of the boiler whose BoilerIndex.nIndex is
  // boilerId, from the project index database; empty when there is no such
  // row. Raises when the database cannot be read.
  virtual std::optional<int16_t> BoilerFuelType(int32_t boilerId) = 0;

  // Empties the hourly result collection and gives it seriesCount new empty
  // series, one per output channel. Raises on a failure.
  virtual void ResetHourlySimData(int16_t seriesCount) = 0;

 protected:
  ~AirSystemParent() = default;
};

}  // namespace VTMSystemObj10
