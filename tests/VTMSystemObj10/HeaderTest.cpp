// The header's own operations: zone count through its owner, the ordinary
// save, and the hourly output channel list.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "RecordTestSupport.h"
#include "VTMSystemObj10/InputRecords.h"
#include "support/TempDir.h"

namespace VTMSystemObj10 {
namespace {

using test::ErrorLog;

// An owner of the records, answering the header's OnGetParent as the air
// system does.
class OwnerOfRecords : public AirSystemParent {
 public:
  // Starts with one zone because ResizeZoneData makes every further zone as a copy of the first;
  // growing needs at least one zone to copy from.
  OwnerOfRecords() { zones.push_back(std::make_unique<CCZoneData>()); }

  CCAirSystem header;
  CCCoolData cool;
  CCHeatData heat;
  CCOutdoorVent vent;
  CCFanData supplyFan, returnFan, supplyFan2;
  CCCoilData preheat, precool;
  CCDehumidData dehumid;
  CCHumidityData humidifier;
  CCVentReclaim reclaim;
  CCZoneSchedule zoneEquipment;
  CCWCSystemData loop;
  // Held by pointer, so a zone keeps its address while the vector grows, and what GetZoneData
  // returned stays valid until that zone is removed.
  std::vector<std::unique_ptr<CCZoneData>> zones;
  std::map<int32_t, int16_t> boilerFuel;  // BoilerIndex rows: nIndex -> nFuelType
  // Stays at -1 until the header reports a series count, which lets a test tell "never called"
  // from a count of 0.
  int16_t hourlySeries = -1;

  CCCoolData& GetCoolSys() override { return cool; }
  CCHeatData& GetHeatSys() override { return heat; }
  CCOutdoorVent& GetOutVent() override { return vent; }
  CCFanData& GetSupplyFan() override { return supplyFan; }
  CCFanData& GetReturnFan() override { return returnFan; }
  CCFanData& GetSupplyFan2() override { return supplyFan2; }
  CCCoilData& GetPreheatCoil() override { return preheat; }
  CCCoilData& GetPrecoolCoil() override { return precool; }
  CCDehumidData& GetDehumid() override { return dehumid; }
  CCHumidityData& GetHumidity() override { return humidifier; }
  CCVentReclaim& GetVentReclaim() override { return reclaim; }
  CCZoneSchedule& GetZoneSchedule() override { return zoneEquipment; }
  CCWCSystemData& GetWCSystemData() override { return loop; }
  // Zones are numbered from 1. A number outside 1 to the current size gives null, which is how a
  // zone the header counts but the owner lacks shows itself.
  CCZoneData* GetZoneData(int16_t n) override {
    return n >= 1 && n <= static_cast<int16_t>(zones.size()) ? zones[static_cast<std::size_t>(n - 1)].get() : nullptr;
  }
  // Removes zones from the end or adds copies of the first, then returns the size reached; the
  // header stores that answer as its count.
  int16_t ResizeZoneData(int16_t n) override {
    while (static_cast<int16_t>(zones.size()) > n) zones.pop_back();
    while (static_cast<int16_t>(zones.size()) < n) {
      zones.push_back(std::make_unique<CCZoneData>());
      zones.back()->CopyConstruct(*zones.front());
      // Named after the copy, so that the new name is the one that stays. The size already
      // includes the new zone: the second zone becomes "Zone 2".
      zones.back()->SetName("Zone " + std::to_string(zones.size()));
    }
    return static_cast<int16_t>(zones.size());
  }
  // An unknown boiler gives no value at all, which keeps it apart from any fuel number a row might
  // hold.
  std::optional<int16_t> BoilerFuelType(int32_t boilerId) override {
    const auto row = boilerFuel.find(boilerId);
    if (row == boilerFuel.end()) return std::nullopt;
    return row->second;
  }
  void ResetHourlySimData(int16_t seriesCount) override { hourlySeries = seriesCount; }

 private:
  // The event passes a pointer by reference and the handler fills it in. Declared last because it
  // connects to the header, which must exist first; it is also destroyed first, before the
  // records. The handler keeps the address of this object, so the owner must stay where it was
  // built.
  vb::Connection answer_ = header.OnGetParent.Connect([this](AirSystemParent*& parent) { parent = this; });
};

// Reads all 35 slots and strips the zeros at the end, so lists can be compared without their
// padding. A zero between two codes would remain and show up as a difference.
std::vector<int16_t> Flags(const CCAirSystem& header) {
  std::vector<int16_t> codes;
  for (int16_t i = 1; i <= 35; ++i) codes.push_back(header.OutputFlags(i));
  while (!codes.empty() && codes.back() == 0) codes.pop_back();
  return codes;
}

TEST(Header, SetNumZonesKeepsTheCountItsOwnerAnswers) {
  OwnerOfRecords owner;
  owner.zones[0]->SetName("Office");
  owner.zones[0]->SetSpaceID(1, 12);

  // Goes through the owner, which adds two copies of the first zone. The copies carry its space 12
  // but get names of their own.
  owner.header.SetNumZones(3);
  EXPECT_EQ(owner.header.NumZones(), 3);
  ASSERT_EQ(owner.zones.size(), 3u);
  EXPECT_EQ(owner.zones[2]->Name(), "Zone 3");
  EXPECT_EQ(owner.zones[2]->SpaceID(1), 12);

  owner.header.SetNumZones(1);
  EXPECT_EQ(owner.header.NumZones(), 1);
  EXPECT_EQ(owner.zones.size(), 1u);

  CCAirSystem alone;
  // With no owner to answer, the count stays at 0 instead of taking the 4 asked for.
  alone.SetNumZones(4);
  EXPECT_EQ(alone.NumZones(), 0);
}

TEST(Header, AnOrdinarySaveDropsTheWholeOutputList) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "QRD41A01.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  CCAirSystem header;
  header.SetSystemStartup(6);
  header.SetNumOutputs(2);
  header.SetOutputFlags(1, 2);
  header.SetOutputFlags(2, 32);

  // Has to run before the ordinary save, which empties the list in the object itself and would
  // leave nothing to keep.
  ASSERT_TRUE(header.Save(file, 1, false));  // after a calculation: kept
  CCAirSystem calculated;
  ASSERT_TRUE(calculated.Load(file, 1));
  EXPECT_EQ(calculated.NumOutputs(), 2);
  EXPECT_EQ(calculated.OutputFlags(2), 32);

  ASSERT_TRUE(header.Save(file, 1, true));  // ordinary: codes and count go together
  EXPECT_EQ(header.NumOutputs(), 0);
  EXPECT_EQ(header.OutputFlags(1), 0);
  std::vector<uint8_t> bytes(126);
  file.Get(1, bytes);
  // These 72 bytes are the room of 35 two-byte codes and a two-byte count. The byte right after
  // them still holds the startup hour 6, so the clearing stops where it should.
  EXPECT_TRUE(std::all_of(bytes.begin() + 50, bytes.begin() + 122, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(bytes[122], 6);
}

// The three worked systems: a VAV system, the same as tempering ventilation,
// and fan coils with a precool coil.
void VariableAirVolume(OwnerOfRecords& s) {
  s.header.SetSystemType(System_Types::VAV);
  s.header.SetEquipClass(Equipment_Types::ET_GENERIC);
  s.header.SetNumZones(1);
  s.cool.SetUsed(true);
  s.cool.SetSource(HeatCoolSource_Types::ST_CHILLED_WATER);
  s.heat.SetUsed(true);
  s.heat.SetSource(HeatCoolSource_Types::ST_HOT_WATER);
  s.supplyFan.SetUsed(true);
}

// SetFlags fills the slots from 1 on, stores how many it used, reports the same number to the
// owner and returns it. Here 2 and 32 come from the two coils and 151 from the supply fan.
TEST(SetFlags, VariableAirVolumeSystem) {
  OwnerOfRecords s;
  VariableAirVolume(s);
  EXPECT_EQ(s.header.SetFlags(), 5);
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{2, 32, 151, 1001, 1002}));
  EXPECT_EQ(s.header.OutputFlags(6), 0);
  EXPECT_EQ(s.header.NumOutputs(), 5);
  EXPECT_EQ(s.hourlySeries, 5);
}

TEST(SetFlags, TemperingVentilationSkipsZonesAndTotals) {
  OwnerOfRecords s;
  VariableAirVolume(s);
  // Just the system type differs from the case above, yet the fan's code changes from 151 to 157,
  // and 1001 and 1002 are gone.
  s.header.SetSystemType(System_Types::TemperingVentilation);
  s.zones[0]->SetReheatCoil(true);  // not surveyed
  EXPECT_EQ(s.header.SetFlags(), 3);
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{2, 32, 157}));
}

TEST(SetFlags, FanCoilPrecoolCoilCountsOnlyWithACommonVentilationSystem) {
  OwnerOfRecords s;
  s.header.SetEquipClass(Equipment_Types::ET_FANCOILS);
  s.header.SetSystemType(System_Types::FourPipeFanCoil);
  s.header.SetNumZones(1);
  s.precool.SetUsed(true);
  s.precool.SetSource(HeatCoolSource_Types::ST_CHILLED_WATER);
  EXPECT_EQ(s.header.SetFlags(), 2);
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{1001, 1002}));

  s.vent.SetCommonSys(true);
  // A second call on the same header builds the list anew: the result is 3 codes, not the 2 old
  // ones followed by 3 more.
  EXPECT_EQ(s.header.SetFlags(), 3);
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{12, 1001, 1002}));
}

TEST(SetFlags, ClosedLoopHeatPumpsEndWithTheBoilerFuel) {
  OwnerOfRecords s;
  s.header.SetSystemType(System_Types::WaterSourceHeatPump);
  s.header.SetEquipClass(Equipment_Types::ET_FANCOILS);
  s.header.SetNumZones(1);
  s.loop.SetLoopConfig(LoopConfigTypes::LC_CLOSED_IWSHP);
  s.loop.SetBoilerID(4);
  // The key 4 is the boiler's id and the value 4 its fuel type; that they are equal has no
  // meaning. Without this row SetFlags would give no list.
  s.boilerFuel[4] = 4;
  s.heat.SetUsed(true);
  s.heat.SetSource(HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
  s.supplyFan.SetUsed(true);
  EXPECT_EQ(s.header.SetFlags(), 11);
  // The codes 312, 511 and 503 appear here but not in the open loop's list in the next test, which
  // has 92 and 258 instead.
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{54, 125, 232, 157, 801, 721, 312, 511, 503, 1001, 1002}));
}

TEST(SetFlags, OpenLoopFanCoilsWithWaterCooledUnits) {
  OwnerOfRecords s;
  s.header.SetSystemType(System_Types::WaterSourceHeatPump);
  s.header.SetEquipClass(Equipment_Types::ET_FANCOILS);
  s.header.SetNumZones(1);
  s.loop.SetLoopConfig(LoopConfigTypes::LC_OPEN_WSHP);
  s.cool.SetUsed(true);
  s.cool.SetSource(HeatCoolSource_Types::ST_WATER_COOLED_DX);
  s.heat.SetUsed(true);
  s.heat.SetSource(HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
  s.supplyFan.SetUsed(true);
  s.header.SetFlags();
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{23, 114, 202, 54, 125, 232, 92, 258, 157, 721, 1001, 1002}));

  // Water-cooled packaged vertical units add the tower channels.
  s.header.SetEquipClass(Equipment_Types::ET_PKG_VERT_UNIT);
  // Switched off to take the heating channels 54, 125 and 232 out of the second list. The cooling
  // codes also change with the equipment class, from 23, 114 and 202 to 1, 111 and 201.
  s.heat.SetUsed(false);
  s.header.SetFlags();
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{1, 111, 201, 151, 801, 711, 721, 1001, 1002}));
}

TEST(SetFlags, ZonesAndCentralEquipmentAddTheirChannels) {
  OwnerOfRecords s;
  s.header.SetSystemType(System_Types::VAV);
  s.header.SetEquipClass(Equipment_Types::ET_GENERIC);
  // Set before either zone is configured, since the second zone starts as a copy of the first. Had
  // the exhaust rate been given first, zone 2 would carry it too, and with its fan power it would
  // meet the exhaust condition.
  s.header.SetNumZones(2);
  s.zones[1]->SetReheatCoil(true);
  s.zones[1]->SetHeatUnitType(SupplementalHeatUnit_Types::FanCoilRoomTstat);
  s.zones[0]->SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
  s.zones[0]->SetExhaustAirRate(200.f);
  s.zones[1]->SetExhaustFanKW(0.5f);  // exhaust needs both in one zone
  s.zoneEquipment.SetReheatSource(HeatCoolSource_Types::ST_ELEC_RESIST);
  s.zoneEquipment.SetHeatingSource(HeatCoolSource_Types::ST_STEAM);
  s.preheat.SetUsed(true);
  s.preheat.SetSource(HeatCoolSource_Types::ST_COMBUST_PROPANE);
  s.heat.SetUsed(true);
  s.heat.SetSource(HeatCoolSource_Types::ST_AIRSOURCE_HEAT_PUMP);
  s.heat.SetDirectHeatType(DirectHeatTypes::DHT_ELEC_RESIST);
  s.humidifier.SetUsed(true);
  s.humidifier.SetDeviceType(HumidificationDevice_Types::HeatedPanHotWaterHX);
  s.returnFan.SetUsed(true);
  s.reclaim.SetUsed(true);
  s.header.SetFlags();
  // The codes follow the order in which SetFlags surveys the equipment, not the order of the
  // assignments above.
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{41, 122, 282, 292, 31, 121, 221, 81, 255, 51, 253, 63, 72, 153,
                                                   154, 155, 159, 1001, 1002}));
}

TEST(SetFlags, AFlagCountsOnlyWhenItHoldsTrue) {
  OwnerOfRecords s;
  VariableAirVolume(s);
  CoolDataRecord cool = s.cool.GetStruct();
  // Goes through the whole record because SetUsed cannot write a 1. SetFlags takes the coil as
  // unused, so code 2 is missing while the heating coil's 32 stays.
  cool.Used = vb::Boolean::FromRaw(1);  // neither set nor clear
  s.cool.SetStruct(cool);
  s.header.SetFlags();
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{32, 151, 1001, 1002}));
}

TEST(SetFlags, AMissingBoilerGivesNoListAndKeepsTheCount) {
  OwnerOfRecords s;
  ErrorLog log(s.header.OnError);
  s.header.SetSystemType(System_Types::WaterSourceHeatPump);
  // A count and a code are planted beforehand to show what the call touches: the code is cleared,
  // the count of 7 survives, the owner is not told and no error is raised. The failing cases below
  // set the count to 0 and do report an error.
  s.header.SetNumOutputs(7);
  s.header.SetOutputFlags(1, 2);
  s.loop.SetBoilerID(9);  // closed loop, no such boiler
  EXPECT_EQ(s.header.SetFlags(), 0);
  EXPECT_TRUE(Flags(s.header).empty());
  EXPECT_EQ(s.header.NumOutputs(), 7);
  EXPECT_EQ(s.hourlySeries, -1);
  EXPECT_TRUE(log.errors.empty());
}

TEST(SetFlags, MoreThanThirtyFiveChannelsFail) {
  OwnerOfRecords s;
  ErrorLog log(s.header.OnError);
  s.header.SetSystemType(System_Types::WaterSourceHeatPump);
  s.header.SetEquipClass(Equipment_Types::ET_GENERIC);
  s.header.SetNumZones(1);
  s.loop.SetBoilerID(1);
  // The boiler must be found, or the call would end early without an error and never reach the
  // limit.
  s.boilerFuel[1] = 4;
  s.precool.SetUsed(true);
  s.precool.SetSource(HeatCoolSource_Types::ST_AIR_COOLED_DX);
  s.preheat.SetUsed(true);
  s.preheat.SetSource(HeatCoolSource_Types::ST_COMBUST_NAT_GAS);
  s.cool.SetUsed(true);
  s.cool.SetSource(HeatCoolSource_Types::ST_AIR_COOLED_DX);
  s.heat.SetUsed(true);
  s.heat.SetSource(HeatCoolSource_Types::ST_AIRSOURCE_HEAT_PUMP);
  s.heat.SetDirectHeatType(DirectHeatTypes::DHT_NAT_GAS);
  CCZoneData& zone = *s.zones[0];
  zone.SetReheatCoil(true);
  zone.SetHeatUnitType(SupplementalHeatUnit_Types::FanCoilOATControl);
  zone.SetTermType(SupplyTerminal_Types::FanCoil);
  zone.SetExhaustAirRate(100.f);
  // Given together with the exhaust rate in the same zone, so that the exhaust channel counts this
  // time.
  zone.SetExhaustFanKW(0.2f);
  s.zoneEquipment.SetReheatSource(HeatCoolSource_Types::ST_ELEC_RESIST);
  s.zoneEquipment.SetHeatingSource(HeatCoolSource_Types::ST_ELEC_RESIST);
  s.humidifier.SetUsed(true);
  s.supplyFan.SetUsed(true);
  s.supplyFan2.SetUsed(true);
  s.returnFan.SetUsed(true);
  s.reclaim.SetUsed(true);

  // The failure shows as a return value and a count of 0, although all 35 slots are filled. The
  // count, not the slots, tells whether a list is valid.
  EXPECT_EQ(s.header.SetFlags(), 0);  // the 36th code, 1002, has no place
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].procedure, "SetFlags()");
  EXPECT_EQ(log.errors[0].error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(s.header.NumOutputs(), 0);
  EXPECT_EQ(s.header.OutputFlags(35), 1001);  // what was appended stays
  EXPECT_EQ(s.hourlySeries, -1);
}

TEST(SetFlags, AMissingZoneFailsAfterTheCentralEquipmentWasListed) {
  OwnerOfRecords s;
  ErrorLog log(s.header.OnError);
  VariableAirVolume(s);
  s.header.SetNumZones(2);
  // Taken from the owner directly, so the header still counts 2 and GetZoneData(2) answers null.
  s.zones.pop_back();  // the header counts a zone its owner no longer holds
  EXPECT_EQ(s.header.SetFlags(), 0);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].procedure, "SetFlags()");
  EXPECT_EQ(s.header.NumOutputs(), 0);
  // The coils are listed before the zones are walked; what was appended stays.
  EXPECT_EQ(Flags(s.header), (std::vector<int16_t>{2, 32}));
  EXPECT_EQ(s.hourlySeries, -1);
}

TEST(SetFlags, WithoutAnOwnerItFails) {
  CCAirSystem header;
  ErrorLog log(header.OnError);
  // A count of 3 is set first so that the 0 expected below is the work of the failing call and not
  // the initial value.
  header.SetNumOutputs(3);
  EXPECT_EQ(header.SetFlags(), 0);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].procedure, "SetFlags()");
  EXPECT_EQ(header.NumOutputs(), 0);
}

}  // namespace
}  // namespace VTMSystemObj10
