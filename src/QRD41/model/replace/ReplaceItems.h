#pragma once
// The zone global replace: one input of many spaces given a new value in one
// go. The items are grouped on seven tabs (general, internal loads, walls,
// roofs, outdoor air and infiltration, floors, partitions); each item knows
// how its value is entered (a number in the units the space stores, or an
// entry of a list), how a space is tested for the old value and how the new
// one is written. The run changes the chosen spaces in one transaction: all
// of them, or none when one of them cannot be read or saved.
//
//   ReplaceSources sources{indexDb, spaceUsageFile, &units, cfmPerPersonUnit};
//   std::vector<ReplaceItem> items = ItemsOf(ReplaceTab::Internal, sources);
//   ReplaceValues values{.onlyOld = true, .oldNumber = 1.5, .newNumber = 1.2};
//   if (int32_t refusal = CheckValues(items[2], values)) ...   // text id
//   ReplaceResult result = RunReplace(files, spaces, items[2], values);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "VTMSpaceObj10/CSpace.h"
#include "dao/Database.h"
#include "units/UnitConverter.h"

namespace QRD41::replace {

// The tabs, in the order of the dialog's tab strip.
enum class ReplaceTab : int { General = 0, Internal, Walls, Roofs, Outdoor, Floors, Partitions };
inline constexpr int kReplaceTabCount = 7;
// Text id of a tab's caption.
constexpr int32_t TabCaption(ReplaceTab tab) { return 3617 + static_cast<int32_t>(tab); }

// What the user chose: replace only where a space holds the old value, or
// in every space the item applies to; the old and new value of a number
// item in the units the space stores, of a list item as the entry's text.
struct ReplaceValues {
  bool onlyOld = true;
  double oldNumber = 0;
  double newNumber = 0;
  std::string oldEntry;
  std::string newEntry;
};

struct ReplaceItem {
  std::string caption;  // shown in the item list
  bool isList = false;
  // Number items: the limits and display pattern of the entries, and their
  // unit code (0: none, `unitLabel` names the unit). The old value is held
  // to the space store's limits, so that any value a space holds can be
  // picked; the new one to those or to narrower ones of the item's own.
  double min = 0;
  double max = 0;
  double oldMin = 0;
  double oldMax = 0;
  std::string format;
  std::string unitLabel;
  int32_t unitCode = 0;
  // List items: the entries offered, and what the run stores for each.
  std::vector<std::string> entries;
  std::vector<int32_t> codes;
  // Gives the space the new value when it qualifies; true when it changed.
  std::function<bool(VTMSpaceObj10::CSpace&, const ReplaceValues&)> apply;

  // The position of an entry in the list, compared without the blanks
  // around it; -1 when the list has no such entry.
  int EntryOf(const std::string& text) const;
};

// Where the items come from: the project's index database (the library
// names), the program's space usage database, the unit system shown and the
// custom unit of airflow per person.
struct ReplaceSources {
  dao::Database index;
  std::filesystem::path spaceUsageDatabase;
  const units::UnitConverter* units = nullptr;
  int32_t cfmPerPersonUnit = 0;
};

// The items of a tab, in the order of the dialog's item list.
std::vector<ReplaceItem> ItemsOf(ReplaceTab tab, const ReplaceSources& sources);

// The first refusal of the values before a run, as the text id of its
// message; 0 when the run may go on. Equal old and new values (3678, 3680),
// a list entry not chosen (3679, 3681) or not in the list (kMsgNotInList),
// a number outside the item's limits (3398), the old one outside its own.
inline constexpr int32_t kMsgNotInList = 6730;
int32_t CheckValues(const ReplaceItem& item, const ReplaceValues& values);

// The project files a run works on.
struct ReplaceFiles {
  std::filesystem::path indexDatabase;  // "INX.MDB"
  std::filesystem::path spaceFile;      // "SPC.DAT"
};

struct ReplaceResult {
  bool done = false;             // every space was read and every change saved
  int16_t replaced = 0;          // spaces that changed and were saved
  std::vector<int16_t> changed;  // their record indices
  std::string failedSpace;       // the space that stopped the run, by name or record
  std::string refusal;           // why: the store refused the space, or the new value breaks a rule between its fields
};

// Applies the item to each of `spaces` (record indices) and saves the ones
// it changed, all in one transaction: a space that cannot be read or saved,
// or that the new value would leave breaking a rule between its fields (a
// partition's minimum temperature above its maximum), rolls every change
// back and is named in the result.
ReplaceResult RunReplace(const ReplaceFiles& files, const std::vector<int16_t>& spaces, const ReplaceItem& item,
                         const ReplaceValues& values);

}  // namespace QRD41::replace
