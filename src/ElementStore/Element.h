#pragma once
// The element store: how every building element (wall, roof, window, door,
// external shade, schedule) lives in a project — one row of its kind's index
// table plus one fixed-length record of its kind's data file, record k at
// byte offset k × record length, record 0 the default element.
//
// An element class derives from Element<itself> and provides:
//   static constexpr ElementStore::KindInfo Kind;      names, tables, default name word
//   static constexpr int32_t RecordLength;             bytes of one element on file
//   void ReadSummary(dao::Recordset&);                 summary columns Load reads back
//   void WriteSummary(dao::Recordset&);                summary columns Save writes
// and either a member `record_` (one packed record, with a fixed text `Name`,
// and a function RequireWithinLimits(record, RecordCheck) beside its type
// that refuses a damaged record) or its own ReadRecords / RecordBytes / CopyRecordsFrom / NameText /
// SetNameText. RecordBytes gives the whole record as it goes to file: a
// save records it in the project's save journal with the index row and
// writes it with one write once both are committed (SaveJournal.h).
// Optional hooks: AfterRead() once records are read; AfterLoad() once Load
// has read them (it writes nothing to the project: a load has no
// transaction); PrepareSave() before the index row is written (false stops
// the save as PrepareFailed); AfterRowWritten() once the
// index row is written, inside Save's transaction; AfterSave() on every way
// out of Save; RunCascade() to replace the standard cascade that follows
// Kind.spaceLinks; UpdateDependencies() to change how the OnUpdateDependencies
// event governs the cascade (MarkDependents() then runs it).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Corux232/CoruxUtility.h"
#include "ElementStore/ChangeCascade.h"
#include "ElementStore/RecordCheck.h"
#include "ElementStore/SaveJournal.h"
#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "dao/Errors.h"
#include "dao/Recordset.h"
#include "dao/Transaction.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Event.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace ElementStore {

struct KindInfo {
  std::string_view library;          // "VTMDoorObj10"
  std::string_view className;        // "CDoor"
  std::string_view indexTable;       // "DoorIndex"
  std::string_view defaultNameWord;  // "Door": element 7 is named "Door 7"
  LinkColumn spaceLinks;             // where spaces record their use of the element
  std::span<const LinkColumn> deleteLinks;  // link rows removed with the element
  std::string_view cascadeProcedure;        // procedure text of cascade errors
  bool defaultIsRecordZero = true;  // CreateDefault reads record 0 (else the current element's)
  Mending mending = Mending::InItsForm;  // what a refusal of a record tells the engineer to do
  std::string_view checkWord{};  // what refusals call the element, where not defaultNameWord ("Zone")
};

enum class SaveOutcome { Saved, PrepareFailed, CascadeFailed, Failed };

// Library-defined error of the store: no index is left for a new element.
inline constexpr int32_t NoFreeIndexError = vb::vbObjectError + 1;

template <class Derived>
class Element {
 public:
  bool m_bCloning = false;
  vb::ErrorEvent OnError;
  vb::Event<bool&> OnUpdateDependencies;

  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // A new handle or file name is a new project to this object: its journal
  // is looked at and its data file opened afresh.
  void SetDBHandle(const dao::Database& db) {
    db_ = db;
    ForgetProject();
  }
  dao::Database& GetDBHandle() { return db_; }
  const std::filesystem::path& FileName() const { return fileName_; }
  void SetFileName(const std::filesystem::path& path) {
    fileName_ = path;
    ForgetProject();
  }

  int16_t Index() const {
    return vb::Trap(Source(), "Index [PropertyGet]", int16_t{0}, [&] { return vb::ToInt16(index_); });
  }

  // All characters of the name field, trailing blanks included.
  std::string Name() const { return Self().NameText(); }
  void SetName(std::string_view name) {
    vb::TrapVoid(Source(), "Name [PropertyLet]", [&] { Self().SetNameText(name); });
  }

  [[nodiscard]] bool Load(int16_t nRecNum) {
    return vb::Trap(Source(), "Load()", false, [&] { return LoadElement(nRecNum); });
  }

  int16_t GetFreeIndex() {
    return vb::Trap(Source(), "GetFreeIndex()", int16_t{0}, [&] { return FreeIndex(); });
  }

  [[nodiscard]] bool Delete(std::optional<int32_t> nRecNum = std::nullopt) {
    return vb::Trap(Source(), "Delete()", false, [&] {
      index_ = vb::ToInt16(nRecNum.value_or(index_));  // a number beyond 16 bits changes nothing
      // Commits its own marks first; its result does not stop the delete.
      static_cast<void>(Self().UpdateDependencies());
      DeleteRows(index_);
      Reset(true);
      return true;
    });
  }

  [[nodiscard]] bool CreateDefault() {
    return vb::Trap(Source(), "CreateDefault()", false, [&] {
      const int32_t record = Derived::Kind.defaultIsRecordZero ? 0 : index_;
      ReadElementRecords(DataFile(), record);
      index_ = 0;
      return true;
    });
  }

  // Load and CreateDefault for the form that edits the element: the record
  // is taken as stored, unchecked, for HeldRefusals to list what its limits
  // refuse and the form to mark it; its save refuses it until corrected.
  // Every other reader loads through Load, which refuses such a record.
  [[nodiscard]] bool LoadAsStored(int16_t nRecNum) {
    const ReadingAsStored reading(readAsStored_);
    return Load(nRecNum);
  }
  [[nodiscard]] bool CreateDefaultAsStored() {
    const ReadingAsStored reading(readAsStored_);
    return CreateDefault();
  }
  // What the element as held holds that its limits refuse: empty when every
  // field holds, and a save then stores it.
  Refusals HeldRefusals() const {
    Refusals refusals;
    const RecordCheck check = CheckOfRecord(Name(), index_, fileName_, &refusals);
    check.Run([&] { Self().RequireHeldWithinLimits(check); });
    return refusals;
  }
  // Reads and saves of this object take records as stored, unchecked: an
  // older version's records carried over as they were, which the upgrade
  // names for the engineer to correct.
  void TakeRecordsAsStored() { recordsAsStored_ = true; }

  void Reset(bool bResetAll = true) {
    index_ = 0;
    // A name starting with character 0 makes the next save give the default name.
    if (bResetAll) Self().SetNameText(std::string_view("\0", 1));
  }

  std::unique_ptr<Derived> Clone(std::optional<int16_t> nIndex = std::nullopt) {
    return vb::Trap(Source(), "Clone()", std::unique_ptr<Derived>{}, [&] { return MakeClone(nIndex); });
  }

  // An exact copy that saves onto the same element: its records, name
  // included, as they are.
  std::unique_ptr<Derived> CopyInstance() {
    return vb::Trap(Source(), "CopyInstance()", std::unique_ptr<Derived>{}, [&] {
      std::unique_ptr<Derived> copy = OfTheSameProject();
      copy->CopyRecordsFrom(Self());
      copy->index_ = index_;
      return copy;
    });
  }

 protected:
  // Runs the store's Save; each kind turns the outcome into its own result.
  SaveOutcome SaveElement() {
    const int32_t indexBefore = index_;
    const std::string nameBefore = Name();
    SaveOutcome outcome = SaveOutcome::Failed;
    try {
      outcome = StoreElement();
    } catch (...) {
      Source().Report(vb::CurrentError(), "Save()");
    }
    if (outcome != SaveOutcome::Saved) {
      // A failed save leaves the element as it was: a new one stays new, and
      // keeps its name, so a retry numbers and names it afresh.
      index_ = indexBefore;
      Self().SetNameText(nameBefore);
    }
    return outcome;
  }

  vb::ErrorSource Source() const { return {&OnError, Derived::Kind.library, Derived::Kind.className}; }
  int32_t RawIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

  // Default record handling for kinds that keep one packed record `record_`.
  std::string NameText() const { return Self().record_.Name.Get(); }
  void SetNameText(std::string_view name) { Self().record_.Name.Set(name); }
  // The record is held to its kind's limits, RequireWithinLimits(record,
  // check) beside the record's type, before anything of it is taken.
  void ReadRecords(vb::BinaryFile& file, int64_t position) {
    auto record = Self().record_;
    vb::ReadRecord(file, position, record);
    if (ChecksRecords()) RequireWithinLimits(record, CheckOfRecord(record.Name.Get(), RecordOf(position), file.Path()));
    Self().record_ = record;
  }
  // The same limits over the record as held, for a save and HeldRefusals.
  void RequireHeldWithinLimits(const RecordCheck& check) const { RequireWithinLimits(Self().record_, check); }
  // Whether reads hold records to their limits (not while read as stored).
  bool ChecksRecords() const { return !recordsAsStored_ && !readAsStored_; }
  // The check of record `record` of `file`, holding the element `name` that
  // messages call by the word `kind`; with `listing`, it lists what it refuses.
  static RecordCheck CheckOfRecord(std::string name, int32_t record, const std::filesystem::path& file,
                                   Refusals* listing = nullptr,
                                   std::string_view kind = KindWord()) {
    return RecordCheck(kind, std::move(name), record, file, Derived::Kind.mending, listing);
  }
  static constexpr std::string_view KindWord() {
    return Derived::Kind.checkWord.empty() ? Derived::Kind.defaultNameWord : Derived::Kind.checkWord;
  }
  static int32_t RecordOf(int64_t position) { return static_cast<int32_t>((position - 1) / Derived::RecordLength); }
  std::vector<uint8_t> RecordBytes() const { return vb::Pack(Self().record_); }
  void CopyRecordsFrom(const Derived& other) { Self().record_ = other.record_; }
  void AfterRead() {}
  void AfterLoad() {}
  bool PrepareSave() { return true; }
  void AfterRowWritten() {}
  void AfterSave() {}

  // The standard cascade from the spaces that use this element.
  void RunCascade() { MarkDependentsOfElement(db_, Derived::Kind.spaceLinks, index_); }

  // Raises OnUpdateDependencies (a handler may override the cascade), then
  // marks the dependents. False when an error stopped it.
  [[nodiscard]] bool UpdateDependencies() {
    bool overrideDefault = false;
    OnUpdateDependencies.Raise(overrideDefault);
    if (overrideDefault) return true;
    return MarkDependents();
  }

  // Runs the cascade inside a transaction of its own, which nests in the
  // caller's. False when an error stopped it; its marks are then undone.
  [[nodiscard]] bool MarkDependents() {
    return vb::Trap(Source(), Derived::Kind.cascadeProcedure, false, [&] {
      dao::Transaction transaction(dao::DefaultWorkspace());
      Self().RunCascade();
      transaction.Commit();
      return true;
    });
  }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }

  // Sets a flag for as long as it lives.
  class ReadingAsStored {
   public:
    explicit ReadingAsStored(bool& flag) : flag_(flag) { flag_ = true; }
    ~ReadingAsStored() { flag_ = false; }
    ReadingAsStored(const ReadingAsStored&) = delete;
    ReadingAsStored& operator=(const ReadingAsStored&) = delete;

   private:
    bool& flag_;
  };

  // Before the data file is used, the changes of an earlier save that
  // committed but was stopped before it reached the file are applied: once
  // for this object and project, and again after any save of the process.
  void FinishEarlierSaves() {
    const uint64_t activity = JournalActivity();
    if (savesFinishedAt_ == activity) return;
    if (db_.IsOpen()) FinishSaves(db_);
    savesFinishedAt_ = activity;
  }

  void RequireDataFile() {
    FinishEarlierSaves();
    if (!Corux232::CoruxUtility().FileExists(fileName_))
      vb::Raise(vb::err::FileNotFound, "File not found: " + fileName_.string());
  }

  // The data file, found and opened once and kept open for every load that
  // follows, until some file of the process is written or replaced: a save
  // (through this object or any other) or a project copied into place.
  vb::BinaryFile& DataFile() {
    FinishEarlierSaves();
    if (!dataFile_.IsOpen() || dataFileSeen_ != vb::FilesChanged()) {
      dataFile_.Close();
      RequireDataFile();
      const uint64_t seen = vb::FilesChanged();
      dataFile_.Open(fileName_);
      dataFileLength_ = dataFile_.LOF();
      dataFileSeen_ = seen;
    }
    return dataFile_;
  }

  void ForgetProject() {
    savesFinishedAt_.reset();
    dataFile_.Close();
  }

  // The element's own row of its index table (none when there is no such
  // row): a save reads no other, so that saving stays as quick in a project
  // of thousands of elements as in an empty one.
  dao::Recordset IndexRow(int32_t index) {
    return db_.OpenRecordset("SELECT * FROM " + std::string(Derived::Kind.indexTable) + " WHERE nIndex = ?", {index});
  }

  static int64_t RecordPosition(int32_t record) { return int64_t{record} * Derived::RecordLength + 1; }

  void ReadElementRecords(vb::BinaryFile& file, int32_t record) {
    // A record the file does not hold whole is damage, not an element of zeros.
    if (dataFileLength_ < RecordPosition(record) - 1 + Derived::RecordLength)
      vb::Raise(vb::err::InputPastEndOfFile,
                "Record " + std::to_string(record) + " lies beyond the end of " + fileName_.string());
    Self().ReadRecords(file, RecordPosition(record));
    Self().AfterRead();
  }

  bool LoadElement(int16_t nRecNum) {
    // A load writes nothing to the project, so it needs no transaction; the
    // row is looked up by its key rather than by searching the whole table.
    vb::BinaryFile& file = DataFile();
    dao::Recordset rows = db_.OpenRecordset(
        "SELECT * FROM " + std::string(Derived::Kind.indexTable) + " WHERE nIndex = ?", {nRecNum});
    if (rows.Eof()) return false;  // nothing changed

    // A load that fails part-way leaves the object as it was, never a mix of
    // the element asked for and the one held before, which a save would store.
    const int32_t indexBefore = index_;
    Derived& before = RecordsBeforeLoad();
    before.CopyRecordsFrom(Self());
    try {
      index_ = rows.Fields("nIndex").AsLong();
      Self().SetNameText(rows.Fields("szName").AsString());
      Self().ReadSummary(rows);
      ReadElementRecords(file, index_);
      Self().AfterLoad();
    } catch (...) {
      index_ = indexBefore;
      Self().CopyRecordsFrom(before);
      throw;
    }
    if (m_bCloning) index_ = 0;
    return true;
  }

  int16_t FreeIndex() {
    return vb::ToInt16(LowestFreeIndex(db_, Derived::Kind.indexTable));  // beyond 32767 elements: overflow
  }

  bool NameNeedsDefault() const {
    const std::string name = Name();
    return name.empty() || name[0] == '\0' || name[0] == ' ';
  }

  SaveOutcome StoreElement() {
    // Whatever PrepareSave changed for the file (units) is undone on every way out.
    bool prepared = false;
    struct RestoreOnExit {
      Derived& self;
      const bool& prepared;
      ~RestoreOnExit() {
        if (prepared) self.AfterSave();
      }
    } restore{Self(), prepared};

    RequireDataFile();
    dao::Transaction transaction(dao::DefaultWorkspace());
    const bool stored = index_ != 0;
    if (!stored) {
      const int16_t free = FreeIndex();
      if (free < 1) vb::Raise(NoFreeIndexError, "No free index is left for a new element");
      index_ = free;
    }
    dao::Recordset rows = IndexRow(index_);
    if (stored) {
      // A row that no longer exists fails here.
      if (rows.Eof()) vb::Raise(dao::err::NoCurrentRecord, "No current record.");
      rows.Edit();
    } else {
      rows.AddNew();
    }
    rows.Fields("nIndex").SetValue(index_);
    if (NameNeedsDefault()) Self().SetNameText(std::string(Derived::Kind.defaultNameWord) + vb::Str(index_));
    rows.Fields("szName").SetValue(Name());
    Self().WriteSummary(rows);
    prepared = true;
    if (!Self().PrepareSave()) return SaveOutcome::PrepareFailed;
    // What a read would refuse is not stored, and the stored element stays
    // as it was; checked as prepared, with what the save works out anew.
    if (!recordsAsStored_) Self().RequireHeldWithinLimits(CheckOfRecord(Name(), index_, fileName_));
    rows.Update();
    Self().AfterRowWritten();
    if (!Self().UpdateDependencies()) return SaveOutcome::CascadeFailed;

    // The record reaches its file once the row is committed, never before.
    const std::vector<uint8_t> record = Self().RecordBytes();
    if (record.size() != static_cast<std::size_t>(Derived::RecordLength))
      vb::Raise(vb::err::InvalidProcedureCall, "The record of " + Name() + " is not " +
                                                   std::to_string(Derived::RecordLength) + " bytes long");
    SaveJournal(db_).WriteRecord(fileName_, RecordPosition(index_), record);
    transaction.Commit();
    return SaveOutcome::Saved;
  }

  void DeleteRows(int32_t index) {
    dao::Transaction transaction(dao::DefaultWorkspace());
    db_.Execute("DELETE FROM " + std::string(Derived::Kind.indexTable) + " WHERE nIndex = ?", {index});
    DeleteLinkRows(db_, Derived::Kind.deleteLinks, index);
    transaction.Commit();
  }

  // A new object of this one's project and data file, holding nothing of it yet.
  std::unique_ptr<Derived> OfTheSameProject() const {
    auto copy = std::make_unique<Derived>();
    copy->fileName_ = fileName_;
    copy->db_ = db_;
    return copy;
  }

  // Where a load keeps the records it may have to put back: made by the
  // first load and kept for the next (a calculation reads every space of
  // the project through one object).
  Derived& RecordsBeforeLoad() {
    if (!recordsBeforeLoad_) recordsBeforeLoad_ = std::make_unique<Derived>();
    return *recordsBeforeLoad_;
  }

  std::unique_ptr<Derived> MakeClone(std::optional<int16_t> nIndex) {
    std::unique_ptr<Derived> copy = OfTheSameProject();
    copy->m_bCloning = true;
    if (nIndex) {
      // A copy of an element that cannot be read is no copy: the reading
      // fault is this object's to report, and there is no clone.
      const vb::Connection relay = vb::Relay(copy->OnError, OnError);
      if (!copy->Load(*nIndex)) return nullptr;
    } else {
      copy->CopyRecordsFrom(Self());
    }
    copy->m_bCloning = false;
    copy->SetNameText(Corux232::CoruxUtility().CopyName(Name()));
    return copy;
  }

  int32_t index_ = 0;
  bool recordsAsStored_ = false;  // TakeRecordsAsStored: reads and saves check nothing
  bool readAsStored_ = false;     // set while LoadAsStored or CreateDefaultAsStored reads
  dao::Database db_;
  std::filesystem::path fileName_;
  std::optional<uint64_t> savesFinishedAt_;  // JournalActivity() when the journal was last finished
  vb::BinaryFile dataFile_;
  int64_t dataFileLength_ = 0;
  uint64_t dataFileSeen_ = 0;  // vb::FilesChanged() when dataFile_ was opened
  std::unique_ptr<Derived> recordsBeforeLoad_;
};

}  // namespace ElementStore
