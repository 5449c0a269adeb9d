/*
 * Keeps year-long series in a list behind a shared pointer and moves them to and from a file as
 * one unbroken run. Item, Remove and Save look series up through At, whose error their trap turns
 * into a null, nothing or false.
 */
#include "VTMSystemObj10/SimulationRecords.h"

namespace VTMSystemObj10 {

CCSysHourlyResults& CCSysHourlySimData::At(int32_t position) const {
  if (position < 1 || position > Count())
    vb::Raise(vb::err::InvalidProcedureCall, "The hourly results hold no series " + std::to_string(position) + ".");
  return *(*members_)[static_cast<std::size_t>(position - 1)];
}

CCSysHourlyResults* CCSysHourlySimData::Add() {
  return vb::Trap(Source(), "Add()", static_cast<CCSysHourlyResults*>(nullptr), [&] {
    members_->push_back(std::make_unique<CCSysHourlyResults>());
    // The pointer survives later additions, since each series has its own allocation; Remove,
    // Clear or Load ends it.
    return members_->back().get();
  });
}

CCSysHourlyResults* CCSysHourlySimData::Item(int32_t vntIndexKey) {
  return vb::Trap(Source(), "Item [PropertyGet]", static_cast<CCSysHourlyResults*>(nullptr),
                  [&] { return &At(vntIndexKey); });
}

int32_t CCSysHourlySimData::Count() const { return static_cast<int32_t>(members_->size()); }

void CCSysHourlySimData::Remove(int32_t vntIndexKey) {
  vb::TrapVoid(Source(), "Remove()", [&] {
    // Called for its range check alone: position 0 would otherwise erase before the first member.
    At(vntIndexKey);
    members_->erase(members_->begin() + (vntIndexKey - 1));
  });
}

void CCSysHourlySimData::ResetData() {
  vb::TrapVoid(Source(), "ResetData()", [&] {
    for (const auto& member : *members_) member->ResetData();
  });
}

bool CCSysHourlySimData::Load(vb::BinaryFile& file, int64_t nPos, int16_t count) {
  return vb::Trap(Source(), "Load()", false, [&] {
    // Empties the list for every object sharing it through CopyConstruct.
    members_->clear();
    bool loaded = false;
    for (int16_t k = 1; k <= count; ++k) {
      members_->push_back(std::make_unique<CCSysHourlyResults>());
      loaded = members_->back()->Load(file, k == 1 ? nPos : file.Position());
      if (!loaded) break;
    }
    return loaded;
  });
}

bool CCSysHourlySimData::Save(vb::BinaryFile& file, int64_t nPos, int16_t count) {
  return vb::Trap(Source(), "Save()", false, [&] {
    bool saved = false;
    for (int16_t k = 1; k <= count; ++k) {
      // With 2 series and count 3, both are written before At(3) raises and the result is false.
      saved = At(k).Save(file, k == 1 ? nPos : file.Position());
      if (!saved) break;
    }
    return saved;
  });
}

void CCSysHourlySimData::CopyConstruct(const CCSysHourlySimData& other) {
  vb::TrapVoid(Source(), "CopyConstruct()", [&] { members_ = other.members_; });
}

}  // namespace VTMSystemObj10
