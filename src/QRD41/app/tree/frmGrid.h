#pragma once
// The summary grid: what the main window shows for a folder of the project
// tree. It lists the folder's items from the project's index tables with a
// few values each, in the unit system shown; the library folder shows its
// five kinds one above the other. Nothing in it can be edited.

#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "KVL21/ProjectDataServer.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/tree/SummaryGrid.h"
#include "dao/Database.h"

class QTableWidget;

namespace QRD41 {

class MDIZelkor;

class frmGrid : public QWidget, public EditorForm {
  Q_OBJECT
 public:
  frmGrid(MDIZelkor& window, KVL21::ProjectDataServer& pds, QWidget* parent = nullptr);
  ~frmGrid() override;

  // Fills the grids for the folder selected in the tree.
  void LoadGrid();
  // The headings that carry units, for the unit system now chosen.
  void ChangeUnits();

  // EditorForm: nothing to commit; a unit change refills.
  bool SaveData() override { return true; }
  void UnitsChanged() override;

  std::array<QTableWidget*, 5> msf{};

 private:
  void AddControls(int grids);
  void LoadItems(grid::ItemKind kind, QTableWidget& table);
  std::vector<std::string> ItemNames(std::string_view folderKey) const;

  MDIZelkor& window_;
  dao::Database m_dbIndex;
  std::filesystem::path workFolder_;
  grid::UnitHeadings headings_;
  int m_nGridCount = 0;
  int m_nGridRows = grid::kRowsOneTable;
};

}  // namespace QRD41
