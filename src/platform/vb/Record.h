#pragma once
// Record packing. A record is a plain struct that lists its fields once, in
// record order:
//
//   struct CDoorRecord {
//     vb::FixedString<24> Name;
//     float UValue;
//     template <class IO> void Fields(IO& io) { io(Name); io(UValue); }
//   };
//
// On file every field follows the previous one with no gap, little-endian:
// 16/32-bit integers, Single and Double as themselves, Booleans as their raw
// 16-bit value, fixed texts as N bytes, arrays element after element (first
// index fastest) and nested records inline.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Boolean.h"
#include "vb/Error.h"
#include "vb/FixedString.h"

namespace vb {

static_assert(std::endian::native == std::endian::little, "records are packed little-endian in place");

// A Single or Double of a record that is NaN or an infinity, and where its
// bytes start in the packed record.
struct NonFiniteField {
  std::size_t offset;
  double value;
};

namespace detail {

template <class T> struct IsFixedString : std::false_type {};
template <std::size_t N> struct IsFixedString<FixedString<N>> : std::true_type {};
template <class T> struct IsBoundedArray : std::false_type {};
template <class T, int L, int H> struct IsBoundedArray<Array<T, L, H>> : std::true_type {};
template <class T, int L1, int H1, int L2, int H2> struct IsBoundedArray<Array2<T, L1, H1, L2, H2>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

// Walks a field down to raw byte ranges; Derived::Bytes(void*, size_t) moves them.
template <class Derived>
class FieldVisitor {
 public:
  template <class T>
  void operator()(T& field) {
    using U = std::remove_const_t<T>;
    auto& self = static_cast<Derived&>(*this);
    if constexpr (std::is_floating_point_v<U>) {
      self.Floating(const_cast<U&>(field));
    } else if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U>) {
      self.Bytes(const_cast<U*>(&field), sizeof(U));
    } else if constexpr (std::is_same_v<U, Boolean>) {
      self.Bytes(const_cast<int16_t*>(&field.raw), sizeof(int16_t));
    } else if constexpr (IsFixedString<U>::value) {
      self.Bytes(const_cast<U&>(field).Bytes().data(), U::Length);
    } else if constexpr (IsBoundedArray<U>::value || IsStdArray<U>::value) {
      for (auto& item : const_cast<U&>(field)) (*this)(item);
    } else {
      const_cast<U&>(field).Fields(self);
    }
  }
  // A Single or Double moves as its bytes unless Derived looks at the number.
  template <class F>
  void Floating(F& value) { static_cast<Derived&>(*this).Bytes(&value, sizeof(F)); }
};

class Sizer : public FieldVisitor<Sizer> {
 public:
  void Bytes(void*, std::size_t n) { size += n; }
  std::size_t size = 0;
};

class Writer : public FieldVisitor<Writer> {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void Bytes(void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }

 private:
  std::vector<uint8_t>& out_;
};

class Reader : public FieldVisitor<Reader> {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  void Bytes(void* p, std::size_t n) {
    std::memcpy(p, in_.data() + pos_, n);
    pos_ += n;
  }

 private:
  std::span<const uint8_t> in_;
  std::size_t pos_ = 0;
};

// Finds the first Single or Double that is no finite number.
class NonFiniteFinder : public FieldVisitor<NonFiniteFinder> {
 public:
  void Bytes(void*, std::size_t n) { offset_ += n; }
  template <class F>
  void Floating(F& value) {
    if (!found && !std::isfinite(value)) found = NonFiniteField{offset_, static_cast<double>(value)};
    offset_ += sizeof(F);
  }
  std::optional<NonFiniteField> found;

 private:
  std::size_t offset_ = 0;
};

}  // namespace detail

// The record's first Single or Double that is no finite number; none when
// every one is finite.
template <class R>
std::optional<NonFiniteField> FirstNonFinite(const R& record) {
  detail::NonFiniteFinder finder;
  finder(record);
  return finder.found;
}

// The number of bytes a record (or any field type) occupies on file.
template <class R>
std::size_t PackedSize() {
  static const std::size_t size = [] {
    R probe{};
    detail::Sizer sizer;
    sizer(probe);
    return sizer.size;
  }();
  return size;
}

template <class R>
std::vector<uint8_t> Pack(const R& record) {
  std::vector<uint8_t> out;
  out.reserve(PackedSize<R>());
  detail::Writer writer(out);
  writer(record);
  return out;
}

// Unpacks a record from at least PackedSize<R>() bytes.
template <class R>
void Unpack(R& record, std::span<const uint8_t> bytes) {
  if (bytes.size() < PackedSize<R>()) Raise(err::InputPastEndOfFile);
  detail::Reader reader(bytes);
  reader(record);
}

// Writes the record at a 1-based file position (0 = the current position);
// the file's position then lies just behind it.
template <class R>
void WriteRecord(BinaryFile& file, int64_t position, const R& record) {
  const auto bytes = Pack(record);
  file.Put(position, bytes);
}

// Reads the record at a 1-based file position (0 = the current position).
// Bytes beyond the end of the file read as zeros.
template <class R>
void ReadRecord(BinaryFile& file, int64_t position, R& record) {
  std::vector<uint8_t> bytes(PackedSize<R>());
  file.Get(position, bytes);
  Unpack(record, bytes);
}

}  // namespace vb
