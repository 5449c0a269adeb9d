#pragma once
// The result containers of a design calculation: they group the record
// objects of the air system, of each zone and of each space into the result
// tree, and write and read their records to and from the results file in one
// fixed order (Walk), each record where the previous one ended.
//
// Containers own their records. Getters hand out the held object itself so
// that the engines and reports fill and read it in place; setters replace it.
// A record held singly has its OnError relayed as the container's own, with
// the record's names unchanged; records in 12 x 24 blocks, slots and lists
// raise theirs to nobody, and their failures show only in the Save/Load result.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultLimits.h"
#include "VTMDesignLoadObj11/results/ResultRecordClasses.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {

// A record a container hands out by pointer that the caller needs there: a
// missing one raises "subscript out of range", saying what was looked for.
template <class R>
R& Held(R* record, std::string_view what = {}) {
  if (!record) {
    if (what.empty()) vb::Raise(vb::err::SubscriptOutOfRange);
    vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no " + std::string(what) + ".");
  }
  return *record;
}

// Moves one record or container at the file's current position.
struct RecordSaver {
  vb::BinaryFile& file;
  template <class T>
  bool operator()(T& item) const { return item.Save(file, file.Position()); }
};
// The first value of `record` that no calculation stores: one that is no
// finite number, or one outside the limits the record's values are held to
// (ResultLimits.h). `start` is the record's first byte in the file, 0.
template <class Record>
std::optional<DamagedValue> FirstDamaged(const Record& record, int64_t start) {
  if (const std::optional<vb::NonFiniteField> field = vb::FirstNonFinite(record))
    return DamagedValue{start + static_cast<int64_t>(field->offset), field->value, {}, {}};
  if constexpr (requires { FirstOutsideLimits(record); }) {
    std::optional<DamagedValue> outside = FirstOutsideLimits(record);
    if (outside) outside->byte += start;
    return outside;
  }
  return std::nullopt;
}

// Reading a record also looks at each of its numbers, and the first that no
// calculation stores is kept in `firstDamaged` when one is given.
struct RecordLoader {
  vb::BinaryFile& file;
  std::optional<DamagedValue>* firstDamaged = nullptr;

  template <class T>
  bool operator()(T& item) const {
    const int64_t position = file.Position();
    if constexpr (requires { typename T::RecordType; }) {
      if (!item.Load(file, position)) return false;
      if (firstDamaged && !*firstDamaged) *firstDamaged = FirstDamaged(item.GetStruct(), position - 1);
      return true;
    } else {
      return item.Load(*this, position);
    }
  }
};

// A fixed number of owned record objects, all created with the array. They
// are made in one block: a run makes and frees a zone's 288 hourly records
// together, some sixty thousand per run, and one allocation each made the
// allocator the run's largest cost. A record set in place of one of the block
// is owned on its own; the one it replaced stays unused until the array goes.
template <class R, std::size_t N>
class RecordArray {
 public:
  RecordArray() : block_(std::make_unique<R[]>(N)) {
    for (std::size_t i = 0; i < N; ++i) items_[i] = &block_[i];
  }
  R& At(std::size_t i) const { return *items_[i]; }
  void Replace(std::size_t i, std::unique_ptr<R> record) {
    if (!record) vb::Raise(vb::err::ObjectVariableNotSet);
    R* const previous = items_[i];
    items_[i] = record.get();
    for (std::unique_ptr<R>& own : replacements_) {
      if (own.get() == previous) {
        own = std::move(record);
        return;
      }
    }
    replacements_.push_back(std::move(record));
  }
  // Every record in order; a failed one does not stop the walk.
  template <class IO>
  bool Walk(IO& io) const { return WalkOwned(io, items_); }

 private:
  std::unique_ptr<R[]> block_;
  std::array<R*, N> items_;
  std::vector<std::unique_ptr<R>> replacements_;
};

// Records by month 1..12 and hour 0..23, walked month-major (all hours of
// month 1, hour 0 first, then month 2, ...) as the results file holds them.
template <class R>
class HourBlock {
 public:
  R& Item(int16_t nMonth, int16_t nHour) const { return items_.At(Index(nMonth, nHour)); }
  void Replace(int16_t nMonth, int16_t nHour, std::unique_ptr<R> record) {
    items_.Replace(Index(nMonth, nHour), std::move(record));
  }
  template <class IO>
  bool Walk(IO& io) const { return items_.Walk(io); }

 private:
  static std::size_t Index(int nMonth, int nHour) {
    if (nMonth < 1 || nMonth > 12 || nHour < 0 || nHour > 23) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>((nMonth - 1) * 24 + nHour);
  }
  RecordArray<R, 288> items_;
};

// Records numbered Lo..Hi (wall and roof exposures of a space).
template <class R, int Lo, int Hi>
class RecordSlots {
 public:
  R& Item(int16_t nIndex) const { return items_.At(Index(nIndex)); }
  void Replace(int16_t nIndex, std::unique_ptr<R> record) { items_.Replace(Index(nIndex), std::move(record)); }
  template <class IO>
  bool Walk(IO& io) const { return items_.Walk(io); }

 private:
  static std::size_t Index(int nIndex) {
    if (nIndex < Lo || nIndex > Hi) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(nIndex - Lo);
  }
  RecordArray<R, static_cast<std::size_t>(Hi - Lo + 1)> items_;
};

// A record held singly, whose OnError its owner raises again as its own.
template <class R>
class RelayedRecord {
 public:
  explicit RelayedRecord(const vb::ErrorEvent& owner) : owner_(owner) { Hook(); }
  R& Get() const { return *record_; }
  void Replace(std::unique_ptr<R> record) {
    if (!record) vb::Raise(vb::err::ObjectVariableNotSet);
    record_ = std::move(record);
    Hook();
  }
  template <class IO>
  bool Walk(IO& io) const { return io(*record_); }

 private:
  void Hook() { relay_ = vb::Relay(record_->OnError, owner_); }
  const vb::ErrorEvent& owner_;
  std::unique_ptr<R> record_ = std::make_unique<R>();
  vb::Connection relay_;
};

// Walks each part in turn; every part is walked even after one has failed.
template <class IO, class... Parts>
bool WalkAll(IO& io, const Parts&... parts) {
  bool ok = true;
  ((ok = parts.Walk(io) && ok), ...);
  return ok;
}

// What every container shares: its OnError, and Save/Load as one walk over
// its members in file order starting at a 1-based file position.
template <class Derived>
class ResultContainer {
 public:
  explicit ResultContainer(std::string_view cls) : class_(cls) {}
  ResultContainer(const ResultContainer&) = delete;
  ResultContainer& operator=(const ResultContainer&) = delete;

  vb::ErrorEvent OnError;

  // True when every record was written (read); a record that fails reports
  // itself and the walk goes on with the next one.
  [[nodiscard]] bool Save(vb::BinaryFile& file, int64_t position) { return Move(file, position, "Save()", RecordSaver{file}); }
  [[nodiscard]] bool Load(vb::BinaryFile& file, int64_t position) { return Load(RecordLoader{file}, position); }
  // The same through `loader`, which also keeps the first value read that no calculation stores.
  [[nodiscard]] bool Load(const RecordLoader& loader, int64_t position) {
    return Move(loader.file, position, "Load()", loader);
  }

 protected:
  vb::ErrorSource Source() const { return {&OnError, LibraryName, class_}; }

  // The object held at an index, or none after OnError when the index is out of range.
  template <class Slots, class... Index>
  auto Held(std::string_view procedure, const Slots& slots, Index... index) const -> decltype(&slots.Item(index...)) {
    using Pointer = decltype(&slots.Item(index...));
    return vb::Trap(Source(), procedure, Pointer{nullptr}, [&] { return &slots.Item(index...); });
  }
  // Holds `value` in place of the object there; no object or an index out of
  // range is reported through OnError and changes nothing.
  template <class Slots, class R, class... Index>
  void Replace(std::string_view procedure, Slots& slots, std::unique_ptr<R> value, Index... index) {
    vb::TrapVoid(Source(), procedure, [&] { slots.Replace(index..., std::move(value)); });
  }

 private:
  template <class IO>
  bool Move(vb::BinaryFile& file, int64_t position, std::string_view procedure, IO io) {
    return vb::Trap(Source(), procedure, false, [&] {
      file.Seek(position);
      return static_cast<Derived&>(*this).Walk(io);
    });
  }
  std::string_view class_;
};

// The design loads of the air system.
class CCDLAir : public ResultContainer<CCDLAir> {
 public:
  CCDLAir() : ResultContainer("CCDLAir") {}

  CCComponentLoads* CoolingLoads(int16_t nMonth, int16_t nHour) {
    return Held("CoolingLoads [PropertyGet]", m_CoolingLoads, nMonth, nHour);
  }
  void SetCoolingLoads(int16_t nMonth, int16_t nHour, std::unique_ptr<CCComponentLoads> value) {
    Replace("CoolingLoads [PropertySet]        ", m_CoolingLoads, std::move(value), nMonth, nHour);
  }
  CCComponentLoads& HeatingLoads() { return m_HeatingLoads.Get(); }
  void SetHeatingLoads(std::unique_ptr<CCComponentLoads> value) {
    Replace("HeatingLoads [PropertySet]", m_HeatingLoads, std::move(value));
  }
  CCLoadDetails& LoadDetails() { return m_LoadDetails.Get(); }
  void SetLoadDetails(std::unique_ptr<CCLoadDetails> value) {
    Replace("LoadDetails [PropertySet]", m_LoadDetails, std::move(value));
  }
  CCSystemLoads* SystemClgLoads(int16_t nMonth, int16_t nHour) {
    return Held("SystemClgLoads [PropertyGet]", m_SystemClgLoads, nMonth, nHour);
  }
  void SetSystemClgLoads(int16_t nMonth, int16_t nHour, std::unique_ptr<CCSystemLoads> value) {
    Replace("SystemClgLoads [PropertySet]", m_SystemClgLoads, std::move(value), nMonth, nHour);
  }
  CCSystemLoads& SystemHtgLoads() { return m_SystemHtgLoads.Get(); }
  void SetSystemHtgLoads(std::unique_ptr<CCSystemLoads> value) {
    Replace("SystemHtgLoads [PropertySet]", m_SystemHtgLoads, std::move(value));
  }

  template <class IO>
  bool Walk(IO& io) const {
    return WalkAll(io, m_CoolingLoads, m_HeatingLoads, m_LoadDetails, m_SystemClgLoads, m_SystemHtgLoads);
  }

 private:
  HourBlock<CCComponentLoads> m_CoolingLoads;
  HourBlock<CCSystemLoads> m_SystemClgLoads;
  RelayedRecord<CCComponentLoads> m_HeatingLoads{OnError};
  RelayedRecord<CCLoadDetails> m_LoadDetails{OnError};
  RelayedRecord<CCSystemLoads> m_SystemHtgLoads{OnError};
};

// The hourly loads of the air system.
class CCHLAir : public ResultContainer<CCHLAir> {
 public:
  CCHLAir() : ResultContainer("CCHLAir") {}

  CCHourlyAir* HourlyAir(int16_t nMonth, int16_t nHour) {
    return Held("HourlyAir [PropertyGet]", m_HourlyAir, nMonth, nHour);
  }
  void SetHourlyAir(int16_t nMonth, int16_t nHour, std::unique_ptr<CCHourlyAir> value) {
    Replace("HourlyAir [PropertySet]", m_HourlyAir, std::move(value), nMonth, nHour);
  }
  // Bounds of the hourly array: dimension 1 the months 1..12, dimension 2 the
  // hours 0..23; any other dimension gives 0.
  static int16_t LowerBound(int16_t nDimension) { return nDimension == 1 ? 1 : 0; }
  static int16_t UpperBound(int16_t nDimension) { return nDimension == 1 ? 12 : nDimension == 2 ? 23 : 0; }

  template <class IO>
  bool Walk(IO& io) const { return m_HourlyAir.Walk(io); }

 private:
  HourBlock<CCHourlyAir> m_HourlyAir;
};

// The psychrometric states of the air system.
class CCSPAir : public ResultContainer<CCSPAir> {
 public:
  CCSPAir() : ResultContainer("CCSPAir") {}

  CCSysPsychro* SPAirClg(int16_t nMonth, int16_t nHour) {
    return Held("SPAirClg [PropertyGet]", m_SPAirClg, nMonth, nHour);
  }
  void SetSPAirClg(int16_t nMonth, int16_t nHour, std::unique_ptr<CCSysPsychro> value) {
    Replace("SPAirClg [PropertySet]", m_SPAirClg, std::move(value), nMonth, nHour);
  }
  CCSysPsychro& SPAirHtg() { return m_SPAirHtg.Get(); }

  template <class IO>
  bool Walk(IO& io) const { return WalkAll(io, m_SPAirClg, m_SPAirHtg); }

 private:
  HourBlock<CCSysPsychro> m_SPAirClg;
  RelayedRecord<CCSysPsychro> m_SPAirHtg{OnError};
};

// The terminal sizing of one zone.
class CCTSZone : public ResultContainer<CCTSZone> {
 public:
  CCTSZone() : ResultContainer("CCTSZone") {}

  CCTerminalSizing& TerminalSizing() { return m_TerminalSizing.Get(); }
  void SetTerminalSizing(std::unique_ptr<CCTerminalSizing> value) {
    Replace("TerminalSizing [PropertySet]", m_TerminalSizing, std::move(value));
  }

  template <class IO>
  bool Walk(IO& io) const { return m_TerminalSizing.Walk(io); }

 private:
  RelayedRecord<CCTerminalSizing> m_TerminalSizing{OnError};
};

// The hourly records of one zone: the cooling design days and the heating design.
class CCHLZone : public ResultContainer<CCHLZone> {
 public:
  CCHLZone() : ResultContainer("CCHLZone") {}

  CCHourlyZone* HLZoneClg(int16_t nMonth, int16_t nHour) {
    return Held("HLZoneClg [PropertyGet]    ", m_HLZoneClg, nMonth, nHour);
  }
  void SetHLZoneClg(int16_t nMonth, int16_t nHour, std::unique_ptr<CCHourlyZone> value) {
    Replace("HLZoneClg [PropertySet]", m_HLZoneClg, std::move(value), nMonth, nHour);
  }
  CCHourlyZone& HLZoneHtg() { return m_HLZoneHtg.Get(); }
  void SetHLZoneHtg(std::unique_ptr<CCHourlyZone> value) {
    Replace("HLZoneHtg [PropertySet]", m_HLZoneHtg, std::move(value));
  }

  // What the zone's terminal gave it in the same hours.
  CCZoneTerminalHour* TerminalClg(int16_t nMonth, int16_t nHour) {
    return Held("TerminalClg [PropertyGet]", m_TerminalClg, nMonth, nHour);
  }
  CCZoneTerminalHour& TerminalHtg() { return m_TerminalHtg.Get(); }
  // What condensed in the zone in the same hours.
  CCZoneWaterHour* WaterClg(int16_t nMonth, int16_t nHour) {
    return Held("WaterClg [PropertyGet]", m_WaterClg, nMonth, nHour);
  }
  CCZoneWaterHour& WaterHtg() { return m_WaterHtg.Get(); }

  template <class IO>
  bool Walk(IO& io) const { return WalkAll(io, m_HLZoneClg, m_HLZoneHtg); }
  // The terminal records, which the results file keeps apart after the design sections.
  template <class IO>
  bool WalkTerminals(IO& io) const { return WalkAll(io, m_TerminalClg, m_TerminalHtg); }
  // The water records, which the results file keeps after the terminal records.
  template <class IO>
  bool WalkWater(IO& io) const { return WalkAll(io, m_WaterClg, m_WaterHtg); }

 private:
  HourBlock<CCHourlyZone> m_HLZoneClg;
  RelayedRecord<CCHourlyZone> m_HLZoneHtg{OnError};
  HourBlock<CCZoneTerminalHour> m_TerminalClg;
  RelayedRecord<CCZoneTerminalHour> m_TerminalHtg{OnError};
  HourBlock<CCZoneWaterHour> m_WaterClg;
  RelayedRecord<CCZoneWaterHour> m_WaterHtg{OnError};
};

// The design loads of one space: summary, areas, component loads at its
// summary hour and at the heating design, 8 wall and 4 roof exposures.
class CCDLSpace : public ResultContainer<CCDLSpace> {
 public:
  CCDLSpace() : ResultContainer("CCDLSpace") {}

  CCSpace& Space() { return m_Space.Get(); }
  void SetSpace(std::unique_ptr<CCSpace> value) { Replace("Space [PropertySet]", m_Space, std::move(value)); }
  CCLoadDetails& LoadDetails() { return m_LoadDetails.Get(); }
  void SetLoadDetails(std::unique_ptr<CCLoadDetails> value) {
    Replace("LoadDetails [PropertySet]", m_LoadDetails, std::move(value));
  }
  CCComponentLoads& CoolingLoads() { return m_CoolingLoads.Get(); }
  void SetCoolingLoads(std::unique_ptr<CCComponentLoads> value) {
    Replace("CoolingLoads [PropertySet]", m_CoolingLoads, std::move(value));
  }
  CCComponentLoads& HeatingLoads() { return m_HeatingLoads.Get(); }
  void SetHeatingLoads(std::unique_ptr<CCComponentLoads> value) {
    Replace("HetingLoads [PropertySet]", m_HeatingLoads, std::move(value));
  }
  CCWallLoads* WallLoads(int16_t nIndex) { return Held("WallLoads [PropertyGet]", m_WallLoads, nIndex); }
  void SetWallLoads(int16_t nIndex, std::unique_ptr<CCWallLoads> value) {
    Replace("WallLoads [PropertySet]", m_WallLoads, std::move(value), nIndex);
  }
  CCRoofLoads* RoofLoads(int16_t nIndex) { return Held("RoofLoads [PropertyGet]", m_RoofLoads, nIndex); }
  void SetRoofLoads(int16_t nIndex, std::unique_ptr<CCRoofLoads> value) {
    Replace("RoofLoads [PropertySet]", m_RoofLoads, std::move(value), nIndex);
  }

  template <class IO>
  bool Walk(IO& io) const {
    return WalkAll(io, m_Space, m_LoadDetails, m_CoolingLoads, m_HeatingLoads, m_WallLoads, m_RoofLoads);
  }

 private:
  RecordSlots<CCWallLoads, 1, 8> m_WallLoads;
  RecordSlots<CCRoofLoads, 1, 4> m_RoofLoads;
  RelayedRecord<CCSpace> m_Space{OnError};
  RelayedRecord<CCLoadDetails> m_LoadDetails{OnError};
  RelayedRecord<CCComponentLoads> m_CoolingLoads{OnError};
  RelayedRecord<CCComponentLoads> m_HeatingLoads{OnError};
};

// The design loads of one zone with one CCDLSpace per space, in the zone's
// space order; whoever builds the tree adds the spaces.
class CCDLZone : public ResultContainer<CCDLZone> {
 public:
  CCDLZone() : ResultContainer("CCDLZone") {}

  // Not trapped: a month or hour out of range fails the call with error 9.
  CCComponentLoads& CoolingLoads(int16_t nMonth, int16_t nHour) { return m_CoolingLoads.Item(nMonth, nHour); }
  void SetCoolingLoads(int16_t nMonth, int16_t nHour, std::unique_ptr<CCComponentLoads> value) {
    Replace("CoolingLoads [PropertySet]", m_CoolingLoads, std::move(value), nMonth, nHour);
  }
  CCComponentLoads& HeatingLoads() { return m_HeatingLoads.Get(); }
  void SetHeatingLoads(std::unique_ptr<CCComponentLoads> value) {
    Replace("HeatingLoads [PropertySet]", m_HeatingLoads, std::move(value));
  }
  CCLoadDetails& LoadDetails() { return m_LoadDetails.Get(); }
  void SetLoadDetails(std::unique_ptr<CCLoadDetails> value) {
    Replace("LoadDetails [PropertySet]", m_LoadDetails, std::move(value));
  }
  ObjectList<CCDLSpace>& DLSpaces() { return m_DLSpaces; }
  const ObjectList<CCDLSpace>& DLSpaces() const { return m_DLSpaces; }
  CCDLSpace* DLSpace(int16_t nIndex) { return Held("DLSpaces [PropertyGet]", m_DLSpaces, nIndex); }

  template <class IO>
  bool Walk(IO& io) const { return WalkAll(io, m_CoolingLoads, m_HeatingLoads, m_LoadDetails, m_DLSpaces); }

 private:
  HourBlock<CCComponentLoads> m_CoolingLoads;
  RelayedRecord<CCComponentLoads> m_HeatingLoads{OnError};
  RelayedRecord<CCLoadDetails> m_LoadDetails{OnError};
  ObjectList<CCDLSpace> m_DLSpaces;
};

}  // namespace VTMDesignLoadObj11
