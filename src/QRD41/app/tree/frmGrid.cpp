/*
 * Shows the items of the folder selected in the project tree, in up to five stacked tables. The
 * constructor creates the tables hidden, opens the index database, then runs ChangeUnits before
 * LoadGrid, because the columns are built from headings_. LoadGrid takes the kinds that belong to
 * the selected node, has AddControls show and size a table for each, and has LoadItems fill them.
 * LoadItems joins the database, the work folder and the names read from the tree. A unit change
 * rebuilds the headings and refills the tables.
 */
#include "QRD41/app/tree/frmGrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/RefusedMark.h"
#include "dao/DBEngine.h"

namespace QRD41 {

namespace {

constexpr const char* kForm = "frmGrid";
// An inch has 1440 twips, so 15 to a pixel means 96 pixels an inch: 5850 twips become 390 pixels
// and a 300 twip row becomes 20.
constexpr int kTwipsPerPixel = 15;
constexpr int kOneTableHeightTwips = 5850;
constexpr int kStackedHeightTwips = 1650;  // the heading and four rows
constexpr int kRowTwips = 300;
constexpr int kHeadingPadding = 16;  // pixels around a heading's text

int Pixels(int twips) { return twips / kTwipsPerPixel; }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The look of every table: button-face cells, black grid lines, a grey
// heading row, whole rows selected, columns the user can widen.
void Style(QTableWidget& table) {
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(Pixels(kRowTwips));
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table.horizontalHeader()->setHighlightSections(false);
  table.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  table.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  table.setStyleSheet(
      "QTableWidget { background-color: palette(button); gridline-color: black; }"
      "QHeaderView::section { background-color: rgb(182, 176, 171); border: 1px solid black; padding: 2px; }");
}

}  // namespace

frmGrid::frmGrid(MDIZelkor& window, KVL21::ProjectDataServer& pds, QWidget* parent)
    : QWidget(parent), window_(window) {
  setObjectName(kForm);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  // The tables are made once and refilled later; a table's place in msf is the place of its kind
  // in the list LoadGrid works through.
  for (size_t i = 0; i < msf.size(); ++i) {
    msf[i] = new QTableWidget(this);
    msf[i]->setObjectName(QString("msf(%1)").arg(i));
    Style(*msf[i]);
    msf[i]->hide();
    layout->addWidget(msf[i]);
  }
  // The stretch takes the height left over, so the tables shown stay together at the top.
  layout->addStretch();
  Trapped(kForm, "Form_Load", [&] { DisplayUnits(*this); });
  Trapped(kForm, "ListViewOpenCon", [&] {
    workFolder_ = pds.CurrentProject().WorkFolder();
    gstrIndexDBPath = IndexDatabasePath(workFolder_.string(), pds.FilePrefix()).string();
    m_dbIndex = dao::DBEngine::Instance().OpenDatabase(gstrIndexDBPath);
  });
  ChangeUnits();
  LoadGrid();
}

// The database is closed only if the constructor got as far as opening it.
frmGrid::~frmGrid() {
  if (m_dbIndex.IsOpen()) m_dbIndex.Close();
}

void frmGrid::UnitsChanged() {
  ChangeUnits();
  LoadGrid();
}

void frmGrid::ChangeUnits() {
  Trapped(kForm, "ChangeUnits", [&] { headings_ = grid::HeadingsFor(gstrUnits == "METRIC"); });
}

void frmGrid::LoadGrid() {
  Trapped(kForm, "LoadGrid", [&] {
    QTreeWidgetItem* selected = window_.SelectedNode();
    const std::vector<grid::ItemKind> kinds = grid::KindsOf(treenode::KeyText(selected));
    // A node without kinds leaves the tables as they are.
    if (kinds.empty()) return;
    AddControls(static_cast<int>(kinds.size()));
    // The index into msf is not checked, so KindsOf may answer at most as many kinds as msf has
    // tables.
    for (size_t i = 0; i < kinds.size(); ++i) LoadItems(kinds[i], *msf[i]);
  });
}

void frmGrid::AddControls(int grids) {
  Trapped(kForm, "AddControls", [&] {
    m_nGridCount = grids;
    const int height = grids == 1 ? kOneTableHeightTwips : kStackedHeightTwips;
    // Both row counts include the heading row, which LoadItems takes off again.
    m_nGridRows = grids == 1 ? grid::kRowsOneTable : grid::kRowsStacked;
    for (int i = 0; i < grids; ++i) {
      msf[static_cast<size_t>(i)]->setFixedHeight(Pixels(height));
      msf[static_cast<size_t>(i)]->show();
    }
  });
}

// Answers the texts of the folder's direct children in tree order, or an empty list when the tree
// has no node with that key.
std::vector<std::string> frmGrid::ItemNames(std::string_view folderKey) const {
  std::vector<std::string> names;
  if (QTreeWidgetItem* folder = window_.NodeByKey(Q(std::string(folderKey))))
    for (int i = 0; i < folder->childCount(); ++i) names.push_back(folder->child(i)->text(0).toStdString());
  return names;
}

void frmGrid::LoadItems(grid::ItemKind kind, QTableWidget& table) {
  // Indexed by the value of the kind, so the names must keep the order of ItemKind.
  static constexpr const char* kProcedures[] = {"LoadZones", "LoadSystems", "LoadWalls", "LoadRoofs",
                                                "LoadWindows", "LoadDoors", "LoadExternalShades"};
  Trapped(kForm, kProcedures[static_cast<int>(kind)], [&] {
    const std::vector<grid::GridColumn> columns = grid::ColumnsOf(kind, headings_);
    // Clearing drops the old cells and headings but keeps the table's size, so both counts are set
    // anew.
    table.clear();
    table.setColumnCount(static_cast<int>(columns.size()));
    table.setRowCount(m_nGridRows - 1);  // the heading row is the table's header
    int width = 2 * table.frameWidth() + table.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < table.columnCount(); ++c) {
      const grid::GridColumn& column = columns[static_cast<size_t>(c)];
      auto* heading = new QTableWidgetItem(Q(column.heading));
      QFont font = heading->font();
      font.setBold(column.bold);
      heading->setFont(font);
      table.setHorizontalHeaderItem(c, heading);
      // A heading is never cut: the column is as wide as the layout has it or its heading needs.
      const int needed = QFontMetrics(font).horizontalAdvance(heading->text()) + kHeadingPadding;
      // With a 900 twip column and a heading 60 pixels wide, the layout gives 60 and the heading
      // needs 60 + 16 = 76, so the column gets 76. The heading is measured in its own font, bold
      // included.
      table.setColumnWidth(c, std::max(Pixels(column.widthTwips), needed));
      width += table.columnWidth(c);
    }
    // Room for the vertical scroll bar is kept from the start, so a table
    // that grows past its rows keeps its columns.
    table.setFixedWidth(width);
    // The names under "UAZ" go along whatever the kind is. The converter is dereferenced here, so
    // it must exist before the grid is filled.
    const std::vector<grid::GridRow> rows = grid::RowsOf(
        kind, m_dbIndex, workFolder_, ItemNames(grid::FolderKeyOf(kind)), ItemNames("UAZ"), *gobjUnitConverter);
    // The row count only grows from the minimum set above: if that is 4, three items leave one
    // blank row and nine items make nine rows.
    table.setRowCount(std::max(table.rowCount(), static_cast<int>(rows.size())));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].cells.size(); ++c) {
        auto* cell = new QTableWidgetItem(Q(rows[r].cells[c]));
        // Names and the air systems' texts read from the left, numbers from the right.
        const bool left = columns[c].leftAligned || kind == grid::ItemKind::AirSystems;
        // The cell's position also indexes columns and refused, so a row may have no more cells
        // than either of them.
        cell->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // A stored value its limits refuse, as the forms mark it.
        if (const std::string& why = rows[r].refused[c]; !why.empty()) {
          cell->setBackground(controls::RefusedBackColour());
          cell->setToolTip(Q(why));
        }
        // The table takes ownership of the cell and deletes it when it is cleared or destroyed.
        table.setItem(static_cast<int>(r), static_cast<int>(c), cell);
      }
  });
}

}  // namespace QRD41
