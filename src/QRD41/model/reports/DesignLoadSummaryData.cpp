/*
 * Fills a report document with the named text entries of two load summaries, one for a whole air
 * system and one for a range of its zones. Both writers settle the cooling month and hour first,
 * from the sizing results' own peak or from the time the caller passes, then fetch the cooling
 * loads of that hour and the heating design loads. A row helper they share turns those loads into
 * entries with identical item names, and the system summary goes on to add fan, plenum, duct and
 * coil rows. A month below 1 means there is no cooling hour: cooling loads then read "-" while the
 * heating side is still written in full.
 */
#include "QRD41/model/reports/DesignLoadSummaryData.h"

#include <functional>

#include "QRD41/model/reports/SystemResults.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMSystemObj10/ReturnPlenum.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

namespace VDL = VTMDesignLoadObj11;
using Loads = VDL::CCComponentLoads;
using SystemLoads = VDL::CCSystemLoads;

// Text ids handed to Text(). The two for a missing cooling hour take the place of the peak time in
// the caption, one worded for a system and one for a zone.
enum : int32_t {
  kNoSystemCoolingHour = 3792,
  kHeatingDesign = 3798,
  kOutdoorAir = 3799,
  kNoZoneCoolingHour = 3801,
  kOccupiedCooling = 3806,
  kOccupiedHeating = 5694,
};
// Compared with the air system's SystemType; for this type the supply fan row gives its heat but
// no airflow.
constexpr int16_t kWaterSourceHeatPump = 14;

// Formats to whole numbers and converts no units, so sums have to be made on the raw values before
// they get here.
std::string LoadText(double value) { return FormatValue(value, "#######0"); }
std::string AreaText(double value) { return FormatValue(value, "######0"); }
// A share in whole percent with its sign after a blank, as the other units.
std::string PercentText(double percent) { return FormatValue(percent, "###0") + " %"; }
// Takes a fraction, so 0.1 becomes "10 %". Values that are already percentages go to PercentText
// directly, or they would come out a hundred times too large.
std::string Percent(double fraction) { return PercentText(100.0 * fraction); }

// A temperature in the user's units with its degree sign, to a tenth of a
// degree as the reports' other temperatures.
std::string TemperatureText(double fahrenheit) {
  // The value passes through Conv_FTOC whatever the unit system; only the sign is chosen here, and
  // any gstrUnits other than exactly "ENGLISH" gives °C.
  return FormatValue(Conv_FTOC(fahrenheit), "##0.0") + (gstrUnits == "ENGLISH" ? " °F" : " °C");
}
// Dry bulb comes first, then wet bulb, both expected in Fahrenheit because TemperatureText
// converts them.
std::string OutdoorAirText(double dryBulb, double wetBulb) {
  return Text(kOutdoorAir) + " " + TemperatureText(dryBulb) + " / " + TemperatureText(wetBulb);
}
// An unlisted method yields a wording of its own instead of an error, so the summary is still
// written.
std::string CalculationBasis(int16_t method) {
  switch (method) {
    case VDL::TransferFunctionMethod: return "Zone Loads based on TFM";
    case VDL::RadiantTimeSeriesMethod: return "Zone Loads based on RTS";
  }
  return "Zone Loads based on unknown method";
}

// The rows of one column pair (cooling, heating) with their item names.
class LoadRows {
 public:
  // Keeps references to the document, the heating loads and the details, and the bare cooling
  // pointer, so all of them must outlive this object. A null `cooling` stands for no cooling hour;
  // heating loads are required.
  LoadRows(SystemReportDocument& out, std::string suffix, const Loads* cooling, const Loads& heating,
           const VDL::CCLoadDetails& details, std::function<void()> step)
      : out_(out), suffix_(std::move(suffix)), cool_(cooling), heat_(heating), details_(details), step_(std::move(step)) {}

  // Writes six entries per row, cooling before heating, each as details, sensible, latent. Row
  // "People" with suffix "2" gives "CoolingPeopleDetails2" and so on. Cells without a value are
  // still written, as "-", so a row is never partly present.
  void Row(const std::string& r, const std::string& cd, const std::string& cs, const std::string& cl,
           const std::string& hd, const std::string& hs, const std::string& hl) {
    out_.Add("Cooling" + r + "Details" + suffix_, cd);
    out_.Add("Cooling" + r + "Sensible" + suffix_, cs);
    out_.Add("Cooling" + r + "Latent" + suffix_, cl);
    out_.Add("Heating" + r + "Details" + suffix_, hd);
    out_.Add("Heating" + r + "Sensible" + suffix_, hs);
    out_.Add("Heating" + r + "Latent" + suffix_, hl);
  }
  // A cooling value at the design hour, "-" without one.
  std::string Cool(float (Loads::*get)() const) const { return cool_ ? LoadText((cool_->*get)()) : "-"; }
  // Adds before rounding, in double: 10.4 and 10.4 print as 21, where two rounded texts would add
  // up to 20.
  std::string Cool(float (Loads::*a)() const, float (Loads::*b)() const) const {
    return cool_ ? LoadText(static_cast<double>((cool_->*a)()) + (cool_->*b)()) : "-";
  }
  // Needs no test for a missing hour, since the heating loads do not depend on one.
  std::string Heat(float (Loads::*get)() const) const { return LoadText((heat_.*get)()); }
  std::string Heat(float (Loads::*a)() const, float (Loads::*b)() const) const {
    return LoadText(static_cast<double>((heat_.*a)()) + (heat_.*b)());
  }
  bool HasCoolingHour() const { return cool_ != nullptr; }

  // The zone rows both summaries share, to the safety allowance.
  // `internalDetailsWithoutHour`: the lighting and equipment Details
  // without a cooling hour.
  void Components(const std::string& internalDetailsWithoutHour) {
    const VDL::CCLoadDetails& d = details_;
    // Solar gain through windows and skylights shares one row, so its area is the sum of both.
    // Heating shows the area but takes no solar load.
    const std::string glazing = AreaText(static_cast<double>(d.GlassArea()) + d.SkylightArea());
    Row("WindowSkylight", glazing, Cool(&Loads::SolarSens), "-", glazing, "-", "-");
    step_();
    Row("WallTransmission", AreaText(d.WallArea()), Cool(&Loads::WallSens), "-", AreaText(d.WallArea()),
        Heat(&Loads::WallSens), "-");
    step_();
    Row("RoofTransmission", AreaText(d.RoofArea()), Cool(&Loads::RoofSens), "-", AreaText(d.RoofArea()),
        Heat(&Loads::RoofSens), "-");
    Row("WindowTransmission", AreaText(d.GlassArea()), Cool(&Loads::GlassSens), "-", AreaText(d.GlassArea()),
        Heat(&Loads::GlassSens), "-");
    step_();
    Row("SkylightTransmission", AreaText(d.SkylightArea()), Cool(&Loads::SkySens), "-", AreaText(d.SkylightArea()),
        Heat(&Loads::SkySens), "-");
    Row("DoorLoads", AreaText(d.DoorArea()), Cool(&Loads::DoorSens), "-", AreaText(d.DoorArea()),
        Heat(&Loads::DoorSens), "-");
    step_();
    Row("FloorTransmission", AreaText(d.SlabArea()), Cool(&Loads::FloorSens), "-", AreaText(d.SlabArea()),
        Heat(&Loads::FloorSens), "-");
    // The areas are added in the same pairing as the partition and ceiling loads, so the details
    // match the load beside them.
    const std::string inner = AreaText(static_cast<double>(d.PartitionArea()) + d.CeilingArea());
    Row("PartitionsCeilings", inner, Cool(&Loads::PartSens, &Loads::CeilSens), "-", inner,
        Heat(&Loads::PartSens, &Loads::CeilSens), "-");
    step_();
    // The details here are watts at the cooling hour rather than an area, so without an hour there
    // is nothing to read and the caller's text is shown. Heating counts no lighting, hence the
    // fixed "0".
    Row("OverheadLighting", cool_ ? Cool(&Loads::OverLiteWatts) : internalDetailsWithoutHour,
        Cool(&Loads::OverLiteSens), "-", "0", "0", "-");
    Row("ElectricEquipment", cool_ ? Cool(&Loads::ElecWatts) : internalDetailsWithoutHour, Cool(&Loads::ElecSens),
        "-", "0", "0", "-");
    step_();
    // The details are the number of people at the cooling hour. Heating takes no credit for them
    // and shows fixed zeros.
    Row("People", Cool(&Loads::TotPeople), Cool(&Loads::PeopleSens), Cool(&Loads::PeopleLat), "0", "0", "0");
    step_();
    // Unlike the internal loads around it, infiltration has heating loads of its own, both
    // sensible and latent.
    Row("Infiltration", "-", Cool(&Loads::InfilSens), Cool(&Loads::InfilLat), "-", Heat(&Loads::InfilSens),
        Heat(&Loads::InfilLat));
    Row("Miscellaneous", "-", Cool(&Loads::MiscSens), Cool(&Loads::MiscLat), "-", "0", "0");
    step_();
  }

  // The loads are the allowances already held in the results; nothing is multiplied here. The row
  // name and the percentages come from the caller because the two summaries differ in both.
  void Safety(const std::string& name, const std::string& coolingDetails, const std::string& heatingDetails) {
    Row(name, coolingDetails, Cool(&Loads::SafeSens), Cool(&Loads::SafeLat), heatingDetails, Heat(&Loads::SafeSens),
        Heat(&Loads::SafeLat));
  }
  // Reads the stored totals instead of adding the rows, so the printed rows can differ from it
  // slightly through rounding.
  void TotalZoneLoads() {
    Row("TotalZoneLoads", "-", Cool(&Loads::TotSens), Cool(&Loads::TotLat), "-", Heat(&Loads::TotSens),
        Heat(&Loads::TotLat));
  }

 private:
  SystemReportDocument& out_;
  std::string suffix_;
  const Loads* cool_;
  const Loads& heat_;
  const VDL::CCLoadDetails& details_;
  std::function<void()> step_;
};

// Only the month decides whether there is an hour; `withoutHour` is the text id to show when there
// is none.
std::string CoolingCaption(int16_t month, int16_t hour, int32_t withoutHour) {
  if (month < 1) return Text(withoutHour);
  return PeakTimeText(month, hour);
}

template <class Record>
Record* AtHour(Record* record, const std::string& what) {
  // The result is the address of a reference and so is not null. In the writers below, a null
  // cooling pointer therefore means only that no hour was chosen, not that a record was absent.
  return &VTMDesignLoadObj11::Held(record, what + " at that hour");
}

}  // namespace

// The name, flags and loads come from `results`, while the safety factors, plenum shares, system
// type and duct gain come from `system`, so both arguments must describe the same air system.
void WriteSystemLoadSummaryData(SystemReportDocument& out, VDL::CDesignLoad& results,
                                VTMSystemObj10::CAirSystem& system, const CoolingTime& time,
                                const std::string& tagName) {
  out.WriteHeader(tagName);
  out.Step(5);
  VDL::CCSSAir& ss = results.SSAir();
  // Flags are written as Visual Basic's numeric True and False, -1 and 0.
  const auto flag = [](bool used) { return std::string(used ? "-1" : "0"); };
  out.Add("SystemName", vb::Trim(results.AirSystem().GetAirSystem().Name()));
  out.Add("CentralCoolingUsed", flag(ss.CoolCoilUsed()));
  out.Add("CentralHeatingUsed", flag(ss.HeatCoilUsed()));
  out.Add("PreheatUsed", flag(ss.PreheatUsed()));
  out.Add("TermReheatUsed", flag(ss.TermReheatUsed()));
  out.Add("TermCoolingUsed", flag(ss.TermCoolUsed()));
  out.Add("TermHeatingUsed", flag(ss.TermHeatUsed()));
  out.Add("ZoneLoads", CalculationBasis(results.DXXFileHeader().CalculationMethod()));

  // With `time.peak` set, the cooling coil's own peak replaces the caller's time. If that month is
  // 0, the caption becomes the text for no cooling hour, the outdoor air reads "-" and both
  // cooling pointers below stay null.
  const int16_t m = time.peak ? ss.CoolCoilMonth() : time.month;
  const int16_t h = time.peak ? ss.CoolCoilHour() : time.hour;
  VDL::CCWthr& w = results.Weather();
  out.Add("CoolingData", CoolingCaption(m, h, kNoSystemCoolingHour));
  out.Add("HeatingData", Text(kHeatingDesign));
  out.Step(5);
  // The test keeps the weather data from being asked for a month below 1.
  out.Add("CoolingOA", m < 1 ? std::string("-") : OutdoorAirText(w.DB(m, h), w.WB(m, h)));
  out.Add("HeatingOA", OutdoorAirText(w.WinterDB(), w.WinterWB()));
  out.Step(5);
  out.Add("SensibleUnit", "");
  out.Add("LatentUnit", "");
  out.Step(5);

  VDL::CCDLAir& air = results.DLAir();
  const Loads* cl = m < 1 ? nullptr : AtHour(air.CoolingLoads(m, h), "system loads");
  const SystemLoads* sc = m < 1 ? nullptr : AtHour(air.SystemClgLoads(m, h), "system loads");
  const Loads& hl = air.HeatingLoads();
  const SystemLoads& sh = air.SystemHtgLoads();
  LoadRows rows(out, "", cl, hl, air.LoadDetails(), [&] { out.Step(5); });
  rows.Components("0");
  VTMSystemObj10::CCSafetyFactor& safety = system.GetSafetyFactor();
  // Cooling shows sensible and latent together, so 0.1 and 0.05 read "10 % / 5 %"; heating has a
  // single factor.
  rows.Safety("SafetyFactor", Percent(safety.Sensible()) + " / " + Percent(safety.Latent()), Percent(safety.Heating()));
  out.Step(5);
  rows.TotalZoneLoads();

  const auto cool = [&](float (SystemLoads::*get)() const) { return sc ? LoadText((sc->*get)()) : "-"; };
  const auto heat = [&](float (SystemLoads::*get)() const) { return LoadText((sh.*get)()); };
  const auto coolSum = [&](float (SystemLoads::*a)() const, float (SystemLoads::*b)() const) {
    return sc ? LoadText(static_cast<double>((sc->*a)()) + (sc->*b)()) : "-";
  };
  const auto heatSum = [&](float (SystemLoads::*a)() const, float (SystemLoads::*b)() const) {
    return LoadText(static_cast<double>((sh.*a)()) + (sh.*b)());
  };
  // Shows what the conditioning delivers beyond the zone load, so adding this row to the total
  // above gives the conditioning again. Conditioning of 10500 against a load of 10000 prints 500;
  // the difference may also be negative.
  rows.Row("ZoneConditioning", "-",
           sc && cl ? LoadText(static_cast<double>(sc->ZoneSensCond()) - cl->TotSens()) : "-",
           sc && cl ? LoadText(static_cast<double>(sc->ZoneLatCond()) - cl->TotLat()) : "-", "-",
           LoadText(static_cast<double>(sh.ZoneSensCond()) - hl.TotSens()),
           LoadText(static_cast<double>(sh.ZoneLatCond()) - hl.TotLat()));
  // The shares the loads gave the plenum: none where no air passes it.
  const VTMSystemObj10::RetPlenumRecord plenum = VTMSystemObj10::PlenumItsAirPasses(system);
  // The plenum shares are already in percent, so 30 prints as "30 %" without the factor of 100.
  rows.Row("PlenumWallLoad", PercentText(plenum.WallGain), cool(&SystemLoads::PlenumWallSens), "-", "0", "0", "-");
  out.Step(5);
  rows.Row("PlenumRoofLoad", PercentText(plenum.RoofGain), cool(&SystemLoads::PlenumRoofSens), "-", "0", "0", "-");
  rows.Row("PlenumLightingLoad", PercentText(plenum.LightGain), cool(&SystemLoads::PlenumLiteSens), "-", "0", "0",
           "-");
  rows.Row("VentilationLoad", cool(&SystemLoads::VentCFM), cool(&SystemLoads::VentSens), cool(&SystemLoads::VentLat),
           heat(&SystemLoads::VentCFM), heat(&SystemLoads::VentSens), heat(&SystemLoads::VentLat));
  const bool heatPump = static_cast<int16_t>(system.GetAirSystem().SystemType()) == kWaterSourceHeatPump;
  // Heat from fans in the spaces and from the central supply fan is combined in one row.
  rows.Row("SupplyFanLoad", heatPump ? std::string("-") : cool(&SystemLoads::SupplyCFM),
           coolSum(&SystemLoads::SpaceFanSens, &SystemLoads::SupplyFanSens), "-",
           heatPump ? std::string("-") : heat(&SystemLoads::SupplyCFM),
           heatSum(&SystemLoads::SpaceFanSens, &SystemLoads::SupplyFanSens), "-");
  // The other heats the total system load counts, each on a row of its own
  // when the system has it or it carries heat, so that the rows add up.
  const auto carries = [&](float (SystemLoads::*get)() const) { return (sc && (sc->*get)() != 0) || (sh.*get)() != 0; };
  // The load is tested unrounded, so a heat of 0.3 still brings the row in although it prints as
  // "0".
  if (ss.SupplyFan2Used() || carries(&SystemLoads::SupplyFan2Sens))
    rows.Row("SecondSupplyFanLoad", cool(&SystemLoads::Supply2CFM), cool(&SystemLoads::SupplyFan2Sens), "-",
             heat(&SystemLoads::Supply2CFM), heat(&SystemLoads::SupplyFan2Sens), "-");
  if (ss.ReturnFanUsed() || carries(&SystemLoads::ReturnFanSens))
    rows.Row("ReturnFanLoad", cool(&SystemLoads::ReturnCFM), cool(&SystemLoads::ReturnFanSens), "-",
             heat(&SystemLoads::ReturnCFM), heat(&SystemLoads::ReturnFanSens), "-");
  // No usage flag is consulted for the duct; a gain other than zero in the system's input serves
  // instead.
  if (system.GetSupplyDuct().HeatGain() != 0 || carries(&SystemLoads::DuctHeatSens))
    rows.Row("DuctHeatGain", PercentText(system.GetSupplyDuct().HeatGain()), cool(&SystemLoads::DuctHeatSens), "-", "-",
             heat(&SystemLoads::DuctHeatSens), "-");
  out.Step(5);
  rows.Row("TotalSystemLoad", "-", cool(&SystemLoads::TotSystemSens), cool(&SystemLoads::TotSystemLat), "-",
           heat(&SystemLoads::TotSystemSens), heat(&SystemLoads::TotSystemLat));
  // From here the coil rows depend on the usage flags alone, the same ones written at the top, so
  // a reader of the document can tell from those which rows to expect.
  if (ss.CoolCoilUsed())
    rows.Row("CentralCooling", "-", cool(&SystemLoads::CoolCoilSens), cool(&SystemLoads::CoolCoilLat), "-",
             heat(&SystemLoads::CoolCoilSens), heat(&SystemLoads::CoolCoilLat));
  if (ss.HeatCoilUsed())
    rows.Row("CentralHeating", "-", cool(&SystemLoads::HeatCoilSens), "-", "-", heat(&SystemLoads::HeatCoilSens), "-");
  if (ss.PreheatUsed())
    rows.Row("Preheat", "-", cool(&SystemLoads::PreheatSens), "-", "-", heat(&SystemLoads::PreheatSens), "-");
  if (ss.TermReheatUsed())
    rows.Row("TerminalReheat", "-", cool(&SystemLoads::TermHtSens), "-", "-", heat(&SystemLoads::TermHtSens), "-");
  if (ss.TermCoolUsed())
    rows.Row("TerminalUnitCooling", "-", cool(&SystemLoads::TermClgSens), cool(&SystemLoads::TermClgLat), "-",
             heat(&SystemLoads::TermClgSens), heat(&SystemLoads::TermClgLat));
  if (ss.TermHeatUsed())
    rows.Row("TerminalUnitHeating", "-", cool(&SystemLoads::TermHtSens), "-", "-", heat(&SystemLoads::TermHtSens), "-");
  rows.Row("TotalCoilLoads", "-", cool(&SystemLoads::TotCondSens), cool(&SystemLoads::TotCondLat), "-",
           heat(&SystemLoads::TotCondSens), heat(&SystemLoads::TotCondLat));
  out.Step(5);
}

// Writes zones `firstZone` to `lastZone`, both included. The first has plain item names and later
// ones end in "2", so names stay distinct for a range of one or two zones.
void WriteZoneLoadSummaryData(SystemReportDocument& out, VDL::CDesignLoad& results,
                              VTMSystemObj10::CAirSystem& system, const CoolingTime& time, int16_t firstZone,
                              int16_t lastZone, const std::string& tagName) {
  out.WriteHeader(tagName);
  out.Step(5);
  VTMSystemObj10::CCAirSystem& header = results.AirSystem().GetAirSystem();
  out.Add("SystemName", vb::Trim(header.Name()));
  out.Add("NumberOfZones", std::to_string(header.NumZones()));
  out.Add("SecondObjectExists", firstZone != lastZone ? "True" : "False");
  out.Add("ZoneLoads", CalculationBasis(results.DXXFileHeader().CalculationMethod()));
  VDL::CCWthr& w = results.Weather();
  VTMSystemObj10::CCSafetyFactor& safety = results.AirSystem().GetSafetyFactor();
  const bool singleZone = static_cast<int16_t>(header.SystemType()) == 1;
  for (int16_t z = firstZone; z <= lastZone; ++z) {
    out.Step(5);
    const std::string s = z == firstZone ? std::string() : std::string("2");
    VDL::CCTSZone* sizing = results.TSZone(z);
    VDL::CCDLZone* loads = results.DLZone(z);
    // Both records are dereferenced below, so a zone number outside the results stops the summary
    // with an error here.
    if (!sizing || !loads) vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no zone " + std::to_string(z) + ".");
    // Each zone uses its own peak, so two zones in one summary may show different hours. A fixed
    // time applies to them all.
    const int16_t m = time.peak ? sizing->TerminalSizing().CoolingMonth() : time.month;
    const int16_t h = time.peak ? sizing->TerminalSizing().CoolingHour() : time.hour;
    VTMSystemObj10::CCZoneData& zone = RequiredZone(system, z);
    // A system of type 1 leaves the zone name empty; otherwise the name is that of the zone's
    // first space.
    out.Add("ZoneName" + s, singleZone ? std::string() : vb::Trim(RequiredSpaceResult(results, z, 1).Name()));
    out.Add("CoolingData" + s, CoolingCaption(m, h, kNoZoneCoolingHour));
    out.Add("HeatingData" + s, Text(kHeatingDesign));
    out.Add("CoolingOA" + s, m < 1 ? std::string("-") : OutdoorAirText(w.DB(m, h), w.WB(m, h)));
    out.Add("HeatingOA" + s, OutdoorAirText(w.WinterDB(), w.WinterWB()));
    out.Add("CoolingOccupied" + s, Text(kOccupiedCooling) + " " + TemperatureText(zone.OccCoolSetpt()));
    out.Add("HeatingOccupied" + s, Text(kOccupiedHeating) + " " + TemperatureText(zone.OccHeatSetpt()));
    for (const char* unit : {"SensibleUnit", "LatentUnit", "SensibleUnit1", "LatentUnit1"}) out.Add(unit + s, "");

    const Loads* zc = m < 1 ? nullptr : AtHour(&loads->CoolingLoads(m, h), "zone loads");
    // The step function does nothing because the loop steps once per zone, but it must be given:
    // Components calls it unconditionally, and an empty std::function would throw.
    LoadRows rows(out, s, zc, loads->HeatingLoads(), loads->LoadDetails(), [] {});
    rows.Components("-");
    // Without a cooling hour the percentages are replaced by "-", unlike in the system summary,
    // which still shows them.
    rows.Safety("Safety", zc ? Percent(safety.Sensible()) + " / " + Percent(safety.Latent()) : std::string("-"),
                Percent(safety.Heating()));
    rows.TotalZoneLoads();
  }
  // Both ends count, so zones 3 to 4 make two blocks.
  out.SetBlocks(lastZone - firstZone + 1);
  out.Step(5);
}

}  // namespace QRD41
