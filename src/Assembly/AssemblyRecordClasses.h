#pragma once
// The record classes of an assembly: CWallStruct holds the assembly record and
// CWallLayerStruct one layer slot. Both store what they are given (no range
// checks, nothing derived). The wall and the roof library each build their
// own pair from these templates; `Library` (a type with a static `Name`)
// gives the classes their library's identity and the library name their
// OnError reports.

#include <cstdint>
#include <string>
#include <string_view>

#include "Assembly/AssemblyRecords.h"
#include "vb/Array.h"
#include "vb/Convert.h"
#include "vb/RecordObject.h"
#include "vb/Trap.h"

namespace Assembly {

template <class Library>
class CWallStruct : public vb::RecordObject<AssemblyRecord> {
 public:
  CWallStruct() : RecordObject(Library::Name, "CWallStruct") {}

  std::string Name() const { return GetText("Name", &AssemblyRecord::Name); }
  void SetName(std::string_view value) { LetText("Name", &AssemblyRecord::Name, value); }
  float Absorptivity() const { return record_.Absorptivity; }
  void SetAbsorptivity(float value) { record_.Absorptivity = value; }
  int16_t Color() const { return record_.Color; }
  void SetColor(int16_t value) { record_.Color = value; }
  float InsideSurfaceResistance() const { return record_.InsideSurfaceResistance; }
  void SetInsideSurfaceResistance(float value) { record_.InsideSurfaceResistance = value; }
  float OutsideSurfaceResistance() const { return record_.OutsideSurfaceResistance; }
  void SetOutsideSurfaceResistance(float value) { record_.OutsideSurfaceResistance = value; }
  float OverallUValue() const { return record_.OverallUValue; }
  void SetOverallUValue(float value) { record_.OverallUValue = value; }
  float OverallWeight() const { return record_.OverallWeight; }
  void SetOverallWeight(float value) { record_.OverallWeight = value; }

  float BTrans(int16_t nIndex) const { return GetItem("BTrans", &AssemblyRecord::BTrans, nIndex); }
  void SetBTrans(int16_t nIndex, float value) { LetItem("BTrans", &AssemblyRecord::BTrans, nIndex, value); }
  // A copy of the whole b series (bounds 1 to 12).
  Coefficients BTransArray() const { return record_.BTrans; }
  // Takes elements 1 to 12 of any array in that order; see LetSeries.
  template <class T, int Lo, int Hi>
  void SetBTransArray(const vb::Array<T, Lo, Hi>& values) {
    LetSeries("BTransArray", &AssemblyRecord::BTrans, values);
  }

  float DTrans(int16_t nIndex) const { return GetItem("DTrans", &AssemblyRecord::DTrans, nIndex); }
  void SetDTrans(int16_t nIndex, float value) { LetItem("DTrans", &AssemblyRecord::DTrans, nIndex, value); }
  Coefficients DTransArray() const { return record_.DTrans; }
  template <class T, int Lo, int Hi>
  void SetDTransArray(const vb::Array<T, Lo, Hi>& values) {
    LetSeries("DTransArray", &AssemblyRecord::DTrans, values);
  }

  float CTrans() const { return record_.CTrans; }
  void SetCTrans(float value) { record_.CTrans = value; }

 private:
  // Element i of the series takes element i of `values` as a Single, for i =
  // 1 to 12 in order. An array without index i (bounds 0 to 11 at i = 12), or
  // a value beyond the Single range, stops the let there: elements before i
  // keep their new values and the error is reported.
  template <class T, int Lo, int Hi>
  void LetSeries(std::string_view field, Coefficients AssemblyRecord::*member, const vb::Array<T, Lo, Hi>& values) {
    vb::TrapVoid(Source(), vb::PropertyLet(field), [&] {
      for (int i = Coefficients::Lower; i <= Coefficients::Upper; ++i)
        (record_.*member)[i] = vb::ToSingle(static_cast<double>(values(i)));
    });
  }
};

template <class Library>
class CWallLayerStruct : public vb::RecordObject<LayerRecord> {
 public:
  CWallLayerStruct() : RecordObject(Library::Name, "CWallLayerStruct") {}

  std::string Name() const { return GetText("Name", &LayerRecord::Name); }
  void SetName(std::string_view value) { LetText("Name", &LayerRecord::Name, value); }
  bool LayerUsed() const { return record_.LayerUsed; }
  void SetLayerUsed(bool value) { record_.LayerUsed = value; }
  float Thickness() const { return record_.Thickness; }
  void SetThickness(float value) { record_.Thickness = value; }
  float Conductivity() const { return record_.Conductivity; }
  void SetConductivity(float value) { record_.Conductivity = value; }
  float Density() const { return record_.Density; }
  void SetDensity(float value) { record_.Density = value; }
  float SpecificHeat() const { return record_.SpecificHeat; }
  void SetSpecificHeat(float value) { record_.SpecificHeat = value; }
  float ThermalResistance() const { return record_.ThermalResistance; }
  void SetThermalResistance(float value) { record_.ThermalResistance = value; }
  float Weight() const { return record_.Weight; }
  void SetWeight(float value) { record_.Weight = value; }
};

}  // namespace Assembly
