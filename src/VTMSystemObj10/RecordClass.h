#pragma once
// What every input record class of an air system shares: one private fixed
// record, properties over its fields, the record operations the owning air
// system uses (copy, read and write at a file position), and the two events.
//
// The record itself, its copy and its reading and writing at a file position
// are the shared record object's (vb/RecordObject.h). A class derives from
// RecordClass<Class, Record>, names itself in
// `ClassName`, and declares its properties with the VTM_*_PROPERTY macros
// below, one line per field, so that every class checks, converts and labels
// its errors in the same way.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "VTMSystemObj10/Enums.h"
#include "VTMSystemObj10/VariantArray.h"
#include "vb/BinaryFile.h"
#include "vb/Boolean.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Event.h"
#include "vb/ItemProperty.h"
#include "vb/Record.h"
#include "vb/RecordObject.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {

inline constexpr std::string_view LibraryName = "VTMSystemObj10";

class AirSystemParent;
// OnGetParent(ControllerClass): raised with an empty reference, which the
// owning air system sets to itself.
using GetParentEvent = vb::Event<AirSystemParent*&>;

// A fixed text as its property returns it: without surrounding blanks. The
// NUL characters of a never-set text are kept.
inline std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

namespace detail {

// One element of a caller's whole array, converted to the record's element:
// to a flag any nonzero number is True (a flag keeps its stored value); to a
// 16-bit integer a number is rounded half to even, out of range is Overflow.
template <class Element, class Given>
Element ConvertElement(const Given& value) {
  if constexpr (std::is_same_v<Element, vb::Boolean>) {
    if constexpr (std::is_same_v<Given, vb::Boolean>) return value;
    else return vb::Boolean(value != Given{});
  } else {
    static_assert(std::is_same_v<Element, int16_t>);
    if constexpr (std::is_same_v<Given, vb::Boolean>) return value.raw;
    else if constexpr (std::is_floating_point_v<Given>) return vb::CInt(static_cast<double>(value));
    else return vb::ToInt16(static_cast<int64_t>(value));
  }
}

}  // namespace detail

template <class Derived, class Record>
class RecordClass : public vb::RecordObject<Record> {
 public:
  using RecordType = Record;

  // Bytes the record occupies in the air system file.
  static std::size_t RecordLength() { return vb::PackedSize<Record>(); }

  // Only the header record raises OnGetParent; OnError comes with the record object.
  GetParentEvent OnGetParent;

 protected:
  RecordClass() : vb::RecordObject<Record>(LibraryName, Derived::ClassName) {}
  ~RecordClass() = default;

  vb::ErrorSource Errors() const { return this->Source(); }

  // An element of a fixed array; an index outside its bounds reports
  // Subscript out of range and gives 0 or False.
  template <class T, class Array>
  T GetElement(std::string_view label, const Array& array, int32_t index) const {
    return static_cast<T>(vb::GetItemIn(Errors(), label, array, index));
  }

  template <class Array, class T>
  void LetElement(std::string_view label, Array& array, int32_t index, T value) {
    vb::LetItemIn(Errors(), label, array, value, index);
  }

  // A copy of a whole fixed array with its own bounds.
  template <class Array>
  VariantArray<typename Array::value_type> GetWhole(std::string_view label, const Array& array) const {
    using Result = VariantArray<typename Array::value_type>;
    return vb::Trap(Errors(), label, Result{}, [&] {
      return Result(Array::Lower, std::vector<typename Array::value_type>(array.begin(), array.end()));
    });
  }

  // Sets each element from the lowest index up from the same index of the
  // given array; the elements set before a failing one keep their new values.
  template <class Array, class Given>
  void LetWhole(std::string_view label, Array& array, const VariantArray<Given>& values) {
    vb::TrapVoid(Errors(), label, [&] {
      for (int32_t i = Array::Lower; i <= Array::Upper; ++i)
        array[i] = detail::ConvertElement<typename Array::value_type>(values(i));
    });
  }

  using vb::RecordObject<Record>::record_;
};

}  // namespace VTMSystemObj10

// ---- Property declarations: Name() reads, SetName(value) writes ----

// A flag, whole number, long, Single or Double: stored and returned as is.
#define VTM_PROPERTY(Type, Name)                                    \
  Type Name() const { return static_cast<Type>(this->record_.Name); } \
  void Set##Name(Type value) { this->record_.Name = value; }

// An enumeration held in 16 bits: outside 16 bits is Overflow and the field
// keeps its value; members are not checked.
#define VTM_ENUM_PROPERTY(Enum, Name)                                          \
  Enum Name() const { return this->template GetEnum<Enum>(&RecordType::Name); } \
  void Set##Name(Enum value) { this->LetEnum(#Name, &RecordType::Name, value); }

// A fixed text: cut or padded with blanks on the way in, trimmed on the way out.
#define VTM_TEXT_PROPERTY(Name)                                                   \
  std::string Name() const { return ::VTMSystemObj10::TrimBlanks(this->record_.Name.Get()); } \
  void Set##Name(std::string_view value) { this->record_.Name = value; }

// An element of a fixed array, the index first.
#define VTM_ELEMENT_PROPERTY_LABELLED(Type, Name, Index, GetLabel, LetLabel)                       \
  Type Name(Index index) const {                                                                  \
    return this->template GetElement<Type>(GetLabel, this->record_.Name, static_cast<int32_t>(index)); \
  }                                                                                               \
  void Set##Name(Index index, Type value) {                                                       \
    this->LetElement(LetLabel, this->record_.Name, static_cast<int32_t>(index), value);           \
  }
#define VTM_ELEMENT_PROPERTY(Type, Name, Index) \
  VTM_ELEMENT_PROPERTY_LABELLED(Type, Name, Index, #Name " [PropertyGet]", #Name " [PropertyLet]")

// A whole-array view of the fixed array Field.
#define VTM_WHOLE_ARRAY_PROPERTY(Name, Field)                                                   \
  auto Name() const { return this->GetWhole(#Name " [PropertyGet]", this->record_.Field); }     \
  template <class T>                                                                            \
  void Set##Name(const ::VTMSystemObj10::VariantArray<T>& values) {                            \
    this->LetWhole(#Name " [PropertyLet]", this->record_.Field, values);                        \
  }

// A field that always holds one value: any assignment stores Value, and the
// property reads Value whatever a loaded record holds (which is saved back
// unchanged until the next assignment).
#define VTM_FIXED_VALUE_PROPERTY(Enum, Name, Value)     \
  Enum Name() const { return Value; }                  \
  void Set##Name(Enum) { this->record_.Name = static_cast<int16_t>(Value); }

// A monthly flag array (months 1 to 12) with its whole-array view.
#define VTM_MONTHLY_PROPERTY(Name, WholeName)                         \
  VTM_ELEMENT_PROPERTY(bool, Name, ::VTMSystemObj10::Months)          \
  VTM_WHOLE_ARRAY_PROPERTY(WholeName, Name)
