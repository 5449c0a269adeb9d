#pragma once
// Opens the report options dialog of a report dialog's family over it: the
// dialog shows the project's stored choice, and on Preview or Print stores
// the new one, which the report dialog then runs.

#include <cstdint>

class QWidget;

namespace QMV42RPO {
class CReportOptions;
}

namespace QRD41 {

// `options` holds the family's context and the project's report options
// file. ShowConfirmed, ShowCancelled or ShowNoDialog of CReportOptions.
int32_t ShowReportOptions(QMV42RPO::CReportOptions& options, QWidget& parent);

}  // namespace QRD41
