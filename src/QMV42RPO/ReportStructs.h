#pragma once
// Record layouts of the report options file: a header of six section
// positions followed by one fixed-size section per report family. Every
// array starts at index 0; the packed sizes are 24 bytes for the header and
// 80, 140, 30, 90, 76 and 54 bytes for the sections.

#include <cstdint>

#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Boolean.h"

namespace QMV42RPO {

// 1-based file positions of the six sections.
struct ReportsPtrsRecord {
  int32_t PtrWthrReports = 0;
  int32_t PtrDesSysReports = 0;
  int32_t PtrDesPltReports = 0;
  int32_t PtrSimSysReports = 0;
  int32_t PtrSimPlantReports = 0;
  int32_t PtrSimBldgReports = 0;

  template <class IO>
  void Fields(IO& io) {
    io(PtrWthrReports);
    io(PtrDesSysReports);
    io(PtrDesPltReports);
    io(PtrSimSysReports);
    io(PtrSimPlantReports);
    io(PtrSimBldgReports);
  }

  // The position of a family's section (REPORT_CONTEXT 1 to 6); any other
  // family raises Subscript out of range (9).
  int32_t Position(int16_t context) const;
};

struct WeatherReportsRecord {
  vb::Array<vb::Boolean, 0, 7> WthrReportOption;
  vb::Array<int16_t, 0, 7> WthrStartMonthOption;
  vb::Array<int16_t, 0, 7> WthrStartDayOption;
  vb::Array<int16_t, 0, 7> WthrEndMonthOption;
  vb::Array<int16_t, 0, 7> WthrEndDayOption;

  template <class IO>
  void Fields(IO& io) {
    io(WthrReportOption);
    io(WthrStartMonthOption);
    io(WthrStartDayOption);
    io(WthrEndMonthOption);
    io(WthrEndDayOption);
  }
};

struct DesSysReportsRecord {
  vb::Array<vb::Boolean, 0, 9> Report;
  vb::Array<vb::Boolean, 0, 9> Graph;
  vb::Array<vb::Boolean, 0, 9> ASCII;
  vb::Array<vb::Boolean, 0, 9> ForPeakHour;
  vb::Array<int16_t, 0, 9> StartMonth;
  vb::Array<int16_t, 0, 9> Hour;
  vb::Array<int16_t, 0, 9> EndMonth;

  // The hours lie before the end months on file.
  template <class IO>
  void Fields(IO& io) {
    io(Report);
    io(Graph);
    io(ASCII);
    io(ForPeakHour);
    io(StartMonth);
    io(Hour);
    io(EndMonth);
  }
};

struct DesPltReportsRecord {
  vb::Array<vb::Boolean, 0, 2> Report;
  vb::Array<vb::Boolean, 0, 2> Graph;
  vb::Array<vb::Boolean, 0, 2> ASCII;
  vb::Array<int16_t, 0, 2> StartMonth;
  vb::Array<int16_t, 0, 2> EndMonth;

  template <class IO>
  void Fields(IO& io) {
    io(Report);
    io(Graph);
    io(ASCII);
    io(StartMonth);
    io(EndMonth);
  }
};

// The system and plant simulation sections differ only in their number of
// reports; both carry three graph output slots.
template <int LastReport>
struct SimReportsRecord {
  vb::Array<vb::Boolean, 0, LastReport> Report;
  vb::Array<vb::Boolean, 0, LastReport> Graph;
  vb::Array<vb::Boolean, 0, LastReport> ASCII;
  vb::Array<int16_t, 0, LastReport> FirstMonth;
  vb::Array<int16_t, 0, LastReport> LastMonth;
  vb::Array<int16_t, 0, LastReport> FirstDay;
  vb::Array<int16_t, 0, LastReport> LastDay;
  vb::Array<int16_t, 0, 2> GraphFlags;

  template <class IO>
  void Fields(IO& io) {
    io(Report);
    io(Graph);
    io(ASCII);
    io(FirstMonth);
    io(LastMonth);
    io(FirstDay);
    io(LastDay);
    io(GraphFlags);
  }
};

using SimSysReportsRecord = SimReportsRecord<5>;
using SimPlantReportsRecord = SimReportsRecord<4>;

struct SimBldgReportsRecord {
  vb::Array<vb::Boolean, 0, 20> Report;
  int16_t BillDetailType = 0;
  int16_t UseProfileType = 0;
  int16_t FirstMonth = 0;
  int16_t FirstDay = 0;
  int16_t LastMonth = 0;
  int16_t LastDay = 0;

  template <class IO>
  void Fields(IO& io) {
    io(Report);
    io(BillDetailType);
    io(UseProfileType);
    io(FirstMonth);
    io(FirstDay);
    io(LastMonth);
    io(LastDay);
  }
};

// Reads the header at position 1 of an open report options file and checks
// that it locates all six sections behind the header, inside the file and
// apart from each other, so that no section write can land on the header or
// on another family's section. A damaged file raises Input past end of file
// (62) or Bad record number (52) with a description that names the fault.
ReportsPtrsRecord ReadHeader(vb::BinaryFile& file);

}  // namespace QMV42RPO
