#pragma once
// The zone form: one space of the open project on seven pages (general,
// internal loads, walls, roofs, outdoor air and infiltration, floors,
// partitions). Every user edit goes into the space at once; a save checks
// the pages in a fixed order and stores the space through its library.

// clang-format off
#include "VTMSpaceObj10/CSpace.h"
#include "vb/Event.h"
// clang-format on

#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "QRD41/app/editors/EditorDialog.h"
#include "QRD41/app/zone/ZonePages.h"
#include "QRD41/model/zone/ZoneInput.h"

class QTabWidget;

namespace QRD41 {

class ZoneTab;
class ZoneGeneralTab;
class ZoneWallsTab;
class ZoneRoofsTab;

class frmZone : public EditorDialog {
 public:
  // programFolder: where the space usage database is.
  explicit frmZone(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
  ~frmZone() override;
  // Wide enough for the whole tab strip, so every page's caption shows without scrolling.
  QSize sizeHint() const override;

  // Opens space `index` of the project in `workFolder` (0: a new space from
  // the default record, which counts as changed until it is saved). False
  // after the failure was shown.
  bool LoadZoneData(const std::filesystem::path& workFolder, int16_t index);
  // Checks and stores the space when it holds changes; false after the
  // refusal was shown (the page and field to correct are in front).
  bool SaveZoneData();
  bool SaveData() override { return SaveZoneData(); }
  // Every page's checks, in the check order.
  bool ValidateData();
  // Shows the stored space again when it is one of `changed` (spaces another
  // command rewrote after this editor was committed, such as a rotation),
  // so the editor never holds, or later saves, the values from before.
  void ReloadIfChanged(const std::vector<int16_t>& changed);

  VTMSpaceObj10::CSpace& objZone() { return *space_; }
  bool DataChanged() const { return mbDataChanged; }
  // The page shown on a tab; nullptr for a page not built.
  ZoneTab* Page(ZonePage page) const { return pages_[static_cast<size_t>(page)]; }
  // Adds a page at its place in the tab strip.
  void AddPage(ZonePage page, ZoneTab* tab);
  void ShowPage(ZonePage page);
  ZonePage CurrentPage() const;
  // The help topic of the page in front (F1).
  int32_t HelpContextId() const;

  // The tree node follows the zone: its text the name as it is typed, its
  // element index the space's record number once it is saved.
  std::function<void(const QString&)> onNameChanged;
  std::function<void(int16_t)> onSaved;
  // Opens a library's quick editor (set by the program; tests may replace
  // it): the new element, or nothing when it was cancelled.
  ZoneLibraries::QuickEditor quickEditor;

  QTabWidget* tabSpace;
  ZoneGeneralTab* general;
  ZoneWallsTab* walls;
  ZoneRoofsTab* roofs;

 protected:
  void UnitsShown() override;

 private:
  void Edited(ZonePage page);
  void PageShown(int tab);
  void RefreshStalePages();
  std::optional<NewElement> OpenQuickEditor(LibraryKind kind);

  std::filesystem::path workFolder_;
  std::unique_ptr<VTMSpaceObj10::CSpace> space_;
  vb::Connection errorRelay_;
  ZoneLibraries libraries_;
  std::array<ZoneTab*, kZonePageCount> pages_{};
  // Pages that show values another page's edit may have changed.
  std::array<bool, kZonePageCount> stale_{};
  bool mbDataChanged = false;
};

}  // namespace QRD41
