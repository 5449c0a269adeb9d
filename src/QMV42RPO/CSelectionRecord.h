#pragma once
// What the six selection records share: the error event, the read and write
// of the record's own section of the report options file, the whole-record
// copy in and out, and checked access to the per-report arrays.

#include <cstdint>
#include <string_view>

#include "QMV42RPO/ReportStructs.h"
#include "QMV42RPO/ReportTypes.h"
#include "vb/BinaryFile.h"
#include "vb/ItemProperty.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace QMV42RPO {

class CSelectionRecord {
 public:
  CSelectionRecord() = default;
  CSelectionRecord(const CSelectionRecord&) = delete;
  CSelectionRecord& operator=(const CSelectionRecord&) = delete;
  virtual ~CSelectionRecord() = default;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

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

template <class Record, int16_t Family>
class SelectionRecord : public CSelectionRecord {
 public:
  using RecordType = Record;
  static constexpr int16_t ReportContext = Family;

  int16_t Context() const override { return ReportContext; }

  [[nodiscard]] bool Load(vb::BinaryFile& file) override {
    const bool loaded = vb::Trap(Errors(), "Load()", false, [&] {
      const ReportsPtrsRecord header = ReadHeader(file);
      Record record;
      vb::ReadRecord(file, header.Position(ReportContext), record);
      m_record = record;
      return true;
    });
    file.Close();
    return loaded;
  }

  [[nodiscard]] bool Save(vb::BinaryFile& file) override {
    const bool saved = vb::Trap(Errors(), "Save()", false, [&] {
      const ReportsPtrsRecord header = ReadHeader(file);
      vb::WriteRecord(file, header.Position(ReportContext), m_record);
      file.Flush();
      return true;
    });
    file.Close();
    return saved;
  }

  Record GetStruct() const { return m_record; }
  void SetStruct(const Record& record) { m_record = record; }

 protected:
  explicit SelectionRecord(std::string_view className) : m_className(className) {}

  vb::ErrorSource Errors() const { return {&OnError, LibraryName, m_className}; }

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

  Record m_record{};

 private:
  std::string_view m_className;
};

}  // namespace QMV42RPO
