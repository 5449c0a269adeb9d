/*
 * Runs the performance calculation on the window's record and copies summary values between that
 * record and a database row.
 */
#include "VTMWindowObj10/CWindow.h"

#include "VTMWindowObj10/WindowPerformance.h"

namespace VTMWindowObj10 {

void CWindow::CalculatePerformance() {
  // The namespace is needed because the member's name hides the free function.
  vb::TrapVoid(Source(), "CalculatePerformance()", [&] { VTMWindowObj10::CalculatePerformance(record_); });
}

void CWindow::ReadSummary(dao::Recordset& row) {
  record_.OverallUValue = row.Fields("fOverallUValue").AsSingle();
  record_.OverallShadeCo = row.Fields("fOverallShadeCo").AsSingle();
}

// Height and width go out only; ReadSummary does not take them back.
void CWindow::WriteSummary(dao::Recordset& row) const {
  row.Fields("fOverallUValue").SetValue(record_.OverallUValue);
  row.Fields("fOverallShadeCo").SetValue(record_.OverallShadeCo);
  row.Fields("fHeight").SetValue(record_.Height);
  row.Fields("fWidth").SetValue(record_.Width);
}

}  // namespace VTMWindowObj10
