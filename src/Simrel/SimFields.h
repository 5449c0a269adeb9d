#pragma once
// The engine's system inputs and outputs, each listed once with its type,
// unit and meaning. CSimEngine turns the lists into its fields, its
// write-only input properties (SetASxxx) and its read-only outputs (Seoxxx()).

// X(type, name) -- system inputs, in member order.
#define SIMREL_SYSTEM_INPUTS(X)                                                                            \
  X(int32_t, ASSystemType)           /* SimSystem_Types 1-17; selects the sequence */                  \
  X(int16_t, ASNumZones)             /* zones 1..ASNumZones of the collections */                     \
  X(float, ASChangeoverTime)         /* VVT changeover time, minutes */                               \
  X(float, ASCoolingSupplyTemp)      /* design cooling supply air temperature, °F */                 \
  X(float, ASHeatingSupplyTemp)      /* design heating supply air temperature, °F */                 \
  X(float, ASSupplyFan1CFM)          /* design supply fan airflow, CFM */                             \
  X(float, ASSupplyFan2CFM)          /* design second supply fan airflow, CFM */                      \
  X(float, ASVentCFM)                /* design outdoor ventilation airflow, CFM */                    \
  X(float, ASFloorArea)              /* floor area served, ft² */                                      \
  X(float, ASCoolingTermTemp)        /* terminal cooling supply temperature, °F */                   \
  X(bool, ASPreheatCoilUsed)         /* a preheat coil is there (fog is caught on it) */              \
  X(bool, ASPreheatCoilDownstream)   /* preheat coil downstream of the mixing point */               \
  X(float, ASPreheatCoilSetpoint)    /* preheat leaving setpoint, °F */                               \
  X(bool, ASPrecoolCoilUsed)         /* a precool coil is there (fog is caught on it) */              \
  X(bool, ASPrecoolCoilDownstream)   /* precool coil downstream of the mixing point */               \
  X(float, ASPrecoolCoilSetpoint)    /* precool leaving setpoint, °F */                               \
  X(bool, ASDehumidUsed)             /* dehumidification control on */                                \
  X(float, ASDehumidSetpoint)        /* maximum zone RH, fraction 0-1 */                               \
  X(bool, ASHumidityUsed)            /* humidification on */                                           \
  X(float, ASHumiditySetpoint)       /* minimum zone RH, fraction 0-1 */                               \
  X(bool, ASCoolSysUsed)             /* central cooling provided */                                    \
  X(bool, ASCoolSysFanCycled)        /* fan cycles with the cooling demand */                         \
  X(int32_t, ASCoolSysSupAirReset)   /* SimSupplyAirTemp_Types of the cooling supply air */           \
  X(float, ASCoolSysResetTemp)       /* cooling reset temperature, °F */                              \
  X(float, ASCoolSysOAMinTemp)       /* low outdoor temperature of the cooling schedule, °F */       \
  X(float, ASCoolSysOAMaxTemp)       /* high outdoor temperature of the cooling schedule, °F */      \
  X(float, ASCoolSysCoilBypass)      /* cooling coil bypass factor, fraction */                       \
  X(float, ASCoolSysBypassFlowRate)  /* VVT bypass airflow, percent of supply */                      \
  X(bool, ASHeatSysUsed)             /* central heating provided */                                    \
  X(bool, ASHeatSysFanCycled)        /* fan cycles with the heating demand */                         \
  X(int32_t, ASHeatSysSupAirReset)   /* SimSupplyAirTemp_Types of the heating supply air */           \
  X(float, ASHeatSysResetTemp)       /* heating reset temperature, °F */                              \
  X(float, ASHeatSysOAMinTemp)       /* low outdoor temperature of the heating schedule, °F */       \
  X(float, ASHeatSysOAMaxTemp)       /* high outdoor temperature of the heating schedule, °F */      \
  X(float, ASSupplyDuctLeakRate)     /* supply duct leakage, percent of fan airflow */                \
  X(float, ASSupplyDuctHeatGain)     /* supply duct heat gain, percent of the load */                 \
  X(int32_t, ASVentType)             /* SimVentilationControl_Types 1-4 */                             \
  X(bool, ASVentDampersOn)           /* dampers stay open outside occupied hours */                   \
  X(bool, ASVentCommonSys)           /* ventilation from a common ventilation system */              \
  X(float, ASVentMinRate)            /* minimum ventilation, fraction of ASVentCFM */                 \
  X(float, ASVentAirflow)            /* stored only, CFM */                                            \
  X(int32_t, ASEconomizerType)       /* SimEconomizerControl_Types 0-3 */                              \
  X(float, ASEconomizerUpCutoff)     /* highest outdoor dry-bulb for the economizer, °F */           \
  X(float, ASEconomizerLoCutoff)     /* lowest outdoor dry-bulb for the economizer, °F */            \
  X(int32_t, ASVentReclaimType)      /* SimVentilationReclaim_Types 0-2 */                             \
  X(float, ASVentReclaimThermEff)    /* reclaim effectiveness, fraction */                            \
  X(float, ASVentReclaimDevPower)    /* reclaim device power, kW */                                    \
  X(int16_t, ASVentLeakRate)         /* outdoor air damper leakage, percent */                         \
  X(float, ASPrecoolCoilBypass)      /* precool coil bypass factor, fraction */                       \
  X(float, ASMaxCO2)                 /* upper indoor CO2 level above outdoor, ppm */                   \
  X(float, ASMinCO2)                 /* lower indoor CO2 level above outdoor, ppm */                   \
  X(float, ASOutdoorCO2)             /* outdoor CO2 level, ppm */

// X(name) -- hourly availability flags, written before each hour.
#define SIMREL_HOURLY_FLAGS(X) \
  X(ASClgCoilAvail) X(ASHtgCoilAvail) X(ASPrecoolCoilAvail) X(ASPreheatCoilAvail) X(ASVentReclaimAvail)

// X(name) -- the 83 state-point and load outputs, cleared by ZeroSeo. T °F,
// W lb/lb, V CFM, Q Btu/h, P kW.
#define SIMREL_STATE_OUTPUTS(X)                                                                         \
  X(SeoTCoolIn) X(SeoWCoolIn) X(SeoTCoolOut) X(SeoWCoolOut) X(SeoVCool) X(SeoQSensCoolCoil)            \
  X(SeoQTotCoolCoil) X(SeoQReheat) X(SeoTadp) /* central cooling coil; Tadp apparatus dew point */    \
  X(SeoTPrecoolIn) X(SeoWPrecoolIn) X(SeoTPrecoolOut) X(SeoWPrecoolOut) X(SeoVPrecool)                 \
  X(SeoQSensPrecool) X(SeoQTotPrecool)                                                                 \
  X(SeoTHeat) X(SeoWHeat) X(SeoQHeat) X(SeoVHeat) /* central heating coil */                           \
  X(SeoTHumid) X(SeoWHumid) X(SeoVHumid) X(SeoQHumidSens) X(SeoQHumidLat)                              \
  X(SeoVolWater) /* humidifier water, gal/min */                                                       \
  X(SeoTPreheat) X(SeoWPreheat) X(SeoQPreheat) X(SeoVPreheat)                                          \
  X(SeoTFan1) X(SeoWFan1) X(SeoVFan1) X(SeoPFan1) X(SeoTFan2) X(SeoWFan2) X(SeoVFan2) X(SeoPFan2)      \
  X(SeoTHrv) X(SeoWHrv) X(SeoVHrv) X(SeoPHrv) /* ventilation heat reclaim, outdoor side leaving */     \
  X(SeoTReturn) X(SeoWReturn) X(SeoVReturn) X(SeoZoneRH) /* zone RH, percent */                        \
  X(SeoVExhaust) X(SeoPExhFan) X(SeoQTermHeat) X(SeoPTermFan) X(SeoQSpaceHeat) X(SeoPSpaceFan)         \
  X(SeoTExhaust) X(SeoWExhaust) /* the zones' exhaust as it leaves them; the return's without one */   \
  X(SeoTPlen) X(SeoWPlen) X(SeoPReturnFan) X(SeoTRetFan)                                                           \
  X(SeoTColdDeck) X(SeoWColdDeck) X(SeoVColdDeck) X(SeoTHotDeck) X(SeoWHotDeck) X(SeoVHotDeck)         \
  X(SeoTMix) X(SeoWMix) X(SeoVMix) X(SeoQVentSens) X(SeoQVentTot) X(SeoQDuctHeat) X(SeoVVent)          \
  X(SeoQZoneCool) X(SeoTAhuExh) X(SeoWAhuExh) X(SeoTReturnDuct) X(SeoWReturnDuct) X(SeoVReturnDuct)    \
  X(SeoTLeakage) X(SeoWLeakage) X(SeoVLeakage)                                                         \
  X(SeoQPlenumZones) /* plenum heat no air carried away: back in the zones it came from */           \
  X(SeoQReturnCondensate) /* water condensed in the plenum and return duct, as the heat their air kept */ \
  X(SeoQMixCondensate) /* water condensed where return and outdoor air mix, as the heat the mix kept */

// X(name) -- the 18 CO2 outputs, ppm; ZeroSeo leaves them alone.
#define SIMREL_CO2_OUTPUTS(X)                                                                           \
  X(SeoVentCO2) X(SeoVentReclCO2) X(SeoPrecoolCO2) X(SeoPreheatCO2) X(SeoMixCO2) X(SeoCoolCoilCO2)     \
  X(SeoHeatCoilCO2) X(SeoSupplyFanCO2) X(SeoSupplyFan2CO2) X(SeoHumidCO2) X(SeoColdDuctCO2)            \
  X(SeoHotDuctCO2) X(SeoZoneCO2) X(SeoDirectExhaustCO2) X(SeoPlenumCO2) X(SeoBypassCO2)                \
  X(SeoReturnDuctCO2) X(SeoReturnFanCO2)
