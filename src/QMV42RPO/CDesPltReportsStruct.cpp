#include "QMV42RPO/CDesPltReportsStruct.h"

namespace QMV42RPO {

// Nothing selected; the chiller load profiles cover July.
void CDesPltReportsStruct::PlantReportsHashLookup() {
  record_ = DesPltReportsRecord{};
  for (int i = 0; i <= TotalReports(); ++i) {
    const int16_t month = i == PLANT_REPORT_TYPES::HourlyChillerLoadProfiles ? 7 : 1;
    record_.StartMonth(i) = month;
    record_.EndMonth(i) = month;
  }
}

}  // namespace QMV42RPO
