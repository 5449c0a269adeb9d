#pragma once
// The bytes a data file held where a record is about to be written. The data
// file lies outside the database transaction: when a save fails after its
// record was written, putting these bytes back (and cutting off what the write
// added) leaves no record on file that the index table does not describe.

#include <cstdint>
#include <vector>

#include "vb/BinaryFile.h"

namespace ElementStore {

class RecordBackup {
 public:
  // Keeps the `length` bytes at the 1-based `position` of the open file, as
  // far as the file holds them, and the file's length.
  RecordBackup(vb::BinaryFile& file, int64_t position, int32_t length);

  // Writes the kept bytes back and gives the file its former length. Never
  // throws: it runs while another error is on its way to the caller, which
  // is the one to report.
  void Restore() noexcept;

 private:
  vb::BinaryFile& file_;
  int64_t position_;
  int64_t length_;
  std::vector<uint8_t> held_;
};

}  // namespace ElementStore
