#pragma once
// What an assembly does with its ten layer slots: layer insertion and removal
// that keep the two surface slots in place, the totals, the change of
// thickness units between the objects (inches) and the data file (feet), and
// the conduction transfer function coefficients of the layers in use.

#include <cstdint>

#include "Assembly/AssemblyLimits.h"
#include "Assembly/AssemblyRecords.h"
#include "ElementStore/RecordCheck.h"

namespace Assembly {

// Answer of InsertLayer and RemoveLayer when nothing was done.
inline constexpr int16_t NoLayerSlot = -1;

// The layer InsertLayer puts in: "New Layer", in use, conductivity 1, all else 0.
LayerRecord NewLayer();
// The layer RemoveLayer leaves in slot 9: "Not used", not in use, conductivity 1.
LayerRecord UnusedLayer();

// Inserts a new layer at a material slot (2 to 9), moving the layers from
// that slot outward by one, then moves it inward past every free slot below
// it, so that with the layers in use packed from slot 2 it ends right after
// the last of them. Answers the slot where the new layer ends. Answers
// NoLayerSlot and changes nothing for a surface slot or a slot outside the
// table, and when slot 9 holds a layer in use: a full table has no room, and
// moving layers outward would drop that layer.
int16_t InsertLayer(LayerSlots& slots, int16_t insertAt);

// Removes the layer of a material slot (2 to 9): the layers outside it move
// inward by one and slot 9 becomes an unused layer. Answers the slot, or
// NoLayerSlot (nothing changed) for a surface slot or a slot outside the table.
int16_t RemoveLayer(LayerSlots& slots, int16_t removeAt);

// Sums over all ten slots in slot order, in single precision, whether a slot
// is in use or not (the surface slots and free slots included).
float TotalThickness(const LayerSlots& slots);
float TotalThermalResistance(const LayerSlots& slots);
float TotalWeight(const LayerSlots& slots);

enum class ThicknessUnit { Feet, Inches };

// Converts every slot's thickness, held in the other unit, into `to`; each
// result is stored in single precision.
void ConvertThickness(LayerSlots& slots, ThicknessUnit to);
LayerSlots InFeet(LayerSlots slotsInInches);

// Computes the hourly conduction transfer function of the layers in use, in
// slot order (slot 1 inside), thicknesses in feet, and stores it in the
// record: BTrans and DTrans, and CTrans as c(1) + ... + c(12) added up in
// single precision. False, with every coefficient 0, when the layers admit
// no coefficients (none in use, or no positive total resistance).
bool CalcTransferCoefficients(const LayerSlots& slotsInFeet, AssemblyRecord& record);

// Refuses, through `check`, a record as read from file (thicknesses
// converted to inches) holding a value the assembly editors refuse
// (AssemblyLimits.h) or one that no assembly they make can have: a value
// that is not finite, a U-value or weight beyond what the layers allow,
// transfer coefficients no transfer function has. Layers not in use are not
// read by anything and are not checked.
void RequireWithinLimits(const ElementRecord& recordInInches, const ElementStore::RecordCheck& check);

}  // namespace Assembly
