#pragma once
// AssemblyEditor<Element>: the editor over one CWall or CRoof (included by
// AssemblyEditor.h).

#include <string>

#include "Assembly/AssemblyRecords.h"
#include "Assembly/LayerTable.h"
#include "ElementStore/RecordCheck.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "vb/Convert.h"

namespace QRD41 {

template <class Element>
class AssemblyEditor {
 public:
  using Layer = typename Element::LayerStruct;
  static constexpr int16_t kInsideSlot = 1;
  static constexpr int16_t kOutsideSlot = 10;

  // `modal`: a quick editor, which has no unsaved-change flag and saves
  // whenever asked.
  AssemblyEditor(Element& element, const AssemblyTexts& texts, bool modal)
      : element_(element), texts_(texts), modal_(modal) {}

  Element& Object() { return element_; }
  const AssemblyTexts& Texts() const { return texts_; }
  const AssemblyLayerSequence& Sequence() const { return sequence_; }
  bool Changed() const { return changed_; }
  // What the assembly as held holds that its limits refuse.
  ElementStore::Refusals Refused() const { return element_.HeldRefusals(); }

  // Loads element `index`, or a new element from the default record for 0,
  // as stored: a value its limits refuse is listed in Refused() for the form
  // to show marked, and the save refuses it until it is corrected.
  bool Load(int16_t index) {
    const bool loaded = index != 0 ? element_.LoadAsStored(index) : element_.CreateDefaultAsStored();
    if (!loaded) return false;
    sequence_.Show(LayersInUse());
    name_ = vb::Trim(element_.Name());
    changed_ = index == 0 && !modal_;
    return true;
  }

  // The layer slot a row shows; nullptr for a middle row not shown.
  Layer* LayerOfRow(int row) {
    const int16_t slot = SlotOfRow(row);
    return slot != 0 ? element_.GetLayer(slot) : nullptr;
  }
  int16_t SlotOfRow(int row) const {
    if (row == kInsideRow) return kInsideSlot;
    if (row == kOutsideRow) return kOutsideSlot;
    const int position = sequence_.PositionOf(row);
    return position != 0 ? static_cast<int16_t>(position + 1) : 0;
  }

  // The name as typed; the element keeps at most its field's width of it.
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) {
    name_ = vb::Trim(name);
    element_.SetName(name_);
    Edited();
  }
  void SetDescription(int row, std::string_view text) {
    Layer* layer = MiddleLayer(row);
    if (!layer) return;
    layer->SetName(text);
    layer->SetLayerUsed(true);
    Edited();
  }
  // A new thickness gives the layer its resistance (when its conductivity
  // allows) and its weight; the material's conductivity stays.
  void SetThickness(int row, double inches) {
    Layer* layer = MiddleLayer(row);
    if (!layer) return;
    layer->SetThickness(static_cast<float>(inches));
    if (const std::optional<float> r = LayerResistance(layer->Thickness(), layer->Conductivity()))
      layer->SetThermalResistance(*r);
    layer->SetWeight(LayerWeight(layer->Density(), layer->Thickness()));
    Edited();
  }
  void SetDensity(int row, double density) {
    Layer* layer = MiddleLayer(row);
    if (!layer) return;
    layer->SetDensity(static_cast<float>(density));
    layer->SetWeight(LayerWeight(layer->Density(), layer->Thickness()));
    Edited();
  }
  void SetSpecificHeat(int row, double specificHeat) {
    if (Layer* layer = MiddleLayer(row)) {
      layer->SetSpecificHeat(static_cast<float>(specificHeat));
      Edited();
    }
  }
  // An entered resistance wins over the conductivity, which follows it; the
  // thickness never changes. The surface rows also set the assembly's
  // surface resistances, so the header never disagrees with its films.
  void SetResistance(int row, double resistance) {
    Layer* layer = LayerOfRow(row);
    if (!layer) return;
    const float r = static_cast<float>(resistance);
    layer->SetThermalResistance(r);
    if (row == kInsideRow) element_.SetInsideSurfaceResistance(r);
    if (row == kOutsideRow) element_.SetOutsideSurfaceResistance(r);
    if (row != kInsideRow && row != kOutsideRow && r > 0)
      layer->SetConductivity(layer->Thickness() / r / 12.0f);
    Edited();
  }
  void SetAbsorptivity(double absorptivity) {
    element_.SetAbsorptivity(static_cast<float>(absorptivity));
    Edited();
  }
  // The colour's list index; the three colours bring their absorptivity.
  void SetColor(int index) {
    element_.SetColor(static_cast<int16_t>(index));
    if (index >= 0 && index < 3) element_.SetAbsorptivity(kColourAbsorptivity[index]);
    Edited();
  }

  // Takes the layers of a library assembly (thicknesses in inches): its
  // surface films, then its layers in use packed from the inside; the other
  // middle slots become free. The name, colour and absorptivity stay the
  // editor's; the surface resistances follow the films taken, so the
  // assembly's header never disagrees with its layers.
  void TakeAssembly(const Assembly::ElementRecord& record) {
    int16_t next = kInsideSlot + 1;
    for (int16_t slot = kInsideSlot + 1; slot < kOutsideSlot; ++slot)
      if (InUse(record.Layers(slot))) CopyLayer(record.Layers(slot), *element_.GetLayer(next++));
    for (; next < kOutsideSlot; ++next) CopyLayer(Assembly::UnusedLayer(), *element_.GetLayer(next));
    CopyLayer(record.Layers(kInsideSlot), *element_.GetLayer(kInsideSlot));
    CopyLayer(record.Layers(kOutsideSlot), *element_.GetLayer(kOutsideSlot));
    element_.SetName(name_);
    element_.SetInsideSurfaceResistance(element_.GetLayer(kInsideSlot)->ThermalResistance());
    element_.SetOutsideSurfaceResistance(element_.GetLayer(kOutsideSlot)->ThermalResistance());
    sequence_.Show(LayersInUse());
    Edited();
  }
  // Takes a library material (thickness in inches) into the layer of `row`
  // as if its values were typed one after the other: the layer ends with the
  // material's thickness, density, specific heat, resistance and weight, and
  // the conductivity that thickness and resistance give.
  void TakeMaterial(int row, const Assembly::LayerRecord& material) {
    if (!MiddleLayer(row)) return;
    SetDescription(row, vb::Trim(material.Name.Get()));
    SetThickness(row, material.Thickness);
    SetDensity(row, material.Density);
    SetSpecificHeat(row, material.SpecificHeat);
    SetResistance(row, material.ThermalResistance);
    MiddleLayer(row)->SetWeight(material.Weight);
    Edited();
  }

  double TotalThickness() const { return element_.GetTotalThickness(); }
  double TotalResistance() const { return element_.GetTotalThermalResistance(); }
  double TotalWeight() const { return element_.GetTotalWeight(); }
  double UValue() const { return UValueOf(TotalResistance()); }

  // The limits of a value of `row`: a middle layer's thickness within what
  // its conductivity allows.
  ValueLimits Limits(int row, LayerColumn column) {
    Layer* layer = MiddleLayer(row);
    return column == LayerColumn::Thickness && layer ? ThicknessLimits(layer->Conductivity())
                                                     : LayerLimits(column);
  }

  // Inserts a new layer at `position` (1..8), inside the layer there; the
  // row that shows it, or 0 when the table is full or the position is not
  // next to the layers shown.
  int InsertLayer(int position, std::string_view description) {
    const int row = sequence_.FreeRow();
    if (row == 0 || position < 1 || position > sequence_.Count() + 1) return 0;
    if (element_.InsertLayer(static_cast<int16_t>(position + 1)) < 0) return 0;
    sequence_.Insert(position, row);
    Layer* layer = element_.GetLayer(static_cast<int16_t>(position + 1));
    layer->SetThermalResistance(kSmallestResistance);
    layer->SetName(description);
    layer->SetLayerUsed(true);
    Edited();
    return row;
  }
  // Removes the layer at `position`; false (nothing done) for the last
  // layer, which is never removed, or a position without a layer.
  bool DeleteLayer(int position) {
    if (sequence_.Count() < 2 || sequence_.RowAt(position) == 0) return false;
    element_.RemoveLayer(static_cast<int16_t>(position + 1));
    sequence_.Remove(position);
    Edited();
    return true;
  }

  // The first field, in the order the table is read, that a save refuses.
  std::optional<AssemblyCheckFailure> Check(const FieldTextValid& textValid) {
    const std::string& name = Name();
    if (name.empty()) return AssemblyCheckFailure{{}, texts_.nameEmpty};
    if (name.size() > kAssemblyNameLength) return AssemblyCheckFailure{{}, texts_.nameTooLong};
    const AssemblyField absorptivity{AssemblyField::Kind::Absorptivity};
    if (!textValid(absorptivity) || !kAbsorptivityLimits.Accepts(element_.Absorptivity()))
      return AssemblyCheckFailure{absorptivity, 0};
    if (auto failure = CheckValue(kInsideRow, LayerColumn::RValue, textValid)) return failure;
    for (int p = 1; p <= kLayerPositions; ++p) {
      const int row = sequence_.RowAt(p);
      if (row == 0) continue;
      if (vb::Trim(LayerOfRow(row)->Name()).empty())
        return AssemblyCheckFailure{{AssemblyField::Kind::Layer, row, LayerColumn::Description}, texts_.descriptionEmpty};
      for (LayerColumn column : {LayerColumn::Thickness, LayerColumn::Density, LayerColumn::SpecificHeat,
                                 LayerColumn::RValue})
        if (auto failure = CheckValue(row, column, textValid)) return failure;
    }
    return CheckValue(kOutsideRow, LayerColumn::RValue, textValid);
  }

  // Checks and saves: a main-window editor only when it holds edits or a
  // value its limits refuse, a quick editor always. `failure` receives the
  // refused field.
  AssemblySaveResult Save(const FieldTextValid& textValid, std::optional<AssemblyCheckFailure>* failure = nullptr) {
    if (!CommitChecks(modal_ || changed_, !Refused().empty())) return AssemblySaveResult::NothingToSave;
    if (auto refused = Check(textValid)) {
      if (failure) *failure = refused;
      return AssemblySaveResult::Invalid;
    }
    switch (element_.Save()) {
      case 0:
        changed_ = false;
        return AssemblySaveResult::Saved;
      case -3: return AssemblySaveResult::CoefficientsFailed;
      default: return AssemblySaveResult::Failed;
    }
  }

 private:
  Layer* MiddleLayer(int row) { return row == kInsideRow || row == kOutsideRow ? nullptr : LayerOfRow(row); }

  // Only the stored true (-1) marks a library layer in use.
  static bool InUse(const Assembly::LayerRecord& layer) { return layer.LayerUsed.raw == -1; }
  static void CopyLayer(const Assembly::LayerRecord& from, Layer& to) {
    to.SetName(from.Name.Get());
    to.SetLayerUsed(InUse(from));
    to.SetThickness(from.Thickness);
    to.SetConductivity(from.Conductivity);
    to.SetDensity(from.Density);
    to.SetSpecificHeat(from.SpecificHeat);
    to.SetThermalResistance(from.ThermalResistance);
    to.SetWeight(from.Weight);
  }
  int LayersInUse() {
    int count = 0;
    for (int16_t slot = kInsideSlot + 1; slot < kOutsideSlot; ++slot)
      if (element_.GetLayer(slot)->LayerUsed()) ++count;
    return count;
  }

  double ValueOf(const Layer& layer, LayerColumn column) const {
    switch (column) {
      case LayerColumn::Thickness: return layer.Thickness();
      case LayerColumn::Density: return layer.Density();
      case LayerColumn::SpecificHeat: return layer.SpecificHeat();
      default: return layer.ThermalResistance();
    }
  }

  std::optional<AssemblyCheckFailure> CheckValue(int row, LayerColumn column, const FieldTextValid& textValid) {
    const AssemblyField field{AssemblyField::Kind::Layer, row, column};
    if (textValid(field) && Limits(row, column).Accepts(ValueOf(*LayerOfRow(row), column))) return std::nullopt;
    return AssemblyCheckFailure{field, 0};
  }

  // Keeps the stored U-value and weight those of the layers, whatever changed.
  void Edited() {
    element_.SetOverallUValue(static_cast<float>(UValue()));
    element_.SetOverallWeight(static_cast<float>(TotalWeight()));
    if (!modal_) changed_ = true;
  }

  Element& element_;
  const AssemblyTexts& texts_;
  bool modal_;
  bool changed_ = false;
  std::string name_;
  AssemblyLayerSequence sequence_;
};

}  // namespace QRD41
