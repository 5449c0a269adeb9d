// The user-defined sizing: the user's airflows, supply temperatures and
// capacities taken back from the sizing records, and what depends on them
// recomputed.

#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void CSizingController::UserDefinedSizing(float totalExhaust) {
  Guard("UserDefinedSizing()", [&] {
    auto& sys = AirSys();
    auto& sizing = sys.GetAirSizing();
    const int16_t n = NumZones();
    const int32_t type = SystemType();
    SizingWork w(n);
    w.ExhaustCFM = totalExhaust;
    w.DesignMonth = w.DesignHour = -1;
    // The ventilation results of the calculated sizing stand: the user's
    // values change the airflows, not the spaces' ventilation requirement.
    w.Vent = m_keptVentilation;

    const bool central = (type >= 1 && type <= 5) || (type >= 7 && type <= 11);
    const bool zoneUnits = type >= 12 && type <= 16;
    if (central) {
      w.CoolingSupplyTemp = sys.GetCoolSys().Used() ? sizing.CoolingSupplyTemp()
                                                    : vb::ToSingle(sys.GetHeatSys().ResetTemp() - 1.0);
      w.HeatingSupplyTemp = sizing.HeatingSupplyTemp();
      w.SupplyCFM = sizing.SupplyFan1CFM();
      w.SecondFanCFM = sizing.SupplyFan2CFM();
      w.VentCFM = sizing.VentCFM();
      for (int16_t z = 1; z <= n; ++z) {
        const auto& zone = ZoneSizing(z);
        w.ZoneCFM(z) = zone.MaxCFM();
        w.ReheatLoads(z) = vb::ToSingle(zone.ReheatCapacity() / 0.001f);
        w.HeatingUnitLoads(z) = vb::ToSingle(zone.SpaceHeatCapacity() / 0.001f);
        w.ZoneMinCFM(z) = MinOf(zone.MinCFM(), w.ZoneCFM(z));
        switch (static_cast<int32_t>(ZoneData(z).TermType())) {
          case 5: case 10: w.TermCFM(z) = w.ZoneCFM(z); break;  // series box, induction terminal
          case 6: w.TermCFM(z) = zone.TermCFM(); break;          // parallel box fan
          default: w.TermCFM(z) = 0; break;
        }
        w.Mode(z) = 3;
      }
      if (type == 7) w.TermCoolingTemp = w.CoolingSupplyTemp;  // the primary air (kernels/InductionLine.h)
      if (type <= 5 || type == 7) CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
      SizeSpaces(w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.Mode);
    } else if (type == 6) {
      w.VentCFM = w.SupplyCFM = sizing.SupplyFan1CFM();
    } else if (zoneUnits) {
      w.CoolingSupplyTemp = sizing.CoolingSupplyTemp();
      w.HeatingSupplyTemp = sizing.HeatingSupplyTemp();
      for (int16_t z = 1; z <= n; ++z) {
        w.TermCFM(z) = ZoneSizing(z).TermCFM();  // the zone's ventilation airflow
        w.ZoneCFM(z) = MaxOf(ZoneSizing(z).MaxCFM(), w.TermCFM(z));
        w.VentCFM = vb::ToSingle(w.VentCFM + double{w.TermCFM(z)});
        w.Mode(z) = 3;
      }
      w.SupplyCFM = w.VentCFM;
      CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
      SizeSpaces(w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.Mode);
      ZoneUnitFans(w);
    }  // convective systems and unknown types carry no airflow of the user's
    RefuseZonesWithoutAirflow(w);
    AssignSizingResults(w);
  });
}

}  // namespace VTMDesignLoadObj11
