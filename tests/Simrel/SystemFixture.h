#pragma once
// A small air system built the way the design-day controller builds one:
// zones with a hand-solvable transfer function (g0 only), a supply fan, a
// cooling and heating coil, proportional ventilation.

#include <memory>
#include <vector>

#include "EngineAccess.h"

namespace Simrel {

struct SmallSystem {
  std::unique_ptr<CSimEngine> engine;
  ZoneFlags spaceHeat, reheat;
  std::vector<float> coolingLoad;  // each zone's sensible load of a cooling hour, Btu/h
  std::vector<float> latentLoad;   // each zone's latent load of a cooling hour, Btu/h
  float heatingLoss = 12000;       // each zone's sensible loss of a heating hour, Btu/h
  bool centralHeating = true;      // the central heating coil is there and available
  bool occupied = true;

  SmallSystem(int32_t systemType, int zones, int32_t terminal) : engine(MakeEngine(zones)), spaceHeat(zones), reheat(zones) {
    CSimEngine& e = *engine;
    e.SetASSystemType(systemType);
    e.SetASCoolingSupplyTemp(55);
    e.SetASHeatingSupplyTemp(95);
    e.SetASCoolingTermTemp(58);
    e.SetASSupplyFan1CFM(1000.0f * zones);
    e.SetASSupplyFan2CFM(systemType == 10 ? 1000.0f * zones : 0.0f);
    e.SetASVentCFM(200.0f * zones);
    e.SetASFloorArea(1000.0f * zones);
    e.SetASCoolSysUsed(true);
    e.SetASHeatSysUsed(true);
    e.SetASCoolSysResetTemp(60);
    e.SetASHeatSysResetTemp(85);
    e.SetASCoolSysCoilBypass(0.1f);
    e.SetASCoolSysBypassFlowRate(20);
    e.SetASPreheatCoilSetpoint(45);
    e.SetASPrecoolCoilSetpoint(60);
    e.SetASPrecoolCoilBypass(0.1f);
    e.SetASSupplyDuctLeakRate(5);
    e.SetASSupplyDuctHeatGain(2);
    e.SetASVentType(static_cast<int32_t>(SimVentilationControl_Types::ConstantAirflow));
    e.SetASVentMinRate(0.5f);
    e.SetASOutdoorCO2(400);
    e.SetASChangeoverTime(6);
    for (const auto& fan : {e.ASSupplyFan(), e.ASReturnFan(), e.ASSupplyFan2()}) {
      fan->FanType = static_cast<int32_t>(SimFan_Types::BackwardInclinedVFD);
      fan->PerfUnits = static_cast<int32_t>(SimFanPerfUnits_Types::TotalStaticPressure);
      fan->Efficiency = 0.6f;
      for (int n = 1; n <= 11; ++n) fan->SetKWValue(n, 0.1f + 0.09f * (n - 1));
    }
    e.ASSupplyFan()->Value = 3.0f;
    e.ASReturnFan()->Value = 1.0f;
    e.ASSupplyFan2()->Value = 2.0f;
    for (int z = 1; z <= zones; ++z) coolingLoad.push_back(15000.0f - 1000.0f * z);
    latentLoad.assign(static_cast<std::size_t>(zones), 2000.0f);
    for (int z = 1; z <= zones; ++z) {
      CSimEngineInput& sei = e.Sei().Item(z);
      sei.TOccCool = sei.TUnoccCool = 75;
      sei.TOccHeat = sei.TUnoccHeat = 70;
      sei.TstatRange = 2;
      sei.TermType = terminal;
      sei.MaxCFM = 900;
      // Constant-volume terminals and zone units supply their whole airflow, as the sizing gives them.
      sei.MinFlow =
          terminal == 1 || terminal == 2 || terminal == 8 || terminal == 9 || terminal == 11 ? 900.0f : 300.0f;
      sei.TermFanCFM = 600;
      sei.TermFanSpec = 2;
      sei.TermFanVal = 0.2f;
      sei.ReheatCapy = 20000;
      sei.SpaceHtCapy = 5000;
      sei.ExhaustCFM = 50;
      sei.ExhaustFankW = 0.05f;
      sei.Area = 1000;
      sei.g0 = 500;
      sei.MaxCooling = 20000;
      sei.MaxHeating = 15000;
      reheat(z) = true;
    }
    e.SetInitialConditions();
  }

  void SetHour(bool cooling) {
    CSimEngine& e = *engine;
    e.SetASClgCoilAvail(cooling);
    e.SetASHeatSysUsed(centralHeating);
    e.SetASHtgCoilAvail(centralHeating);
    e.SetASPreheatCoilAvail(true);
    e.SetASPrecoolCoilAvail(true);
    e.SetASVentReclaimAvail(true);
  }

  // One design hour: cooling at 95 F outdoor with the zones' cooling loads,
  // or heating at 0 F with the zones' heating loss.
  bool RunHour(bool cooling, int hours = 1) {
    CSimEngine& e = *engine;
    bool ok = true;
    for (int hour = 0; hour < hours; ++hour) {
      SetHour(cooling);
      for (int z = 1; z <= e.Sei().Count(); ++z) {
        CCurrentZoneState& cz = e.Curr().Item(z);
        cz.Qz = cooling ? coolingLoad[z - 1] : -heatingLoss;
        cz.InfilCFM = 20;
        cz.CO2Generation = cooling ? 0.002f : 0.0f;
        cz.QLatent = cooling ? latentLoad[z - 1] : 0.0f;
      }
      const int n = e.Sei().Count();
      float latent = 0;
      for (float zoneLatent : latentLoad) latent += zoneLatent;
      ok = e.Calculate(cooling ? 0 : 1, occupied, cooling ? 95.0f : 0.0f, cooling ? 0.0140f : 0.0008f, 10.0f * n,
                       cooling ? 14000.0f * n : -heatingLoss * n, cooling ? latent : 0.0f, 0.0f, spaceHeat, reheat,
                       cooling ? 1000.0f : 0.0f, 1.0f);
      if (hour + 1 < hours) e.ResetInitialConditions();
    }
    return ok;
  }
};

}  // namespace Simrel
