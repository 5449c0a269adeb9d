#pragma once
// The spreadsheet grid control: a tree of sections beside a grid of typed
// cells, both built from one XML document (ControlDocument.h), with a
// filter, in-cell editors, a unit switch, margined scroll bars and the View/
// Print, OK, Cancel and Help buttons.
//
// The host hands it a document (LoadXML with the text, Load with a file),
// reads the edited document back through XML, and answers its events. Every
// unit-aware value of the document is in inch-pound units; a document whose
// MeasurementUnit is "METRIC" is shown and typed in metric units and stored
// back in inch-pound units with seven decimals.
//
// Each control keeps its own document, unit keys and scroll bars: two
// controls on one screen never share a document or a selection. Positions of
// the layout are reckoned in twips (15 to a pixel).

#include <QIcon>
#include <QMap>
#include <QRect>
#include <QVariantMap>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VTMSpread10/ControlProperties.h"
#include "units/UnitConverter.h"
#include "xml/DOMDocument.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace controls {
class csUnitNum;
class csUnitDrop;
}  // namespace controls

namespace VTMSpread10 {

class FlexGrid;
class ctlHorizontalScroll;
class ctlVerticalScroll;
class SpreadMessages;
struct Validation;

class Generic_SP_Control : public QWidget {
  Q_OBJECT

 public:
  explicit Generic_SP_Control(QWidget* parent = nullptr);
  ~Generic_SP_Control() override;

  // --- the document ---
  // Reads, validates and shows a document; false (after a message) when it
  // cannot. Load remembers the file, which OK then writes back.
  bool Load(const std::filesystem::path& XMLSource);
  bool LoadXML(const std::string& bstrXML);
  // The document with every committed edit; empty before any load.
  std::string XML() const;
  // The filter list's text, trimmed: "All" or one of the document's values.
  QString FilterValue() const;
  // The width in twips of every grid column, 0 for a hidden one, joined by ",".
  QString DisplayColWidth() const;
  // Where node pictures are read from: a picture path of the document is
  // taken relative to this folder and must stay inside it. The program
  // folder unless the host says otherwise.
  void SetPictureFolder(const std::filesystem::path& folder) { pictureFolder_ = folder; }

  // --- navigation (9 tab: to the next column, 13 return: to the next row) ---
  void MoveNextCell(int KeyAscii);
  void MovePreviousCell(int KeyAscii);
  void MoveNextColumn();
  void MovePreviousColumn();

  // --- frame ---
  void Reposition_Button();
  gButtonProperty_type ButtonProperty() const;
  void SetButtonProperty(const gButtonProperty_type& value);
  gGeneralProperty_type GeneralProperty() const;
  void SetGeneralProperty(const gGeneralProperty_type& value);
  void RefreshAdvanceScrollbars();
  int ColWidthMin() const { return colWidthMin_; }
  void SetColWidthMin(int twips);
  // The persisted settings, by their names ("ButtonProperty.lngOKLeft" ...);
  // a value equal to its default is not written, a name not read keeps its
  // default.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;
  // The largest tree width the layout allows now.
  int MaxTreeViewWidth() const { return maxTreeViewWidth_; }
  // Moves the boundary between tree and grid as a splitter drag of x twips.
  void DragSplitter(int x);

  // Where the control's messages go; not owned.
  void SetMessages(SpreadMessages* messages);

  // What a unit-list cell's value becomes when the user picks another of its
  // units: only the host knows what the units measure (watts, or watts per
  // ft² of a floor area another cell holds). Given the cell's CellValue in
  // the live document, the position of the unit picked in the row's list and
  // the value in the inch-pound form of the unit left; nothing when the value
  // has none in the unit picked, and the editor is then emptied for the user
  // to type one. Without a rule the number is kept.
  using UnitChangeRule = std::function<std::optional<double>(const xml::Node& cell, int unit, double value)>;
  void SetUnitChangeRule(UnitChangeRule rule) { unitChangeRule_ = std::move(rule); }

  // A child's rectangle in twips, as the layout placed it.
  QRect TwipsGeometry(const QWidget* child) const;

  FlexGrid& Grid() const { return *msgGridView; }

 signals:
  void OKClick();
  void HelpClick();
  void PrintClick(const QString& strXML);
  void CancelClick();
  // After a committed edit of a cell that asks for it: the edited column's
  // GridValue element of the live document. The host may change it; the
  // control then fills the column again.
  void AppGridEventHandler(xml::Node ValidationXML);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TreeNode {
    std::string Name;
    std::string KeyValue;
    std::string ImageName;
    std::string GridHeaderKey;
    std::string GridValueKey;
    int16_t Filter = 0;
    std::string FilterCaption;
    std::string FilterProperty;
    int16_t Level = 0;
  };
  struct RowHeader {
    std::string ControlType;
    std::string Format;
    int16_t MaxLength = 0;
    std::string Unit;
    std::string MinVal;
    std::string MaxVal;
    std::string ListValues;
  };
  struct CustomUnit {
    std::string EUnit;
    std::string MUnit;
    double factor = 0.0;
  };
  // One unit choice of a UnitDrop row.
  struct RowUnit {
    int32_t code = 0;
    double upper = 0.0;
    double lower = 0.0;
    std::string format;
  };

  // frame
  void BuildChildren();
  void Place(QWidget* child, int left, int top, int width, int height);
  void Layout();
  void ArrangeFilterView();
  void ApplyTreeStyle();
  QRect& R(const QWidget* child) { return rects_[child]; }
  void Fail(const QString& number) const;
  void Info(const QString& text) const;
  void Critical(const QString& text) const;

  // loading
  void ResetUnitKeys();
  bool BeginLoad();
  // An empty grid: no cells, nothing to scroll, the filter at "All".
  void ShowNoGrid();
  bool ParseDocument();
  bool ShowLoadedDocument(const Validation& validation, const std::filesystem::path& source);
  bool Refused(const std::string& beyondLimits);
  bool RefusedForMemory();
  void SetMeasurementUnit(std::string unit);
  bool ReadCustomUnits(const xml::Node& element);
  bool LoadTreeStructure(const xml::Node& element);
  bool LoadChildNodes(const xml::NodeList& list, int level, TreeNode& working);
  void ReadNodeAttributes(const xml::Node& node, int level, TreeNode& working);
  void LoadTreeImages();
  bool AddTreeNodes();
  void LoadGridStructure(const xml::Node& element);
  void ShowNode(int index);
  bool ShowGridHeaders(const std::string& key);
  void ReadRowHeader(const xml::Node& element, int row);
  bool ShowGridValues(const std::string& key);
  bool FillGridColumn(const xml::Node& gridValue, int col, const std::string& key);
  void ShowCell(int row, int col, const xml::Node& cell);
  // What a cell holds, in inch-pound units and as typed: its node's text (the
  // grid shows it rounded to the row's pattern); the shown text without one.
  QString StoredText(int row, int col) const;
  // How a refusal in a cell's editor names the cell: its column's heading
  // (the space) and its row's caption (the value and its unit).
  QString CellName(int row, int col) const;
  // A unit-list cell's text as shown: its number in its unit's pattern.
  QString UnitDropText(const RowHeader& header, const QString& text);
  void ClearGridValues();
  bool FillFilterList();
  void ApplyFilter();
  std::filesystem::path PicturePath(const std::string& name) const;

  // units
  int32_t UnitKey(const std::string& name) const;  // throws when not a key
  const CustomUnit* FindCustomUnit(const std::string& eunit) const;
  int32_t UnitNumCode(const std::string& unit);
  // Whether a number row counts whole things: a pattern without decimals on
  // a value shown in the unit it is stored in (a count, a slope in degrees).
  bool CountsWholeNumbers(const RowHeader& header, int32_t code);
  std::vector<RowUnit> UnitsOfRow(const RowHeader& header, const QString& failure);
  // The unit cell editor's units, limits and patterns for a row of units.
  std::vector<RowUnit> FillUnitDrop(const RowHeader& header);
  void WidenColumnsForUnits();
  // Twips between a unit cell's value and its unit list.
  static constexpr int kUnitListGap = 60;
  int32_t CodeOfLabel(const std::vector<RowUnit>& units, const QString& label) const;
  void ConvertGridToMetric(int col);
  bool IsMetric() const { return measurementUnit_ == "METRIC"; }

  // editing
  void HideEditors();
  void EnterCell();
  bool EditorRect(QRect& rect, bool clipBottom);
  void OpenEditor(const char* failure, const std::function<void()>& open);
  void StartTyping(QWidget& editor, QLineEdit& text);
  void ShowTextBoxEditor();
  void ShowComboBoxEditor();
  void ShowUnitNumEditor();
  void ShowUnitDropEditor();
  // The unit-list editor's value carried into the unit the user picked.
  void ConvertUnitDropValue();
  // Whether grid cell (row, col) is one of the value cells of the document.
  bool IsValueCell(int row, int col) const;
  void Commit();
  QString UnitDropShown() const;
  void HostCheck(int row, int col);
  void TrackHeaders();
  void MoveNextRow();
  void MovePreviousRow();
  bool CellInView(int row, int col, bool byColumn) const;
  bool ValidateAllCells();
  bool AnyEditorVisible() const;
  void CancelEdit();

  // commands
  void OKClicked();
  void PrintClicked();
  QString BuildPrintXML() const;

  // children, named as the host and tests find them
  QTreeWidget* treTreeView;
  QFrame* imgSplitter;
  QGroupBox* fraFilterView;
  QLabel* lblFilter;
  QComboBox* cboFilter;
  FlexGrid* msgGridView;
  ctlVerticalScroll* vscGrid;
  ctlHorizontalScroll* hscGrid;
  QPushButton* cmdPrint;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  QLineEdit* txtTextBoxControl;
  QComboBox* cboComboBoxControl;
  controls::csUnitNum* csUnitNumControl;
  controls::csUnitDrop* csUnitDropControl;
  UnitChangeRule unitChangeRule_;

  std::map<const QWidget*, QRect> rects_;  // twips
  int oldHeight_;
  int oldWidth_;
  bool shown_ = false;
  gButtonProperty_type buttons_;
  int colWidthMin_ = kMinColWidth;
  int treeStyle_ = 7;
  int maxTreeViewWidth_ = 0;
  SpreadMessages* messages_ = nullptr;
  std::filesystem::path pictureFolder_;

  std::unique_ptr<xml::DOMDocument> doc_;
  std::vector<TreeNode> treeNodes_;
  std::vector<QIcon> pictures_;
  std::vector<xml::Node> gridHeaderNodes_;
  std::vector<std::string> gridHeaderKeys_;
  std::vector<xml::Node> gridValueNodes_;
  std::string gridHeaderKey_;
  std::string gridValueKey_;
  std::vector<RowHeader> rowHeaders_;
  std::vector<int> colWidths_;
  std::vector<xml::Node> columnNodes_;
  std::vector<std::vector<xml::Node>> cellNodes_;  // [row][col]
  std::vector<std::string> filterValues_;
  bool gridLoaded_ = false;
  std::filesystem::path xmlSource_;
  std::string measurementUnit_;
  std::vector<CustomUnit> customUnits_;
  std::map<std::string, int32_t> unitKeys_;  // lower-case key -> code
  units::UnitConverter converter_;
  bool editing_ = false;
  // What a unit editor showed when it was placed: committed unchanged, the
  // cell keeps its stored value instead of the rounded shown one.
  QString placedText_;
  bool scrollEvents_ = true;
  bool treeEvents_ = true;
};

}  // namespace VTMSpread10
