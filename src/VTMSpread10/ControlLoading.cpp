// Reading the control document into the tree, the grid and the filter.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "VTMSpread10/ControlDocument.h"
#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/ScrollBars.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace VTMSpread10 {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can give for the bytes of non-ASCII text.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// An absent attribute and an empty one both come back as an empty string, so callers cannot tell
// them apart. Outer blanks are trimmed: " 1 " compares equal to "1".
std::string Attribute(const xml::Node& element, std::string_view name) {
  return vb::Trim(element.getAttribute(name).value_or(""));
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QColor kEnabledText(0, 0, 0);
const QColor kDisabledText(128, 128, 128);
const QColor kValidBack(255, 255, 255);
const QColor kInvalidBack(255, 0, 0);

}  // namespace

// --- unit keys ---

void Generic_SP_Control::ResetUnitKeys() {
  // Names go in lowercased because UnitKey lowercases what it looks up; a name stored with a
  // capital would not be found again.
  unitKeys_.clear();
  unitKeys_[""] = units::kNoUnit;
  for (const units::UnitDefinition& unit : units::FixedUnits())
    unitKeys_[Lower(std::string(unit.Key))] = *units::CodeOfKey(unit.Key);
}

// Throws for an unknown name rather than returning a marker code, so a caller must be ready to
// catch.
int32_t Generic_SP_Control::UnitKey(const std::string& name) const {
  const auto found = unitKeys_.find(Lower(name));
  if (found == unitKeys_.end()) throw std::invalid_argument("not a unit key");
  return found->second;
}

// Compares with case, unlike UnitKey. The pointer leads into customUnits_ and is no longer good
// once ReadCustomUnits clears or extends that vector.
const Generic_SP_Control::CustomUnit* Generic_SP_Control::FindCustomUnit(const std::string& eunit) const {
  for (const CustomUnit& unit : customUnits_)
    if (unit.EUnit == eunit) return &unit;
  return nullptr;
}

// --- entry points ---

bool Generic_SP_Control::BeginLoad() {
  // ShowGridHeaders and ShowGridValues skip their work when the wanted key is the one shown.
  // Forgetting both keys forces a rebuild even if the new document uses the same key names.
  gridHeaderKey_.clear();
  gridValueKey_.clear();
  gridLoaded_ = false;
  HideEditors();
  msgGridView->setEnabled(false);
  // The cells of the document before would stay drawn, greyed, beside an
  // empty tree when this one is refused.
  ShowNoGrid();
  // Emptying a QTreeWidget can signal a change of the current item; the flag is down meanwhile so
  // that this can be told from a click of the user.
  treeEvents_ = false;
  treTreeView->clear();
  treeEvents_ = true;
  // The former document goes before the new one has been checked, so after a refused load XML()
  // does not give back the former text.
  doc_ = std::make_unique<xml::DOMDocument>();
  doc_->SetValidateOnParse(false);
  return true;
}

void Generic_SP_Control::ShowNoGrid() {
  msgGridView->SetCols(0);
  msgGridView->SetRows(0);
  hscGrid->SetLeftMargin(0);
  vscGrid->SetTopMargin(0);
  hscGrid->SetScrollEnabled(false);
  vscGrid->SetScrollEnabled(false);
  cboFilter->setEnabled(false);
  cboFilter->clear();
  cboFilter->addItem("All");
}

// Refusals for limits, form or validation show a message and return false. An exception other than
// bad_alloc that gets this far returns false without one.
bool Generic_SP_Control::LoadXML(const std::string& bstrXML) {
  try {
    BeginLoad();
    // One parse checks the text and gives the document; the reason is the
    // count's when the text is no XML at all.
    const LimitsCheck check = CheckLimits(bstrXML);
    if (Refused(check.beyond)) return false;
    if (!check.wellFormed) {
      Critical("Invalid XML");
      return false;
    }
    // Set only once CheckLimits has accepted the text. Load has to set it earlier, because there
    // the counting happens during the parse itself.
    doc_->SetHugeInput(true);
    return ShowLoadedDocument(LoadValidated(*doc_, bstrXML), {});
  } catch (const std::bad_alloc&) {
    // This handler must stay ahead of the one for std::exception, from which bad_alloc derives; in
    // the other order the user would get no message.
    return RefusedForMemory();
  } catch (const std::exception&) {
    return false;
  }
}

// What is left of a document the memory did not hold is dropped, and the
// user is told why it is not shown.
bool Generic_SP_Control::RefusedForMemory() {
  // Dropping the document and the tree first gives their memory back before the message has to be
  // shown.
  doc_ = std::make_unique<xml::DOMDocument>();
  treTreeView->clear();
  Critical("There is not enough memory to read the grid document.");
  return false;
}

// A grid beyond the limits is told before any of its document is built: a
// document far beyond them would take minutes and gigabytes to parse.
bool Generic_SP_Control::Refused(const std::string& beyondLimits) {
  // The sense is inverted: an empty text means within the limits and gives false, and the caller
  // goes on loading.
  if (beyondLimits.empty()) return false;
  Critical(Q(beyondLimits));
  return true;
}

// Shows the document just parsed and checked, or why it was refused;
// `source` is the file it came from (none for a text).
bool Generic_SP_Control::ShowLoadedDocument(const Validation& validation, const std::filesystem::path& source) {
  if (!validation.ok) {
    Critical(Q(validation.message));
    return false;
  }
  if (!ParseDocument()) return false;
  // BeginLoad disabled the grid; it becomes usable again here, after the document has been
  // accepted and parsed.
  msgGridView->setEnabled(true);
  // A frame built by ShowGridHeaders has at least its heading row, so the filter is enabled; after
  // ShowNoGrid there are 0 rows and it stays disabled.
  cboFilter->setEnabled(msgGridView->Rows() >= 1);
  xmlSource_ = source;
  return true;
}

bool Generic_SP_Control::Load(const std::filesystem::path& XMLSource) {
  try {
    BeginLoad();
    // With an error code the check does not throw: a path that cannot be examined is reported like
    // one that is not a regular file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(XMLSource, error)) {
      Critical("XML file not found");
      return false;
    }
    // The count bounds the document as the parse reads it.
    doc_->SetHugeInput(true);
    const CountedLoad loaded = LoadCountedFile(*doc_, XMLSource);
    // The limits are asked first, so a document that is beyond them and also not well formed is
    // reported for its size.
    if (Refused(loaded.check.beyond)) return false;
    if (!loaded.check.wellFormed) {
      Critical(Q(loaded.check.reason.empty() ? "Invalid XML" : loaded.check.reason));
      return false;
    }
    return ShowLoadedDocument(loaded.validation, XMLSource);
  } catch (const std::bad_alloc&) {
    return RefusedForMemory();
  } catch (const std::exception&) {
    return false;
  }
}

std::string Generic_SP_Control::XML() const {
  if (!doc_ || !doc_->documentElement()) return {};
  return doc_->xml();
}

QString Generic_SP_Control::FilterValue() const { return cboFilter->currentText().trimmed(); }

// Columns hidden by the filter are listed too, so the position in the text is the column index:
// three columns of 1500, 0 and 900 give "1500,0,900".
QString Generic_SP_Control::DisplayColWidth() const {
  QStringList widths;
  for (int c = 0; c < msgGridView->Cols(); ++c) widths << QString::number(msgGridView->ColWidth(c));
  return widths.join(",");
}

bool Generic_SP_Control::ParseDocument() {
  // The code handed to Fail if an exception comes. It is moved on before each step: 1032 covers
  // the units, 1033 the lookup of the tree, 1034 the lookup of the grid and all that follows.
  const char* stage = "1032";
  try {
    const xml::Node root = doc_->documentElement();
    const xml::NamedNodeMap attributes = root.attributes();
    // The unit is the value of the root's first attribute, whatever that attribute is called, so
    // another attribute placed before it would be read as the unit.
    SetMeasurementUnit(attributes.length() > 0 ? attributes.item(0).nodeValue().value_or("") : "");
    const xml::NodeList children = root.childNodes();
    // Custom units are looked for only if the root has exactly three children and the first has
    // this name; otherwise the condition is false before ReadCustomUnits is called.
    if (children.length() == 3 && children.item(0).nodeName() == "UnitDropCustomUnits" &&
        !ReadCustomUnits(children.item(0))) {
      Critical("Error in reading custom units.");
      return false;
    }
    stage = "1033";
    const xml::Node tree = root.selectSingleNode("TreeStructure");
    stage = "1034";
    const xml::Node grid = root.selectSingleNode("GridStructure");
    // Both structures are read before a node is shown, since ShowNode takes its keys from
    // treeNodes_ and its cells from the grid nodes collected by LoadGridStructure.
    if (!LoadTreeStructure(tree)) return false;
    LoadGridStructure(grid);
    if (treTreeView->topLevelItemCount() > 0) {
      // The selection is made with the flag down and the grid is then shown by the direct call.
      // Item 0 of the tree belongs to treeNodes_[0], as the first node read is at level 0.
      treeEvents_ = false;
      treTreeView->setCurrentItem(treTreeView->topLevelItem(0));
      treeEvents_ = true;
      ShowNode(0);
      treTreeView->setFocus();
    }
    return true;
  } catch (const std::bad_alloc&) {
    // The exception may have come while the flag was down; left so, it would stay down after the
    // failed load.
    treeEvents_ = true;
    throw;  // told as such by the load
  } catch (const std::exception&) {
    treeEvents_ = true;
    Fail(stage);
    return false;
  }
}

// Case and outer blanks do not matter: " metric " is stored as "METRIC". Another word is stored as
// well, but leaves the converter as it was.
void Generic_SP_Control::SetMeasurementUnit(std::string unit) {
  unit = vb::Trim(unit);
  std::transform(unit.begin(), unit.end(), unit.begin(), [](unsigned char c) { return std::toupper(c); });
  if (unit == "ENGLISH" || unit == "METRIC") {
    converter_.SetMetricFlag(unit == "METRIC" ? units::kMetric : units::kEnglish);
    // The editors are handed the address of converter_, so that object has to outlive their use of
    // it.
    csUnitNumControl->SetUnitCnv(&converter_);
    csUnitDropControl->SetUnitCnv(&converter_);
  }
  measurementUnit_ = unit;
}

bool Generic_SP_Control::ReadCustomUnits(const xml::Node& element) {
  customUnits_.clear();
  ResetUnitKeys();  // this control's keys are its own document's
  // Codes follow document order without gaps: the unit at index i of customUnits_ has the code
  // kFirstCustomCode + i. Code that relates the two relies on no element being skipped.
  int code = units::kFirstCustomCode;
  for (const xml::Node child : element.childNodes()) {
    CustomUnit unit{child.getAttribute("EUnit").value_or(""), child.getAttribute("MUnit").value_or(""),
                    NumberOf(child.getAttribute("EToMFactor").value_or(""))};
    if (unit.EUnit.empty() || unit.MUnit.empty()) {
      Critical("English and Metric custom unit name can not blank.");
      return false;
    }
    // The map already holds the fixed units, so emplace also refuses a custom name that equals one
    // of their keys in whatever case.
    if (!unitKeys_.emplace(Lower(unit.EUnit), code++).second) return false;  // a key named twice
    customUnits_.push_back(unit);
  }
  return true;
}

// --- the tree ---

bool Generic_SP_Control::LoadTreeStructure(const xml::Node& element) {
  try {
    treeNodes_.clear();
    TreeNode working;  // an omitted attribute keeps the value of the node read before, in document order
    for (const xml::Node pnode : element.childNodes()) {
      ReadNodeAttributes(pnode, 0, working);
      if (pnode.hasChildNodes() && !LoadChildNodes(pnode.childNodes(), 1, working)) return false;
    }
    // The images come before the items because this call replaces each ImageName by a number or an
    // empty text. AddTreeNodes passes it to std::stoi, which would throw on a file name.
    LoadTreeImages();
    return AddTreeNodes();
  } catch (const std::bad_alloc&) {
    throw;  // told as such by the load
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the nodes of `list` at `level` and, depth first, their children. The
// lists being read are kept on a stack of their own rather than by calling
// itself, so that however deep a document nests its nodes, the walk costs
// memory in proportion, never the call stack.
bool Generic_SP_Control::LoadChildNodes(const xml::NodeList& list, int level, TreeNode& working) {
  try {
    struct OpenList {
      xml::NodeList nodes;
      int32_t next = 0;  // the node of the list to read next
    };
    std::vector<OpenList> open{{list}};
    while (!open.empty()) {
      // The reference points into the vector: pop_back ends it and push_back may move it. Hence
      // the continue after the one, and no use of `reading` after the other.
      OpenList& reading = open.back();
      if (reading.next == reading.nodes.length()) {
        open.pop_back();
        continue;
      }
      // The position moves on before the children are pushed, so that when their list is used up
      // the walk resumes at the next sibling.
      const xml::Node node = reading.nodes.item(reading.next++);
      // The depth follows from the number of open lists. Called with level 1, the nodes of the
      // first list get 1 + 1 - 1 = 1, and their children, with two lists open, get 2.
      ReadNodeAttributes(node, level + static_cast<int>(open.size()) - 1, working);
      if (node.hasChildNodes()) open.push_back({node.childNodes()});
    }
    return true;
  } catch (const std::bad_alloc&) {
    throw;  // told as such by the load
  } catch (const std::exception&) {
    Fail("1023");
    return false;
  }
}

void Generic_SP_Control::ReadNodeAttributes(const xml::Node& node, int level, TreeNode& working) {
  const xml::NamedNodeMap attributes = node.attributes();
  for (int i = 0; i < attributes.length(); ++i) {
    const xml::Node attribute = attributes.item(i);
    const std::string name = attribute.nodeName();
    const std::string value = attribute.nodeValue().value_or("");
    if (name == "Name")
      working.Name = value;
    else if (name == "KeyValue")
      working.KeyValue = value;
    else if (name == "ImageName")
      working.ImageName = value;
    else if (name == "GridHeaderKey")
      working.GridHeaderKey = value;
    else if (name == "GridValueKey")
      working.GridValueKey = value;
    else if (name == "FilterCaption")
      working.FilterCaption = value;
    else if (name == "FilterProperty")
      working.FilterProperty = value;
    else if (name == "Filter")
      working.Filter = vb::CInt(NumberOf(value));
  }
  working.Level = static_cast<int16_t>(level);
  // Without a header key there is no frame to fill, so the value key goes too. As `working` is
  // carried on, the next node also starts with no value key and must name its own.
  if (working.GridHeaderKey.empty()) working.GridValueKey.clear();
  // A copy is stored. Its index in treeNodes_ is the number that AddTreeNodes puts on the item and
  // ShowNode expects.
  treeNodes_.push_back(working);
}

std::filesystem::path Generic_SP_Control::PicturePath(const std::string& name) const {
  namespace fs = std::filesystem;
  std::error_code error;
  // Resolving both paths removes ".." and follows links, so the comparison below is between real
  // places: "../x.png" resolves to a path beside the folder, not in it.
  const fs::path folder = fs::weakly_canonical(pictureFolder_, error);
  if (error || folder.empty()) return {};
  const fs::path candidate = fs::weakly_canonical(folder / fs::path(name).relative_path(), error);
  if (error || fs::path(name).is_absolute()) return {};
  // Only pictures inside the folder: a document is outside input.
  const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), candidate.begin(), candidate.end());
  // The comparison goes by whole path components, not characters: with the folder /pics, the
  // candidate /pics2/a.png differs at the first name and is refused.
  if (end != folder.end()) return {};
  return fs::is_regular_file(candidate, error) ? candidate : fs::path();
}

void Generic_SP_Control::LoadTreeImages() {
  std::vector<std::string> loaded;
  QString missing;
  for (TreeNode& node : treeNodes_) {
    if (node.ImageName.empty()) continue;
    const auto known = std::find(loaded.begin(), loaded.end(), node.ImageName);
    if (known != loaded.end()) {
      // Numbers start at 1 and refer to pictures_[number - 1]. The names a, b, a, all found,
      // become "1", "2", "1", and the file of a is read once.
      node.ImageName = std::to_string(known - loaded.begin() + 1);
      continue;
    }
    const std::filesystem::path file = PicturePath(node.ImageName);
    QIcon picture;
    if (!file.empty()) picture = QIcon(QString::fromStdString(file.string()));
    // QIcon reports no error for a file it cannot decode and may even be non-null then; having no
    // available sizes gives such a file away.
    if (!picture.isNull() && !picture.availableSizes().isEmpty()) {
      loaded.push_back(node.ImageName);
      // The vector never shrinks. Entries past loaded.size() may remain from a former document,
      // but the numbers given out here do not reach them.
      pictures_.resize(std::max(pictures_.size(), loaded.size()));
      pictures_[loaded.size() - 1] = picture;
      node.ImageName = std::to_string(loaded.size());
    } else {
      if (!missing.contains(Q(node.ImageName), Qt::CaseInsensitive)) missing += Q(node.ImageName) + "\r\n";
      // An empty name becomes picture 0 in AddTreeNodes, which means no icon; the node itself is
      // still shown.
      node.ImageName.clear();
    }
  }
  if (!missing.isEmpty()) Info("There are following images not found in defined location:\r\n" + missing);
}

bool Generic_SP_Control::AddTreeNodes() {
  try {
    treeEvents_ = false;
    treTreeView->clear();
    // Holds the last item made at each level, and a node hangs under the last one a level above.
    // This needs treeNodes_ in document order: for levels 0, 1, 0, 1 the fourth node goes under
    // the second root.
    std::map<int, QTreeWidgetItem*> latest;
    for (size_t i = 0; i < treeNodes_.size(); ++i) {
      const TreeNode& node = treeNodes_[i];
      QTreeWidgetItem* item = nullptr;
      if (node.Level == 0) {
        // The tree owns its items from here on; clear() deletes them, so they must not be deleted
        // elsewhere.
        item = new QTreeWidgetItem(treTreeView);
      } else {
        const auto parent = latest.find(node.Level - 1);
        if (parent == latest.end()) throw std::runtime_error("no parent");
        item = new QTreeWidgetItem(parent->second);
      }
      item->setText(0, Q(node.Name));
      item->setData(0, Qt::UserRole, static_cast<int>(i));
      item->setData(0, Qt::UserRole + 1, Q(node.KeyValue));
      const int picture = node.ImageName.empty() ? 0 : std::stoi(node.ImageName);
      if (picture > 0 && picture <= static_cast<int>(pictures_.size()))
        item->setIcon(0, pictures_[static_cast<size_t>(picture - 1)]);
      latest[node.Level] = item;
    }
    // With fewer than two nodes there is nothing to unfold, and for an empty tree topLevelItem(0)
    // would be null.
    if (treeNodes_.size() >= 2) treTreeView->topLevelItem(0)->setExpanded(true);
    treeEvents_ = true;
    return true;
  } catch (const std::exception&) {
    treTreeView->clear();
    treeEvents_ = true;
    Fail("1025");
    return false;
  }
}

// --- the grid ---

void Generic_SP_Control::LoadGridStructure(const xml::Node& element) {
  gridHeaderNodes_.clear();
  gridHeaderKeys_.clear();
  gridValueNodes_.clear();
  for (const xml::Node header : element.selectSingleNode("GridHeaders").childNodes()) {
    gridHeaderNodes_.push_back(header);
    const xml::NamedNodeMap attributes = header.attributes();
    // The key is the value of the header's first attribute, whatever its name. The two vectors run
    // in parallel, so an index found among the keys also serves for the nodes.
    gridHeaderKeys_.push_back(attributes.length() > 0 ? attributes.item(0).nodeValue().value_or("") : "");
  }
  for (const xml::Node value : element.selectSingleNode("GridValues").childNodes()) gridValueNodes_.push_back(value);
  // Column 0 holds the row headings, so the node gridValueNodes_[c - 1] fills column c; the extra
  // entry lets columnNodes_ be indexed by grid column.
  columnNodes_.assign(gridValueNodes_.size() + 1, xml::Node());
}

void Generic_SP_Control::ShowNode(int index) {
  try {
    if (index < 0 || index >= static_cast<int>(treeNodes_.size())) return;
    const TreeNode node = treeNodes_[static_cast<size_t>(index)];
    gridLoaded_ = false;
    HideEditors();
    if (node.Filter == 1) {
      // isHidden tells whether the frame itself was hidden. isVisible would also be false while
      // the window is not yet shown, and the layout would be arranged needlessly.
      if (fraFilterView->isHidden()) {
        fraFilterView->show();
        ArrangeFilterView();
      }
      if (!vb::Trim(node.FilterCaption).empty()) lblFilter->setText(Q(vb::Trim(node.FilterCaption)));
    } else if (!fraFilterView->isHidden()) {
      fraFilterView->hide();
      ArrangeFilterView();
    }
    // The order is fixed: the headers size the grid, the values fill it and collect the filter
    // values, and FillFilterList then uses those and gives the columns their widths.
    if (!ShowGridHeaders(node.GridHeaderKey)) return;
    if (!ShowGridValues(node.GridValueKey)) return;
    gridLoaded_ = true;
    RefreshAdvanceScrollbars();
    cboFilter->setEnabled(FillFilterList());
  } catch (const std::exception&) {
    Fail("1012");
  }
}

bool Generic_SP_Control::ShowGridHeaders(const std::string& key) {
  try {
    // An unchanged key keeps the frame, and with it the value key, so going between nodes that
    // share both keys rebuilds nothing.
    if (!gridHeaderKey_.empty() && gridHeaderKey_ == key) return true;
    rowHeaders_.clear();
    const auto found = std::find(gridHeaderKeys_.begin(), gridHeaderKeys_.end(), key);
    if (found == gridHeaderKeys_.end()) {
      ShowNoGrid();
      gridHeaderKey_.clear();
      gridValueKey_.clear();
      Info(Q("Grid header key '" + key + "' not found in XML."));
      return false;
    }
    gridHeaderKey_ = key;
    // A new frame holds no cells: the node's values are filled into it again,
    // whatever value key the grid showed before.
    gridValueKey_.clear();
    const xml::Node header = gridHeaderNodes_[static_cast<size_t>(found - gridHeaderKeys_.begin())];
    const xml::NodeList columns = header.selectNodes("ColumnHeaders/ColumnHeader");
    const xml::NodeList rows = header.selectNodes("RowHeaders/RowHeader");
    const int nc = columns.length();
    const int nr = rows.length();
    msgGridView->SetCols(0);
    msgGridView->SetRows(0);
    msgGridView->SetCols(nc);
    // The column headers include the one above the row headings, while the heading row comes on
    // top of the row headers: 4 column and 10 row headers make 4 columns by 11 rows.
    msgGridView->SetRows(nr + 1);
    msgGridView->SetFixedRows(1);
    msgGridView->SetFixedCols(1);
    colWidths_.assign(static_cast<size_t>(nc) + 1, 0);
    for (int c = 0; c < nc; ++c) {
      const xml::Node column = columns.item(c);
      msgGridView->SetTextMatrix(0, c, Q(column.getAttribute("HName").value_or("")));
      if (const auto width = column.getAttribute("Width")) {
        const int twips = vb::CInt(NumberOf(*width));
        if (c == 0)
          msgGridView->SetColWidth(0, twips);
        else
          msgGridView->SetColWidth(c, 0);  // the filter shows it
        colWidths_[static_cast<size_t>(c)] = twips;
      }
      // A column with no Width attribute takes the width the grid gives it, so that ApplyFilter
      // has a width to restore.
      if (colWidths_[static_cast<size_t>(c)] == 0) colWidths_[static_cast<size_t>(c)] = msgGridView->ColWidth(c);
    }
    rowHeaders_.assign(static_cast<size_t>(nr) + 1, RowHeader{});
    for (int r = 1; r <= nr; ++r) ReadRowHeader(rows.item(r - 1), r);
    WidenColumnsForUnits();
    return true;
  } catch (const std::exception&) {
    Fail("1028");
    return false;
  }
}

void Generic_SP_Control::ReadRowHeader(const xml::Node& element, int row) {
  try {
    // Each row starts from defaults, so an omitted attribute does not carry over from the row
    // before, as it does for tree nodes.
    RowHeader header;
    int height = 0;
    const xml::NamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.length(); ++i) {
      const std::string name = attributes.item(i).nodeName();
      const std::string value = attributes.item(i).nodeValue().value_or("");
      if (name == "HName")
        msgGridView->SetTextMatrix(row, 0, Q(value));
      else if (name == "Height")
        height = vb::CInt(NumberOf(value));
      else if (name == "MaxLength")
        header.MaxLength = vb::CInt(NumberOf(value));
      else if (name == "ControlType")
        header.ControlType = value;
      else if (name == "Format")
        header.Format = value;
      else if (name == "Unit")
        header.Unit = value;
      else if (name == "MinVal")
        header.MinVal = value;
      else if (name == "MaxVal")
        header.MaxVal = value;
      else if (name == "ListValues")
        header.ListValues = value;
    }
    const bool list = header.ControlType == "ComboBox" || header.ControlType == "UnitDrop";
    // The given height counts only above a minimum: Height 300 becomes 350 in a ComboBox row and
    // 320 in a plain one, while 500 stays 500.
    height = std::max(height, list ? 350 : 320);
    msgGridView->SetRowHeight(row, height);
    // Stored last, so a row whose reading threw keeps the default header that ShowGridHeaders
    // assigned, and ShowCell can still index it.
    rowHeaders_[static_cast<size_t>(row)] = header;
  } catch (const std::exception&) {
    Fail("1029");  // the following rows are still read
  }
}

bool Generic_SP_Control::ShowGridValues(const std::string& key) {
  try {
    gridLoaded_ = false;
    // A match also means the frame is unchanged, since ShowGridHeaders clears this key when it
    // builds a new one.
    if (!gridValueKey_.empty() && gridValueKey_ == key) {
      gridLoaded_ = true;
      return true;
    }
    gridValueKey_ = key;
    cellNodes_.clear();
    if (msgGridView->Cols() < 2 || msgGridView->Rows() < 2) return true;
    // Indexed like the grid, [row][column], with the entries of heading row 0 and heading column 0
    // left empty.
    cellNodes_.assign(static_cast<size_t>(msgGridView->Rows()),
                      std::vector<xml::Node>(static_cast<size_t>(msgGridView->Cols())));
    filterValues_.clear();
    bool result = true;
    int c = 1;
    for (const xml::Node& gridValue : gridValueNodes_) {
      // Lets one column too many through, so that FillGridColumn can report it. In a grid of 3
      // columns, the third value node arrives with c = 3 and raises the message; a fourth ends the
      // loop.
      if (msgGridView->Cols() < c) break;
      if (!FillGridColumn(gridValue, c, key)) {
        result = false;
        ClearGridValues();
        break;
      }
      ++c;
    }
    // Done after the columns are filled, and once for each filling, because the return for an
    // unchanged key comes before it.
    if (IsMetric()) ConvertGridToMetric(0);
    gridLoaded_ = true;
    return result;
  } catch (const std::exception&) {
    Fail("1030");
    return false;
  }
}

bool Generic_SP_Control::FillGridColumn(const xml::Node& gridValue, int col, const std::string& key) {
  bool found = false;
  bool filled = false;
  try {
    for (const xml::Node values : gridValue.childNodes()) {
      if (Attribute(values, "GridValueKey") != key) continue;
      found = true;
      const std::string filter = Attribute(values, "FilterValue");
      // Each value is kept once, in the order first met, which becomes the order of the filter
      // list.
      if (!filter.empty() && std::find(filterValues_.begin(), filterValues_.end(), filter) == filterValues_.end())
        filterValues_.push_back(filter);
      if (static_cast<size_t>(col) < columnNodes_.size()) columnNodes_[static_cast<size_t>(col)] = values;
      if (msgGridView->Cols() <= col) {
        Info("Less column defined in 'ColumnHeaders' element");
        // A surplus column is told to the user but does not count as a failure, which would make
        // ShowGridValues clear the whole grid.
        filled = true;
        continue;
      }
      int r = 1;
      for (const xml::Node cell : values.childNodes()) {
        // Cells beyond the last row are ignored: with 4 rows, three cells are shown and a fourth
        // ends the loop.
        if (msgGridView->Rows() < r + 1) break;
        cellNodes_[static_cast<size_t>(r)][static_cast<size_t>(col)] = cell;
        ShowCell(r, col, cell);
        ++r;
      }
      filled = true;
    }
    if (!found) Info(Q("Grid value key '" + key + "' not found in XML"));
    if (!filled)
      for (int r = 1; r < msgGridView->Rows(); ++r) msgGridView->SetTextMatrix(r, col, {});
    return filled;
  } catch (const std::exception&) {
    if (found) Fail("1035");
    return false;
  }
}

void Generic_SP_Control::ShowCell(int row, int col, const xml::Node& cell) {
  const std::string text = cell.text();
  const RowHeader& header = rowHeaders_[static_cast<size_t>(row)];
  QString shown = Q(text);
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  // An empty cell is a value of its own (no choice made, no number given):
  // it shows empty, whatever its row.
  if (header.ControlType == "UnitNum") {
    const double value = NumberOf(text);
    // Fifteen significant digits are what a double reliably holds, so 0.1 shows as 0.1 and 2.50 as
    // 2.5 when the row has no format.
    if (!text.empty())
      shown = header.Format.empty() ? QString::number(value, 'g', 15) : Q(vb::FormatNumber(value, header.Format));
    alignment = Qt::AlignRight | Qt::AlignTop;
  } else if (header.ControlType == "UnitDrop") {
    // The last character is taken for the closing parenthesis and written anew, so "12 (ft)"
    // reaches UnitDropText as it is. Text without "(" is shown unconverted.
    if (shown.contains('(')) shown = UnitDropText(header, shown.left(shown.size() - 1) + ")");
    alignment = Qt::AlignRight | Qt::AlignTop;
  }
  msgGridView->SetTextMatrix(row, col, shown);
  msgGridView->SetCellAlignment(row, col, alignment);
  // Text colour and background speak separately for Enabled and Valid. Nothing but "1" counts as
  // yes, so a cell lacking both attributes is grey on red.
  msgGridView->SetCellForeColor(row, col, Attribute(cell, "Enabled") == "1" ? kEnabledText : kDisabledText);
  msgGridView->SetCellBackColor(row, col, Attribute(cell, "Valid") == "1" ? kValidBack : kInvalidBack);
}

void Generic_SP_Control::ClearGridValues() {
  // Starts at 1 both ways to keep the headings. Only texts go; colours and cellNodes_ stay.
  for (int r = 1; r < msgGridView->Rows(); ++r)
    for (int c = 1; c < msgGridView->Cols(); ++c) msgGridView->SetTextMatrix(r, c, {});
}

// --- the filter ---

bool Generic_SP_Control::FillFilterList() {
  try {
    // Taken before clear(), which empties the current text; the user's choice thus survives a
    // change of node if the new list also offers it.
    const QString remembered = cboFilter->currentText();
    cboFilter->clear();
    cboFilter->addItem("All");
    for (const std::string& value : filterValues_) cboFilter->addItem(Q(value));
    const int index = cboFilter->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Index 0 is "All" and -1 means not found; both end at "All".
    cboFilter->setCurrentIndex(index > 0 ? index : 0);
    ApplyFilter();
    return true;
  } catch (const std::exception&) {
    Fail("1031");
    return false;
  }
}

void Generic_SP_Control::ApplyFilter() {
  try {
    if (msgGridView->Cols() < 2) return;
    // Works on a copy, so colWidths_ keeps the full widths for the next choice.
    std::vector<int> widths = colWidths_;
    const std::string chosen = cboFilter->currentText().toStdString();
    if (chosen != "All") {
      // colWidths_ has one entry more than the grid has columns, hence c + 1: for 4 columns it
      // holds 5, and c runs from 1 to 3. Column 0, the row headings, is not filtered.
      for (size_t c = 1; c + 1 < widths.size(); ++c) {
        if (c >= columnNodes_.size() || !columnNodes_[c] || Attribute(columnNodes_[c], "FilterValue") != chosen)
          widths[c] = 0;
      }
    }
    for (int c = 1; c < msgGridView->Cols() && static_cast<size_t>(c) < widths.size(); ++c)
      msgGridView->SetColWidth(c, widths[static_cast<size_t>(c)]);
    // Comes after the widths are set, since how far the grid can scroll depends on them.
    hscGrid->SetScrollEnabled(hscGrid->RefresHScrollBar());
  } catch (const std::exception&) {
    Fail("1001");
  }
}

}  // namespace VTMSpread10
