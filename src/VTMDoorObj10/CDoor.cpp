/*
 * Copies a door's summary columns between its record and a database row, and narrows the area mode
 * to the record's 16 bits.
 */
#include "VTMDoorObj10/CDoor.h"

namespace VTMDoorObj10 {

void CDoor::SetAreaSpec(int32_t value) {
  // The narrowing runs inside the trap, so a value like 40000 is reported under this property's
  // name.
  vb::TrapVoid(Source(), "AreaSpec [PropertyLet]", [&] { record_.AreaSpec = vb::ToInt16(value); });
}

void CDoor::ReadSummary(dao::Recordset& row) {
  record_.SolidUValue = row.Fields("fSolidUValue").AsSingle();
  record_.GlassUValue = row.Fields("fGlassUValue").AsSingle();
}

void CDoor::WriteSummary(dao::Recordset& row) const {
  row.Fields("fSolidUValue").SetValue(record_.SolidUValue);
  row.Fields("fGlassUValue").SetValue(record_.GlassUValue);
  row.Fields("fArea").SetValue(record_.GrossArea);
}

}  // namespace VTMDoorObj10
