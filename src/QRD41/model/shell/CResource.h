#pragma once
// The user-interface text service: every message, caption, tooltip and
// drop-down list the program shows comes from the read-only text database
// "Resource.mdb" in the program folder. Messages are looked up by id
// (GetString), control texts by form, control, index and property (the form
// translation in the application layer walks a form and asks these lookups).
//
// The database stays open for the program's life and is opened again only
// when the language changes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "QRD41/model/shell/Messages.h"
#include "units/UnitConverter.h"
#include "dao/Database.h"
#include "dao/Recordset.h"

namespace QRD41 {

// Marks of the lookups: a message id without a row, a control text that is
// missing or empty, a control row that is switched off.
inline constexpr std::string_view kMissingMessage = "?????";
inline constexpr std::string_view kMissingControlText = "??????";
inline constexpr std::string_view kDisabledMark = "XXDised";

// One entry of a combo box's stored drop-down list.
struct DropDownEntry {
  std::string text;
  int32_t itemData = 0;
};

class CResource {
 public:
  // `programFolder` holds "Resource.mdb"; message boxes go to `messages`,
  // the unit system is asked of `units`. Both outlive the service.
  CResource(std::filesystem::path programFolder, MessageService& messages, const units::UnitConverter& units);
  ~CResource();
  CResource(const CResource&) = delete;
  CResource& operator=(const CResource&) = delete;

  // The message text of `id`; "?????" after a message naming the id when the
  // database has no such row; empty when the database cannot be opened.
  std::string GetString(int32_t id);

  // Control text of (form, control, index, property): the metric variant is
  // preferred while the unit system is metric (`metric` tells the caller
  // which system was asked); "XXDised" for a row switched off; empty when
  // there is no row. Never reports.
  std::string GetControlText(const std::string& form, const std::string& control, const std::string& property,
                             const std::string& index, bool& metric);
  // As GetControlText, and the row's unit code into `unit` (unchanged when
  // no row or a row switched off is found).
  std::string GetControlValue(const std::string& form, const std::string& control, const std::string& property,
                              const std::string& index, bool& metric, int32_t& unit);

  // The entries of a combo box's stored list from index `first` to `last`
  // (values converted to the display units). False with a message box titled
  // "clsResource.LoadComboBox()" when the lookup fails; entries read so far
  // are kept in `entries`.
  bool LoadComboBoxEntries(const std::string& form, const std::string& combo, int32_t first, int32_t last,
                           std::vector<DropDownEntry>& entries);

  // Opens the database and tables for the current language when needed;
  // answers the row count of Translations, 0 on failure (after a message box
  // titled "clsResource.OpenResources()").
  int32_t OpenResources();

  const std::string& CurrentForm() const { return currentForm_; }
  void SetCurrentForm(const std::string& form);  // an empty name is ignored
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& language);  // an empty name is ignored
  // Language names other than English, from index 1; empty while fewer than
  // two languages exist.
  const std::vector<std::string>& LangArray() const { return langArray_; }
  const std::string& FontName() const { return fontName_; }
  double FontSize() const { return fontSize_; }
  const MessageService& Messages() const { return messages_; }
  const units::UnitConverter& Units() const { return units_; }

  // The six limit texts handed to unit-aware fields, remembered between
  // forms (texts 0 to 4; text 5 is never remembered).
  using UnitTexts = std::array<std::string, 6>;
  const UnitTexts& RememberedUnitTexts() const { return rememberedUnitTexts_; }
  void RememberUnitTexts(const UnitTexts& texts);

  // False when no database is held.
  bool IsOpen() const { return database_.IsOpen(); }

 private:
  void OpenTables();
  bool SeekControl(const std::string& form, const std::string& control, const std::string& property,
                   const std::string& index, bool& metric);

  std::filesystem::path programFolder_;
  MessageService& messages_;
  const units::UnitConverter& units_;
  dao::Recordset translations_;
  dao::Database database_;
  std::string currentForm_;
  std::string language_;
  std::string fieldName_;
  std::string fontName_;
  double fontSize_ = 0;
  std::string openedLanguage_;
  std::vector<std::string> langArray_;
  UnitTexts rememberedUnitTexts_;
  // Message texts found, by id, for the tables open: a report asks for the
  // same captions thousands of times.
  std::unordered_map<int32_t, std::string> messageTexts_;
};

}  // namespace QRD41
