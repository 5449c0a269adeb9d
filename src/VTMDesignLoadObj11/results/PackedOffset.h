#pragma once
// Where the bytes of one field of a record start on file, for a refusal to
// name: a record with 16-bit fields packs them with no gap, so not at the
// field's place in memory.

#include <cstddef>
#include <cstdint>

#include "vb/Error.h"
#include "vb/Record.h"

namespace VTMDesignLoadObj11 {

class PackedOffsetFinder : public vb::detail::FieldVisitor<PackedOffsetFinder> {
 public:
  explicit PackedOffsetFinder(const void* field) : field_(field) {}
  void Bytes(void* p, std::size_t n) {
    if (p == field_) found = offset_;
    offset_ += static_cast<int64_t>(n);
  }
  int64_t found = -1;  // none until the field is met

 private:
  const void* field_;
  int64_t offset_ = 0;
};

// The byte `field`, a member of `record`, starts at, counted from the record's first.
template <class Record, class Number>
int64_t PackedOffset(const Record& record, const Number& field) {
  PackedOffsetFinder finder(&field);
  finder(record);
  if (finder.found < 0) vb::Raise(vb::err::InvalidProcedureCall);
  return finder.found;
}

}  // namespace VTMDesignLoadObj11
