#pragma once
// A wall or roof assembly as an element of the project library: the assembly
// record and ten layer slots, kept by the element store as one row of the
// kind's index table and one 750-byte record of its data file. Every save
// derives the conduction transfer function coefficients from the layers.
//
// Thicknesses are inches in the object and feet in the data file: reading
// converts to inches; saving hands a converted copy to the calculator and to
// the file, so the object's own values are never rounded through feet.
//
// CWall and CRoof are this one class with their library's names:
//
//   class CWall : public Assembly::AssemblyObject<CWall, WallLibrary> { ... };
//
// The derived class gives the store's Kind and the getter of the assembly
// record under its own name (GetWall, GetRoof).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Assembly/AssemblyRecordClasses.h"
#include "Assembly/AssemblyRecords.h"
#include "Assembly/LayerTable.h"
#include "ElementStore/Element.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace Assembly {

// Results of Save.
inline constexpr int16_t SaveSucceeded = 0;
inline constexpr int16_t SaveCascadeFailed = -2;       // the change cascade failed
inline constexpr int16_t SaveCoefficientsFailed = -3;  // the layers admit no transfer function
inline constexpr int16_t SaveError = -32767;           // any other error, reported through OnError

template <class Derived, class Library>
class AssemblyObject : public ElementStore::Element<Derived> {
  using Store = ElementStore::Element<Derived>;

 public:
  using AssemblyStruct = CWallStruct<Library>;
  using LayerStruct = CWallLayerStruct<Library>;

  static constexpr int32_t RecordLength = static_cast<int32_t>(ElementRecord::Length);

  AssemblyObject() : relay_(vb::Relay(assembly_.OnError, this->OnError)) {}

  static constexpr int32_t GetRecordLength() { return RecordLength; }
  static constexpr int16_t LayerCount() { return static_cast<int16_t>(LayerSlots::Count); }
  static constexpr int16_t CoeffLBound() { return Coefficients::Lower; }
  static constexpr int16_t CoeffUBound() { return Coefficients::Upper; }

  // 0 saved; -2 the change cascade failed; -3 no transfer function for the
  // layers; -32767 any other error. Nothing of a failed save remains.
  int16_t Save() {
    switch (this->SaveElement()) {
      case ElementStore::SaveOutcome::Saved: return SaveSucceeded;
      case ElementStore::SaveOutcome::CascadeFailed: return SaveCascadeFailed;
      case ElementStore::SaveOutcome::PrepareFailed: return SaveCoefficientsFailed;
      case ElementStore::SaveOutcome::Failed: break;
    }
    return SaveError;
  }

  // The layer record object of a slot (1 to 10) itself: changing it changes
  // the assembly. Outside 1 to 10: OnError "GetLayer()" and nothing.
  LayerStruct* GetLayer(int16_t nIndex) {
    return vb::Trap(this->Source(), "GetLayer()", static_cast<LayerStruct*>(nullptr), [&] {
      LayerSlots::Check(nIndex);
      return &layers_[static_cast<std::size_t>(nIndex - InsideSurfaceSlot)];
    });
  }

  // Derives BTrans, DTrans and CTrans from the layers in use; false, with
  // every coefficient 0, when they admit none.
  bool CalcTransferCoefficients() {
    return vb::Trap(this->Source(), "CalcTransferCoefficients()", false, [&] {
      AssemblyRecord record = assembly_.GetStruct();
      const bool success = Assembly::CalcTransferCoefficients(InFeet(Layers()), record);
      assembly_.SetStruct(record);
      return success;
    });
  }

  float GetTotalThickness() const { return TotalThickness(Layers()); }  // inches
  float GetTotalThermalResistance() const { return TotalThermalResistance(Layers()); }
  float GetTotalWeight() const { return TotalWeight(Layers()); }

  // See Assembly::InsertLayer and Assembly::RemoveLayer: the surface slots
  // never move; -1 when nothing was done.
  int16_t InsertLayer(int16_t nInsertAt) {
    return EditLayers([&](LayerSlots& slots) { return Assembly::InsertLayer(slots, nInsertAt); });
  }
  int16_t RemoveLayer(int16_t nRemoveAt) {
    return EditLayers([&](LayerSlots& slots) { return Assembly::RemoveLayer(slots, nRemoveAt); });
  }

  // Fields of the assembly record; its errors reach this object's OnError.
  float Absorptivity() const { return assembly_.Absorptivity(); }
  void SetAbsorptivity(float value) { assembly_.SetAbsorptivity(value); }
  int16_t Color() const { return assembly_.Color(); }
  void SetColor(int16_t value) { assembly_.SetColor(value); }
  float InsideSurfaceResistance() const { return assembly_.InsideSurfaceResistance(); }
  void SetInsideSurfaceResistance(float value) { assembly_.SetInsideSurfaceResistance(value); }
  float OutsideSurfaceResistance() const { return assembly_.OutsideSurfaceResistance(); }
  void SetOutsideSurfaceResistance(float value) { assembly_.SetOutsideSurfaceResistance(value); }
  float OverallUValue() const { return assembly_.OverallUValue(); }
  void SetOverallUValue(float value) { assembly_.SetOverallUValue(value); }
  float OverallWeight() const { return assembly_.OverallWeight(); }
  void SetOverallWeight(float value) { assembly_.SetOverallWeight(value); }
  float BTrans(int16_t nIndex) const { return assembly_.BTrans(nIndex); }
  void SetBTrans(int16_t nIndex, float value) { assembly_.SetBTrans(nIndex, value); }
  float DTrans(int16_t nIndex) const { return assembly_.DTrans(nIndex); }
  void SetDTrans(int16_t nIndex, float value) { assembly_.SetDTrans(nIndex, value); }
  float CTrans() const { return assembly_.CTrans(); }
  void SetCTrans(float value) { assembly_.SetCTrans(value); }

 protected:
  AssemblyStruct& AssemblyRecordObject() { return assembly_; }

 private:
  friend Store;

  LayerSlots Layers() const {
    LayerSlots slots;
    for (int16_t s = InsideSurfaceSlot; s <= OutsideSurfaceSlot; ++s) slots[s] = Slot(s).GetStruct();
    return slots;
  }
  void SetLayers(const LayerSlots& slots) {
    for (int16_t s = InsideSurfaceSlot; s <= OutsideSurfaceSlot; ++s) Slot(s).SetStruct(slots[s]);
  }
  LayerStruct& Slot(int16_t s) { return layers_[static_cast<std::size_t>(s - InsideSurfaceSlot)]; }
  const LayerStruct& Slot(int16_t s) const { return layers_[static_cast<std::size_t>(s - InsideSurfaceSlot)]; }

  // Layer moves copy records between the slot objects; the objects stay put.
  template <class Edit>
  int16_t EditLayers(Edit edit) {
    LayerSlots slots = Layers();
    const int16_t result = edit(slots);
    SetLayers(slots);
    return result;
  }

  // --- Element store hooks ---------------------------------------------------
  std::string NameText() const { return assembly_.Name(); }
  void SetNameText(std::string_view name) { assembly_.SetName(name); }

  void ReadSummary(dao::Recordset& row) {
    assembly_.SetOverallUValue(row.Fields("fOverallUValue").AsSingle());
    assembly_.SetOverallWeight(row.Fields("fOverallWeight").AsSingle());
  }
  void WriteSummary(dao::Recordset& row) const {
    row.Fields("fOverallUValue").SetValue(assembly_.OverallUValue());
    row.Fields("fOverallWeight").SetValue(assembly_.OverallWeight());
    row.Fields("fThickness").SetValue(GetTotalThickness());
  }

  // Whole records are read and written at once, so a file error fails the
  // operation instead of leaving part of an element behind. A damaged record
  // is refused before anything of it is taken.
  void ReadRecords(vb::BinaryFile& file, int64_t position) {
    ElementRecord record;
    vb::ReadRecord(file, position, record);
    ConvertThickness(record.Layers, ThicknessUnit::Inches);
    if (this->ChecksRecords())
      RequireWithinLimits(record, this->CheckOfRecord(record.Assembly.Name.Get(), this->RecordOf(position), file.Path()));
    assembly_.SetStruct(record.Assembly);
    SetLayers(record.Layers);
  }
  // The same limits over the assembly as held, its layers in inches as read.
  void RequireHeldWithinLimits(const ElementStore::RecordCheck& check) const {
    ElementRecord record;
    record.Assembly = assembly_.GetStruct();
    record.Layers = Layers();
    RequireWithinLimits(record, check);
  }

  bool PrepareSave() { return CalcTransferCoefficients(); }
  std::vector<uint8_t> RecordBytes() const {
    ElementRecord record;
    record.Assembly = assembly_.GetStruct();
    record.Layers = InFeet(Layers());
    return vb::Pack(record);
  }

  void CopyRecordsFrom(const Derived& other) {
    const AssemblyObject& source = other;
    assembly_.CopyConstruct(source.assembly_);
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].CopyConstruct(source.layers_[i]);
  }

  // Destroyed in reverse: the relay first, then the layers, then the assembly record.
  AssemblyStruct assembly_;
  std::array<LayerStruct, LayerSlots::Count> layers_;
  vb::Connection relay_;
};

}  // namespace Assembly
