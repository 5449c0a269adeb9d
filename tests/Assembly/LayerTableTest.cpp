// Layer slots of an assembly: insertion and removal with fixed surface slots,
// totals, units, and the coefficients derived from the layers in use.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "Assembly/LayerTable.h"
#include "ElementStore/RecordCheck.h"
#include "TransferFunctionChecks.h"
#include "ctf/Transmission.h"
#include "vb/Convert.h"

namespace {

using Assembly::LayerRecord;
using Assembly::LayerSlots;

// Ten slots from a pattern, slot 1 first: 'U' a layer in use named after its
// slot ("L3"), '.' a free slot as RemoveLayer leaves it.
LayerSlots Table(std::string_view pattern) {
  LayerSlots slots;
  for (int s = 1; s <= 10; ++s) {
    if (pattern[s - 1] == 'U') {
      slots[s].Name = "L" + std::to_string(s);
      slots[s].LayerUsed = true;
      slots[s].Thickness = static_cast<float>(s);
    } else {
      slots[s] = Assembly::UnusedLayer();
    }
  }
  return slots;
}

// The slots' names, trimmed, with '*' after a slot in use: "L1* L2* Not used ...".
std::string Names(const LayerSlots& slots) {
  std::string names;
  for (const LayerRecord& layer : slots)
    names += (names.empty() ? "" : " ") + vb::Trim(layer.Name.Get()) + (layer.LayerUsed ? "*" : "");
  return names;
}

TEST(LayerTable, SurfaceSlotsAndSlotsOutsideTheTableAreRefused) {
  const LayerSlots before = Table("UUUU.....U");
  for (int16_t slot : {int16_t{1}, int16_t{10}, int16_t{0}, int16_t{11}, int16_t{-1}}) {
    LayerSlots slots = before;
    EXPECT_EQ(Assembly::InsertLayer(slots, slot), Assembly::NoLayerSlot) << slot;
    EXPECT_EQ(Assembly::RemoveLayer(slots, slot), Assembly::NoLayerSlot) << slot;
    EXPECT_EQ(Names(slots), Names(before)) << slot;
  }
}

TEST(LayerTable, InsertedLayerEndsRightAfterTheLastLayerInUse) {
  LayerSlots slots = Table("UUUU.....U");
  EXPECT_EQ(Assembly::InsertLayer(slots, 7), 5);
  EXPECT_EQ(Names(slots), "L1* L2* L3* L4* New Layer* Not used Not used Not used Not used L10*");
  const LayerRecord& added = slots[5];
  EXPECT_FLOAT_EQ(added.Conductivity, 1.0f);
  EXPECT_EQ(added.Thickness + added.Density + added.SpecificHeat + added.ThermalResistance + added.Weight, 0.0f);

  slots = Table("UUUU.....U");
  EXPECT_EQ(Assembly::InsertLayer(slots, 3), 3);  // between two layers: stays there
  EXPECT_EQ(Names(slots), "L1* L2* New Layer* L3* L4* Not used Not used Not used Not used L10*");
}

TEST(LayerTable, RemovalMovesTheOuterLayersInward) {
  LayerSlots slots = Table("UUUUUU...U");
  EXPECT_EQ(Assembly::RemoveLayer(slots, 3), 3);
  EXPECT_EQ(Names(slots), "L1* L2* L4* L5* L6* Not used Not used Not used Not used L10*");
  EXPECT_FLOAT_EQ(slots[3].Thickness, 4.0f) << "the whole record moves";
  EXPECT_FLOAT_EQ(slots[9].Conductivity, 1.0f);
}

TEST(LayerTable, AFullTableTakesNoNewLayerAndLosesNone) {
  LayerSlots slots = Table("UUUUUUUUUU");
  EXPECT_EQ(Assembly::InsertLayer(slots, 5), Assembly::NoLayerSlot);
  EXPECT_EQ(Names(slots), Names(Table("UUUUUUUUUU")));

  slots = Table("UUUUUUUU.U");  // one free slot left
  EXPECT_EQ(Assembly::InsertLayer(slots, 5), 5);
  EXPECT_EQ(Names(slots), "L1* L2* L3* L4* New Layer* L5* L6* L7* L8* L10*");
}

// Edits through the slot objects can leave free slots between layers and an
// inside film not in use; the answer is still where the new layer ends.
TEST(LayerTable, InsertAnswersTheSlotOfTheNewLayer) {
  LayerSlots slots = Table("UU.U.....U");
  const int16_t at = Assembly::InsertLayer(slots, 6);
  EXPECT_EQ(Names(slots), "L1* L2* L4* New Layer* Not used Not used Not used Not used Not used L10*");
  EXPECT_EQ(at, 4);

  slots = Table(".UUU.....U");
  EXPECT_EQ(Assembly::InsertLayer(slots, 2), 2);
  EXPECT_EQ(Names(slots), "Not used New Layer* L2* L3* L4* Not used Not used Not used Not used L10*");
}

// The input reports print the totals: a free slot, whatever a damaged file
// or an older version left in it, counts for nothing.
TEST(LayerTable, TotalsAddTheSlotsInUseOnly) {
  LayerSlots slots = Table("UUU......U");
  for (LayerRecord& layer : slots) layer.Thickness = 0;
  slots[2].Thickness = 4.0f;
  slots[3].Thickness = 0.5f;
  slots[5].Thickness = std::numeric_limits<float>::quiet_NaN();
  slots[1].ThermalResistance = 0.68f;
  slots[7].ThermalResistance = 2.0f;
  slots[10].ThermalResistance = 0.25f;
  slots[2].Weight = 46.7f;
  slots[8].Weight = 2e26f;
  EXPECT_FLOAT_EQ(Assembly::TotalThickness(slots), 4.5f);
  EXPECT_FLOAT_EQ(Assembly::TotalThermalResistance(slots), 0.93f);
  EXPECT_FLOAT_EQ(Assembly::TotalWeight(slots), 46.7f);
}

TEST(LayerTable, FeetAreTheSingleNearestInchesOverTwelve) {
  LayerSlots slots = Table("UU.......U");
  slots[2].Thickness = 4.0f;
  slots[3].Thickness = 0.03f;
  Assembly::ConvertThickness(slots, Assembly::ThicknessUnit::Feet);
  EXPECT_EQ(std::bit_cast<uint32_t>(slots[2].Thickness), 0x3EAAAAABu);  // bytes AB AA AA 3E on file
  Assembly::ConvertThickness(slots, Assembly::ThicknessUnit::Inches);
  EXPECT_EQ(slots[2].Thickness, 4.0f);
  // Feet → inches → feet is exact for every Single, so loading and saving
  // again writes the same bytes.
  const float feet = Assembly::InFeet(slots)[3].Thickness;
  EXPECT_EQ(feet, 0.03f / 12);
}

// --- Transfer function coefficients ------------------------------------

// Layer properties (thickness in inches, conductivity Btu/(h·ft·°F), density
// lb/ft³, specific heat Btu/(lb·°F)) are typical values of ASHRAE
// Handbook—Fundamentals, chapter 26; films R 0.68 inside, 0.25 outside.
LayerRecord Slab(float inches, float conductivity, float density, float specificHeat) {
  LayerRecord layer;
  layer.Name = "slab";
  layer.LayerUsed = true;
  layer.Thickness = inches / 12;
  layer.Conductivity = conductivity;
  layer.Density = density;
  layer.SpecificHeat = specificHeat;
  layer.ThermalResistance = inches / 12 / conductivity;
  return layer;
}
LayerRecord Film(float resistance) {
  LayerRecord layer;
  layer.LayerUsed = true;
  layer.ThermalResistance = resistance;
  return layer;
}

TEST(LayerTable, CoefficientsOfTheLayersInUse) {
  LayerSlots slots = Table("UUUU.....U");
  slots[1] = Film(0.68f);
  slots[2] = Slab(0.625f, 0.093f, 50, 0.26f);  // gypsum board
  slots[3] = Slab(2, 0.0167f, 1.8f, 0.29f);    // polystyrene
  slots[4] = Slab(4, 0.25f, 80, 0.20f);        // lightweight concrete
  slots[10] = Film(0.25f);
  // A free slot's values are no part of the assembly.
  slots[6] = Slab(8, 1.0f, 140, 0.2f);
  slots[6].LayerUsed = false;

  Assembly::AssemblyRecord record;
  ASSERT_TRUE(Assembly::CalcTransferCoefficients(slots, record));
  zelkor::test::ExpectCoefficientsOf(slots, record);
}

TEST(LayerTable, MasslessLayersConductAtOnce) {
  LayerSlots slots = Table("UU.......U");
  slots[1] = Film(0.68f);
  slots[2] = Film(0.9f);  // air space
  slots[10] = Film(0.25f);
  Assembly::AssemblyRecord record;
  ASSERT_TRUE(Assembly::CalcTransferCoefficients(slots, record));
  const float u = static_cast<float>(1 / (0.68 + 0.9 + 0.25));
  EXPECT_FLOAT_EQ(record.BTrans[1], u);
  EXPECT_FLOAT_EQ(record.CTrans, u);
  EXPECT_EQ(record.DTrans[1], 1.0f);
  for (int n = 2; n <= 12; ++n) EXPECT_EQ(record.BTrans[n] + record.DTrans[n], 0.0f) << n;
}

TEST(LayerTable, NoLayerInUseGivesNoCoefficients) {
  LayerSlots slots = Table("..........");
  Assembly::AssemblyRecord record;
  record.BTrans.Fill(0.5f);
  record.DTrans.Fill(0.5f);
  record.CTrans = 0.5f;
  EXPECT_FALSE(Assembly::CalcTransferCoefficients(slots, record));
  EXPECT_EQ(zelkor::test::Sum(record.BTrans), 0.0);
  EXPECT_EQ(zelkor::test::Sum(record.DTrans), 0.0);
  EXPECT_EQ(record.CTrans, 0.0f);
}

// --- Limits -------------------------------------------------------------

// One layer as the editors make it (inches): its thickness, density and
// specific heat typed, its resistance typed or given by the thickness, its
// conductivity and weight following.
LayerRecord EditedLayer(float inches, float density, float specificHeat, float resistance) {
  LayerRecord layer;
  layer.Name = "edited";
  layer.LayerUsed = true;
  layer.Thickness = inches;
  layer.Density = density;
  layer.SpecificHeat = specificHeat;
  layer.ThermalResistance = resistance;
  layer.Conductivity = inches / resistance / 12.0f;
  layer.Weight = density * inches / 12.0f;
  return layer;
}

// The store refuses what the editors refuse, and the bounds it puts on the
// derived values (U-value, weight, transfer coefficients) hold for every
// assembly the editors can make: random ones over the whole range of each
// value, their ends weighed heavily, read back without a word.
TEST(LayerTable, EveryAssemblyTheEditorsCanMakeIsWithinItsLimits) {
  namespace Limits = Assembly::Limits;
  std::mt19937 random(20261217);
  const auto within = [&](const ElementStore::ValueRange& range) {
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    if (pick == 0) return static_cast<float>(range.low);
    if (pick == 1) return static_cast<float>(range.high);
    return static_cast<float>(std::uniform_real_distribution<double>(range.low, range.high)(random));
  };
  const auto resistance = [&] {  // spread over its decades
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    if (pick == 0) return static_cast<float>(Limits::LayerResistance.low);
    if (pick == 1) return static_cast<float>(Limits::LayerResistance.high);
    const double decades = std::log10(Limits::LayerResistance.high / Limits::LayerResistance.low);
    return static_cast<float>(Limits::LayerResistance.low *
                              std::pow(10.0, std::uniform_real_distribution<double>(0, decades)(random)));
  };
  const ElementStore::RecordCheck check("Wall", "sweep", 1, "WAL.DAT");
  int made = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Assembly::ElementRecord record;
    LayerSlots& slots = record.Layers;
    slots.Fill(Assembly::UnusedLayer());
    slots[1] = Film(resistance());
    slots[10] = Film(resistance());
    const int layers = std::uniform_int_distribution<int>(1, Limits::MaterialLayers)(random);
    for (int s = 2; s < 2 + layers; ++s)
      slots[s] = EditedLayer(within(Limits::LayerThickness), within(Limits::LayerDensity),
                             within(Limits::LayerSpecificHeat), resistance());
    record.Assembly.Absorptivity = within(Limits::Absorptivity);
    record.Assembly.InsideSurfaceResistance = slots[1].ThermalResistance;
    record.Assembly.OutsideSurfaceResistance = slots[10].ThermalResistance;
    record.Assembly.OverallUValue = static_cast<float>(1.0 / Assembly::TotalThermalResistance(slots));
    record.Assembly.OverallWeight = Assembly::TotalWeight(slots);
    try {
      // Layers with more decay rates than any assembly are refused when saved.
      if (!Assembly::CalcTransferCoefficients(Assembly::InFeet(slots), record.Assembly)) continue;
    } catch (const vb::Error& e) {
      if (e.Number() == ctf::TooManyDecayRatesError) continue;
      throw;
    }
    ++made;
    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_NO_THROW(Assembly::RequireWithinLimits(record, check));
  }
  EXPECT_GT(made, 300) << "most random assemblies have a transfer function";
}

}  // namespace
