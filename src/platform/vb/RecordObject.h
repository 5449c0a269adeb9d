#pragma once
// The shared half of every record class: an object that holds exactly one
// record (a plain struct listing its fields, see Record.h), reads and writes
// it at a file position its owner gives, copies it whole, and reports every
// failure through its OnError event instead of passing it to the caller.
//
// A record class derives from RecordObject<Record> and adds one line per
// field accessor:
//
//   class CDoorStruct : public vb::RecordObject<DoorRecord> {
//    public:
//     CDoorStruct() : RecordObject("VTMDoorObj10", "CDoorStruct") {}
//     float UValue() const { return record_.UValue; }
//     void SetUValue(float value) { record_.UValue = value; }
//     std::string Name() const { return GetText("Name", &DoorRecord::Name); }
//     void SetName(std::string_view value) { LetText("Name", &DoorRecord::Name, value); }
//   };
//
// Numbers and Booleans are read and stored directly: storing a scalar can
// neither fail nor be refused, so they need no trap. Texts, enumerations held
// in 16 bits and array elements go through the helpers below, which trap and
// report under "<field> [PropertyGet]" / "<field> [PropertyLet]".
//
// The library and class names are given at construction, so two libraries
// can build the same record class under their own names (the wall and the
// roof assembly records).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/FixedString.h"
#include "vb/ItemProperty.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace vb {

template <class Record>
class RecordObject {
 public:
  using RecordType = Record;

  // Names must outlive the object (string literals).
  RecordObject(std::string_view library, std::string_view cls) : library_(library), class_(cls) {}
  RecordObject(const RecordObject&) = delete;  // copies go through CopyConstruct
  RecordObject& operator=(const RecordObject&) = delete;

  // OnError(error, library name, class name, procedure name)
  ErrorEvent OnError;

  static std::size_t PackedLength() { return PackedSize<Record>(); }

  // A copy of the whole record; an all-zero record after a failure.
  Record GetStruct() const {
    return Trap(Source(), "GetStruct()", Record{}, [&] { return record_; });
  }

  // Replaces the whole record; after a failure the record is unchanged.
  void SetStruct(const Record& record) {
    TrapVoid(Source(), "SetStruct()", [&] { record_ = record; });
  }

  // Reads the record's packed bytes at the 1-based position of the open file;
  // the file's position then lies just behind them. A file that ends inside
  // the record is reported as "Input past end of file" and leaves the record
  // as it was, so a truncated data file never passes for zeros.
  [[nodiscard]] bool Load(BinaryFile& file, int64_t position) {
    return Trap(Source(), "Load()", false, [&] {
      std::vector<uint8_t> bytes(PackedLength());
      file.Seek(position);  // positions count from 1: 0 is no position
      file.Get(0, bytes);
      if (file.BytesRead() < bytes.size())
        Raise(err::InputPastEndOfFile, "Input past end of file: " + file.Path().string());
      Unpack(record_, bytes);
      return true;
    });
  }

  // Writes the record's packed bytes at the 1-based position of the open
  // file; the file's position then lies just behind them.
  [[nodiscard]] bool Save(BinaryFile& file, int64_t position) const {
    return Trap(Source(), "Save()", false, [&] {
      file.Seek(position);  // positions count from 1: 0 is no position
      WriteRecord(file, 0, record_);
      return true;
    });
  }

  // Makes this record a copy of the other's (taken through its GetStruct).
  void CopyConstruct(const RecordObject& other) {
    TrapVoid(Source(), "CopyConstruct()", [&] { record_ = other.GetStruct(); });
  }

 protected:
  ErrorSource Source() const { return {&OnError, library_, class_}; }

  // Fixed-length text: all N characters on get; cut or padded with blanks on let.
  template <std::size_t N>
  std::string GetText(std::string_view field, FixedString<N> Record::*member) const {
    return Trap(Source(), PropertyGet(field), std::string(), [&] { return (record_.*member).Get(); });
  }
  template <std::size_t N>
  void LetText(std::string_view field, FixedString<N> Record::*member, std::string_view value) {
    TrapVoid(Source(), PropertyLet(field), [&] { (record_.*member).Set(value); });
  }

  // An enumeration held in 16 bits: any value that fits is stored, whether
  // or not it names a member; one that does not fit is an overflow and
  // leaves the field unchanged.
  template <class Enum>
  Enum GetEnum(int16_t Record::*member) const {
    return static_cast<Enum>(record_.*member);
  }
  // Not inlined: where a caller names one record, g++ 12 takes the record's
  // first field as the whole destination and warns of a write past its end.
  template <class Enum>
  [[gnu::noinline]] void LetEnum(std::string_view field, int16_t Record::*member, Enum value) {
    TrapVoid(Source(), PropertyLet(field), [&] { record_.*member = ToInt16(static_cast<int64_t>(value)); });
  }

  // One element of an array field: an index outside the declared bounds is
  // "Subscript out of range"; the let then stores nothing and the get gives 0.
  template <class T, int Lo, int Hi>
  T GetItem(std::string_view field, Array<T, Lo, Hi> Record::*member, int16_t index) const {
    return vb::GetItem(Source(), field, record_.*member, index);
  }
  template <class T, int Lo, int Hi>
  void LetItem(std::string_view field, Array<T, Lo, Hi> Record::*member, int16_t index, T value) {
    vb::LetItem(Source(), field, record_.*member, value, index);
  }

  // One text of an array of fixed-length texts, with the bounds rule above;
  // a get outside the bounds gives an empty text.
  template <std::size_t N, int Lo, int Hi>
  std::string GetTextItem(std::string_view field, Array<FixedString<N>, Lo, Hi> Record::*member, int16_t index) const {
    return Trap(Source(), PropertyGet(field), std::string(), [&] { return (record_.*member)(index).Get(); });
  }
  template <std::size_t N, int Lo, int Hi>
  void LetTextItem(std::string_view field, Array<FixedString<N>, Lo, Hi> Record::*member, int16_t index,
                   std::string_view value) {
    TrapVoid(Source(), PropertyLet(field), [&] { (record_.*member)(index).Set(value); });
  }

  // One element of a two-dimensional array field, with the bounds rule above.
  template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
  T GetItem(std::string_view field, Array2<T, Lo1, Hi1, Lo2, Hi2> Record::*member, int16_t i, int16_t j) const {
    return Trap(Source(), PropertyGet(field), T{}, [&] { return (record_.*member)(i, j); });
  }
  template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
  void LetItem(std::string_view field, Array2<T, Lo1, Hi1, Lo2, Hi2> Record::*member, int16_t i, int16_t j, T value) {
    TrapVoid(Source(), PropertyLet(field), [&] { (record_.*member)(i, j) = value; });
  }

  Record record_{};

 private:
  std::string_view library_;
  std::string_view class_;
};

}  // namespace vb
