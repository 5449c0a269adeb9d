#pragma once
// What the six selection records share: the error event, the read and write
// of the record's own section of the report options file, the whole-record
// copy in and out, and checked access to the per-report arrays.

#include <cstdint>
#include <optional>
#include <string_view>

#include "QMV42RPO/ReportStructs.h"
#include "QMV42RPO/ReportTypes.h"
#include "vb/BinaryFile.h"
#include "vb/ItemProperty.h"
#include "vb/Record.h"
#include "vb/RecordObject.h"
#include "vb/Trap.h"

namespace QMV42RPO {

class CSelectionRecord {
 public:
  CSelectionRecord() = default;
  CSelectionRecord(const CSelectionRecord&) = delete;
  CSelectionRecord& operator=(const CSelectionRecord&) = delete;
  virtual ~CSelectionRecord() = default;

  // The record's OnError(error, library name, class name, procedure name).
  virtual vb::ErrorEvent& ErrorEvent() = 0;

  // The report family (REPORT_CONTEXT) whose section this record is.
  virtual int16_t Context() const = 0;

  // Section read and write on a report options file the caller has opened.
  // Both take the section's position from the file's own header, refuse a
  // damaged file (OnError, False) and close the file on success and failure.
  // A failed read leaves the record as it was.
  [[nodiscard]] virtual bool Load(vb::BinaryFile& file) = 0;
  [[nodiscard]] virtual bool Save(vb::BinaryFile& file) = 0;

  // Sets the family's defaults in memory; the file is not touched.
  virtual void Restore() = 0;
};

// A selection record is a record object whose position in the file comes
// from the file's header.
template <class Record, int16_t Family>
class SelectionRecord : public CSelectionRecord, public vb::RecordObject<Record> {
  using Base = vb::RecordObject<Record>;

 public:
  using RecordType = Record;
  static constexpr int16_t ReportContext = Family;

  vb::ErrorEvent& ErrorEvent() override { return this->OnError; }
  int16_t Context() const override { return ReportContext; }

  [[nodiscard]] bool Load(vb::BinaryFile& file) override {
    const std::optional<int64_t> position = SectionPosition(file, "Load()");
    const bool loaded = position && Base::Load(file, *position);
    file.Close();
    return loaded;
  }

  [[nodiscard]] bool Save(vb::BinaryFile& file) override {
    const std::optional<int64_t> position = SectionPosition(file, "Save()");
    const bool saved = position && Base::Save(file, *position) &&
                       vb::Trap(Errors(), "Save()", false, [&] {
                         file.Flush();
                         return true;
                       });
    file.Close();
    return saved;
  }

 protected:
  explicit SelectionRecord(std::string_view className) : Base(LibraryName, className) {}

  vb::ErrorSource Errors() const { return this->Source(); }

  // Element `index` of a per-report array. An index outside the array is a
  // subscript error: it is reported, a get answers False or 0 and a let changes
  // nothing. Values are stored unchanged.
  template <class A>
  typename A::value_type GetItem(const A& array, int32_t index, std::string_view procedure) const {
    return vb::GetItemIn(Errors(), procedure, array, index);
  }
  template <class A, class V>
  void LetItem(A& array, int32_t index, V value, std::string_view procedure) {
    vb::LetItemIn(Errors(), procedure, array, value, index);
  }

  using Base::record_;

 private:
  // Where the family's section starts, from the file's header; none when the
  // header cannot be read (reported under `procedure`).
  std::optional<int64_t> SectionPosition(vb::BinaryFile& file, std::string_view procedure) const {
    return vb::Trap(Errors(), procedure, std::optional<int64_t>(),
                    [&] { return std::optional<int64_t>(ReadHeader(file).Position(ReportContext)); });
  }
};

}  // namespace QMV42RPO
