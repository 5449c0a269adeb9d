#pragma once
// The header of an air system (126 bytes, first in the air system file):
// name, equipment class and system type, zone count, status and coil flags,
// the hourly output channel list and the daily operating hours.

#include "VTMSystemObj10/RecordClass.h"
#include "vb/FixedString.h"

namespace VTMSystemObj10 {

struct AirSystemRecord {
  vb::FixedString<32> Name;
  int16_t EquipClass = 0;  // Equipment_Types
  int16_t SystemType = 0;  // System_Types
  int16_t NumZones = 0;
  vb::Boolean Sized;
  vb::Boolean CoilDataValid;
  vb::Boolean Simulated;
  vb::Boolean CWCoilsExists;
  vb::Boolean HWCoilsExists;
  vb::Boolean STMCoilsExists;
  int16_t NumOutputs = 0;                    // channels listed in OutputFlags
  vb::Array<int16_t, 1, 35> OutputFlags;     // hourly output channel codes
  int16_t SystemStartup = 0;                 // hour 0 to 23
  int16_t DurationOfOperation = 0;           // hours from SystemStartup, past midnight

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(EquipClass); io(SystemType); io(NumZones); io(Sized); io(CoilDataValid); io(Simulated);
    io(CWCoilsExists); io(HWCoilsExists); io(STMCoilsExists); io(NumOutputs); io(OutputFlags);
    io(SystemStartup); io(DurationOfOperation);
  }
};

class CCAirSystem : public RecordClass<CCAirSystem, AirSystemRecord> {
 public:
  static constexpr std::string_view ClassName = "CCAirSystem";

  VTM_TEXT_PROPERTY(Name)
  VTM_ENUM_PROPERTY(Equipment_Types, EquipClass)
  VTM_ENUM_PROPERTY(System_Types, SystemType)
  VTM_PROPERTY(int16_t, SystemStartup)
  VTM_PROPERTY(int16_t, DurationOfOperation)

  // Makes the owner (found through OnGetParent) hold nValue zones and keeps
  // the count it answers. Without an owner nothing changes.
  void SetNumZones(int16_t nValue);
  int16_t NumZones() const { return record_.NumZones; }

  VTM_PROPERTY(bool, Sized)
  VTM_PROPERTY(bool, CoilDataValid)
  VTM_PROPERTY(bool, Simulated)
  VTM_PROPERTY(bool, CWCoilsExists)
  VTM_PROPERTY(bool, HWCoilsExists)
  VTM_PROPERTY(bool, STMCoilsExists)

  int16_t NumOutputs() const { return record_.NumOutputs; }
  int16_t OutputFlags(int16_t nIndex) const {
    return GetElement<int16_t>("OutputFlags [PropertyGet]", record_.OutputFlags, nIndex);
  }

  // Builds the hourly output channel list from the inputs of the owning air
  // system; answers the number of channels (0 on a failure).
  int16_t SetFlags();

  // ---- For the air system that owns this header ----

  void SetNumOutputs(int16_t nValue) { record_.NumOutputs = nValue; }
  void SetOutputFlags(int16_t nIndex, int16_t code) {
    LetElement("OutputFlags [PropertyLet]", record_.OutputFlags, nIndex, code);
  }

  // Writes the header at nPos. An ordinary save (bClearOutputs) first drops
  // the output channel list, codes and count together, since the inputs it
  // was built from may have changed; a save after a calculation keeps it.
  [[nodiscard]] bool Save(vb::BinaryFile& file, int64_t nPos, bool bClearOutputs);

  // Raises this object's OnError with the arguments unchanged.
  void RaiseError(const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                  std::string_view method) const {
    OnError.Raise(error, library, cls, method);
  }

 private:
  AirSystemParent* RequireParent();
  int16_t BuildOutputFlags();
};

}  // namespace VTMSystemObj10
