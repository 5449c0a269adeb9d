/*
 * Builds and runs the editing form for a wall or roof assembly. Build makes the widgets row by row
 * and connects their signals; Open then reads the libraries, binds the element and fills the
 * fields through DisplayValues. A user's change goes through Edited, which passes it to editor_
 * and redraws the row and the totals from what the editor then holds. The flag eventsActive_ is
 * off while the form writes its own fields, so that these writes are not taken for edits. A row
 * number is a fixed slot of widgets, while the place of a layer in the assembly is its position in
 * editor_.Sequence(), and the two part ways once layers are inserted or deleted.
 */
#include "QRD41/app/editors/frmAssembly.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/app/shell/Widgets.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"

namespace QRD41 {

// The values follow the field order of AssemblyFormKind. A main-window form and its quick editor
// share the data file suffix, assembly library and category; they differ in form name, texts and
// the closing modal flag. Texts and category are held by reference, so they must live as long as
// the forms.
const AssemblyFormKind kWallForm{"frmWall", "cboWallAssemblyName", "Wall Assembly Name", "Walls",
                                 kWallTexts, ProjectSchema::WallFileSuffix, AssemblyKind::Wall, tree::kWallCategory, false};
const AssemblyFormKind kRoofForm{"frmRoof", "cboRoofAssemblyName", "Roof Assembly Name", "Roofs",
                                 kRoofTexts, ProjectSchema::RoofFileSuffix, AssemblyKind::Roof, tree::kRoofCategory, false};
const AssemblyFormKind kWallModalForm{"FrmWallModal", "cboWallAssemblyName", "Wall Assembly Name", "Walls",
                                      kWallModalTexts, ProjectSchema::WallFileSuffix, AssemblyKind::Wall, tree::kWallCategory, true};
const AssemblyFormKind kRoofModalForm{"frmRoofModal", "cboRoofAssemblyName", "Roof Assembly Name", "Roofs",
                                      kRoofModalTexts, ProjectSchema::RoofFileSuffix, AssemblyKind::Roof, tree::kRoofCategory, true};

namespace {

// Shown on the selected layer's marker, blinking.
const QString kMarker = QString::fromUtf8("\u25B6");
// The layer pop-up's commands.
constexpr int32_t kInsertLayerText = 6145, kDeleteLayerText = 6146;
// Time for one half of the blink: the marker is on for 400 ms and off for 400 ms, a cycle of 800
// ms.
constexpr int kBlinkMilliseconds = 400;
// Column widths in pixels: marker, description, each value.
constexpr int kMarkerWidth = 18;
constexpr int kDescriptionWidth = 230;
// This one is in twips, as csUnitNum takes its text width; the headings pass it through
// TwipsToPixels so that they line up with the fields.
constexpr int kValueTwips = 1250;

// Builds control-array names: Indexed("lblMarker", 3) gives "lblMarker(3)". NameLayerCells finds
// the headings again by names of this form.
QString Indexed(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

// The decimal number a stored Single stands for: 0.45 for the Single nearest
// 0.45, whose own value is 0.449999988. Shown through it, a value rounds as
// in the input reports, which write the Single as that text.
double DecimalOf(float value) { return vb::Val(vb::Str(value)); }

// A label whose caption the text database holds.
QLabel* NamedLabel(const QString& caption, const QString& name, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QComboBox* NameBox(QWidget* parent, const QString& name, int maxLength, const QString& tip) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  // Typed text must not become a list entry: the index of an entry is used directly as the index
  // into the library it was filled from.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(maxLength);
  box->setValidator(NewNameValidator(*box->lineEdit(), box));
  box->setToolTip(tip);
  ShowTipOnFocus(*box);
  return box;
}

}  // namespace

// kind is kept by reference and must outlive the form, as the four constants above do. editor_ is
// built on element_, which works because the header declares element_ first; keep that order.
template <class Element>
frmAssembly<Element>::frmAssembly(const AssemblyFormKind& kind, QWidget* parent)
    : EditorDialog(kind.modal, parent), completion(kind.category), kind_(kind), editor_(element_, kind.texts, kind.modal) {
  setObjectName(kind.formName);
  setWindowTitle(kind.caption);
  Build();
  // Errors the element raises are shown under this form's own two texts. The connection is
  // declared last in the class, so it is destroyed before the element it listens to.
  errorRelay_ = element_.OnError.Connect([this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                                  std::string_view member) {
    ShowObjectError(e, Text(kind_.texts.objectError1) + "\r\n" + Text(kind_.texts.objectError2), lib, cls, member);
  });
  auto* blink = new QTimer(this);
  blink->setObjectName("tmrSelectedLayer");
  connect(blink, &QTimer::timeout, this, [this] {
    // Until SelectLayer has run once, selectedLayer_ is -1 and would index outside the marker
    // array.
    if (selectedLayer_ < 0) return;
    QLabel* marker = lblMarker[static_cast<std::size_t>(selectedLayer_)];
    marker->setText(marker->text().isEmpty() ? kMarker : QString());
  });
  blink->start(kBlinkMilliseconds);
}

template <class Element>
frmAssembly<Element>::~frmAssembly() {
  // The destructor body runs before the members are destroyed, so the element is still there to
  // give its handle. Without an opened element there is nothing to close.
  if (open_) element_.GetDBHandle().Close();
}

// Makes a value field sized for the table. A row of 0 or more gives an indexed name such as
// "csUnDensity(2)"; -1 marks a field that stands once on the form and keeps its plain name.
template <class Element>
controls::csUnitNum* frmAssembly<Element>::Field(QWidget* parent, const QString& name, int32_t units,
                                                 const QString& format, int row) {
  auto* field = NewUnitField(parent, row < 0 ? name : Indexed(name.toLatin1().constData(), row), units, format);
  // No room for a unit label, because the column headings carry the units. Build gives the U-value
  // field its label back.
  field->SetLabelWidth(0);
  field->SetLabelSpace(0);
  field->SetTextWidth(kValueTwips);
  return field;
}

// Makes one table row and stores its widgets in the member arrays under the row number. The
// surface rows get a caption in place of a description box, so their cboLayerDescription entry
// stays null, which Connect and ShowRow test for.
template <class Element>
QWidget* frmAssembly<Element>::BuildRow(int row) {
  const std::size_t r = static_cast<std::size_t>(row);
  auto* frame = new QWidget(this);
  frame->setObjectName(row == kInsideRow ? QString("frmInside") : Indexed("frmLayer", row));
  auto* line = new QHBoxLayout(frame);
  line->setContentsMargins(0, 0, 0, 0);
  lblMarker[r] = new QLabel(frame);
  lblMarker[r]->setObjectName(Indexed("lblMarker", row));
  lblMarker[r]->setFixedWidth(kMarkerWidth);
  if (row != kInsideRow) {
    lblMarker[r]->setToolTip("Right click here to insert or remove a layer");
    lblMarker[r]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblMarker[r], &QLabel::customContextMenuRequested, this, [this, row](const QPoint& at) {
      SelectLayer(row);
      // The row test has to come first: the outside surface row has no description box to ask for
      // its text.
      if (row != kOutsideRow && cboLayerDescription[static_cast<std::size_t>(row)]->currentText().trimmed().isEmpty())
        return ShowErrorMessage(Text(kind_.texts.noDescriptionMenu));
      // The commands act on the row clicked: closing the menu gives the
      // focus back to the field it came from, which selects that field's row.
      QMenu menu(this);
      // The row is captured by value, so the command still knows it if selectedLayer_ has moved by
      // the time it runs.
      QAction* insert = menu.addAction(Qs(Text(kInsertLayerText)), this, [this, row] { InsertLayer(row); });
      QAction* remove = menu.addAction(Qs(Text(kDeleteLayerText)), this, [this, row] { DeleteLayer(row); });
      // The keys that do the same on the selected layer, as the menu shows them.
      insert->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Insert));
      // The menu is local to this handler and its shortcuts go with it; keyPressEvent handles the
      // same keys while no menu is open.
      remove->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Delete));
      for (QAction* command : {insert, remove}) command->setShortcutVisibleInContextMenu(true);
      // FreeRow gives 0 when no row is left to show another layer in.
      insert->setEnabled(editor_.Sequence().FreeRow() != 0);
      // The outside film cannot be deleted, but inserting on it is allowed and puts the layer
      // after the outermost one.
      remove->setEnabled(row != kOutsideRow);
      menu.exec(lblMarker[static_cast<std::size_t>(row)]->mapToGlobal(at));
    });
  }
  line->addWidget(lblMarker[r]);
  if (row == kInsideRow || row == kOutsideRow) {
    auto* film = row == kInsideRow ? NamedLabel("Inside surface resistance", "lblInsideSurface", frame)
                                    : NamedLabel("Outside surface resistance", "lblOutsideSurface", frame);
    film->setFixedWidth(kDescriptionWidth);
    line->addWidget(film);
  } else {
    // As wide as the layer's stored name, so that a library material's name
    // (up to 32 characters) is taken whole.
    cboLayerDescription[r] = NameBox(frame, Indexed("cboLayerDescription", row), kLayerNameLength,
                                     "Type/Select Layer Name. Maximum input is 30 chars.");
    cboLayerDescription[r]->setFixedWidth(kDescriptionWidth);
    line->addWidget(cboLayerDescription[r]);
  }
  const bool surface = row == kInsideRow || row == kOutsideRow;
  csUnThickness[r] = Field(frame, "csUnThickness", units::kInches, "##0.000", row);
  csUnThickness[r]->SetFormatStringMetric("###0.0");  // a tenth of a millimetre: a membrane's 0.5 mm
  csUnDensity[r] = Field(frame, "csUnDensity", units::kDensity, "###0.0", row);
  csUnSpecificHeat[r] = Field(frame, "csUnSpecificHeat", units::kSpecificHeat, "0.00", row);
  csUnSpecificHeat[r]->SetFormatStringMetric("0.00");  // kJ/kg-K: 0.84 for concrete, not 0.8
  csUnRValue[r] = Field(frame, "csUnRValue", units::kRValue, "#0.000", row);
  csUnRValue[r]->SetFormatStringMetric("#0.000");  // as the assembly's input report shows a layer's R
  csUnWeight[r] = Field(frame, "csUnWeight", units::kWeightPerArea, "###0.0", row);
  csUnWeight[r]->SetFormatStringMetric("###0.0");  // kg/m²: an insulation board's 1.5, not 1
  const std::array<std::pair<controls::csUnitNum*, LayerColumn>, 4> limited{{{csUnThickness[r], LayerColumn::Thickness},
                                                                             {csUnDensity[r], LayerColumn::Density},
                                                                             {csUnSpecificHeat[r], LayerColumn::SpecificHeat},
                                                                             {csUnRValue[r], LayerColumn::RValue}}};
  // Help texts and the characters each column takes.
  const std::array<std::pair<int32_t, int>, 4> entries{{{6141, 11}, {6142, 9}, {6143, 9}, {6144, 14}}};
  // limited and entries are paired by index, so both must keep the order thickness, density,
  // specific heat, R-value.
  for (std::size_t c = 0; c < limited.size(); ++c) {
    auto [field, column] = limited[c];
    field->TextBox()->setToolTip(Qs(Text(entries[c].first)));
    ShowTipOnFocus(*field->TextBox());
    RestrictEntry(*field, entries[c].second);
    // These are the general limits of the column. ShowRow later replaces the thickness maximum of
    // a layer row with one that depends on the layer.
    const ValueLimits limits = LayerLimits(column);
    field->SetMin(limits.min);
    field->SetMax(limits.max.value_or(controls::UnitEntry::kNoLimit));
    // A surface film is described by its resistance alone, so its other columns are locked.
    field->setEnabled(column == LayerColumn::RValue || !surface);
    line->addWidget(field);
  }
  // Weight follows from the other values: it takes no entry, has no limits here and is left out of
  // the setters in Connect.
  csUnWeight[r]->setEnabled(false);
  line->addWidget(csUnWeight[r]);
  line->addStretch();
  frmLayer[r] = frame;
  return frame;
}

// The order matters: the widgets exist before Connect uses them, the database texts are loaded
// before the headings are read back and the units written, and the first layer is selected last.
template <class Element>
void frmAssembly<Element>::Build() {
  auto* page = new QVBoxLayout(this);

  auto* header = new QGridLayout;
  header->addWidget(NamedLabel(kind_.nameCaption, "lblAssemblyName", this), 0, 0);
  cboAssemblyName = NameBox(this, kind_.nameControl, static_cast<int>(kAssemblyNameLength),
                            QString("Type/Select %1. Maximum input is 48 chars.").arg(kind_.nameCaption));
  cboAssemblyName->setMinimumWidth(400);  // 48 characters
  header->addWidget(cboAssemblyName, 0, 1, 1, 3);
  header->addWidget(NamedLabel("Outside Surface Color", "lblOutsideSurfaceColor", this), 1, 0);
  cboOutsideSurfaceColor = new QComboBox(this);
  cboOutsideSurfaceColor->setObjectName("cboOutsideSurfaceColor");
  cboOutsideSurfaceColor->setToolTip("Select Outside surface Color");
  ShowTextOnFocus(*cboOutsideSurfaceColor, Qs(Text(kind_.texts.colourTip)));
  header->addWidget(cboOutsideSurfaceColor, 1, 1);
  header->addWidget(NamedLabel("Absorptivity", "lblAbsorptivity", this), 1, 2);
  csUnitNumAbsoptivity = Field(this, "csUnitNumAbsoptivity", 0, "0.000", -1);
  csUnitNumAbsoptivity->SetMin(kAbsorptivityLimits.min);
  // The maximum is dereferenced without a test, so kAbsorptivityLimits must have one. The layer
  // columns may lack theirs and fall back to kNoLimit.
  csUnitNumAbsoptivity->SetMax(*kAbsorptivityLimits.max);
  csUnitNumAbsoptivity->TextBox()->setToolTip(Qs(Text(6140)));
  ShowTipOnFocus(*csUnitNumAbsoptivity->TextBox());
  RestrictEntry(*csUnitNumAbsoptivity, 9);
  header->addWidget(csUnitNumAbsoptivity, 1, 3);
  header->setColumnStretch(4, 1);
  page->addLayout(header);

  auto* columns = new QGridLayout;
  columns->setHorizontalSpacing(0);
  const char* captions[] = {"Thickness", "Density", "Specific Ht.", "R-Value", "Weight"};
  auto* title = NamedLabel("Layers: Inside to Outside", "lblLayers", this);
  title->setFixedWidth(kMarkerWidth + kDescriptionWidth + 6);
  // The title covers column 0 over two grid rows, the captions and the units below them; value
  // column c therefore stands in grid column c + 1.
  columns->addWidget(title, 0, 0, 2, 1, Qt::AlignBottom);
  for (int c = 0; c < 5; ++c) {
    auto* caption = NamedLabel(captions[c], Indexed("lblHeading", c), this);
    caption->setFixedWidth(controls::TwipsToPixels(kValueTwips) + 6);
    columns->addWidget(caption, 0, c + 1);
    lblUnits[static_cast<std::size_t>(c)] = new QLabel(this);
    lblUnits[static_cast<std::size_t>(c)]->setObjectName(Indexed("lblUnits", c));
    columns->addWidget(lblUnits[static_cast<std::size_t>(c)], 1, c + 1);
  }
  columns->setColumnStretch(6, 1);
  page->addLayout(columns);

  page->addWidget(BuildRow(kInsideRow));
  // The layer rows get a layout of their own because RepositionLayers takes them out and puts them
  // back in a new order. The inside and outside surface rows lie outside it and keep their places
  // at the two ends.
  layerRows_ = new QVBoxLayout;
  for (int row = 1; row < kOutsideRow; ++row) layerRows_->addWidget(BuildRow(row));
  page->addLayout(layerRows_);
  auto* totals = new QWidget(this);
  totals->setObjectName("frmTotal");
  auto* totalsLayout = new QVBoxLayout(totals);
  totalsLayout->setContentsMargins(0, 0, 0, 0);
  totalsLayout->addWidget(BuildRow(kOutsideRow));
  auto* sums = new QHBoxLayout;
  auto* totalsCaption = NamedLabel("Totals", "lblTotal", totals);
  totalsCaption->setFixedWidth(kMarkerWidth + kDescriptionWidth + 6);
  sums->addWidget(totalsCaption);
  csUnTotalThickness = Field(totals, "csUnTotalThickness", units::kInches, "####0.000", -1);
  csUnTotalThickness->SetFormatStringMetric("####0.0");  // as each layer's
  csUnTotalRValue = Field(totals, "csUnTotalRValue", units::kRValue, "#0.000", -1);
  csUnTotalRValue->SetFormatStringMetric("#0.000");  // as the input report's totals row, and each layer's R
  csUnTotalWeight = Field(totals, "csUnTotalWeight", units::kWeightPerArea, "###0.0", -1);
  csUnTotalWeight->SetFormatStringMetric("###0.0");
  sums->addWidget(csUnTotalThickness);
  // Skips the width of the density and specific heat columns, which have no total, so that the
  // R-value total stands under its column.
  sums->addSpacing(2 * (controls::TwipsToPixels(kValueTwips) + 6));
  sums->addWidget(csUnTotalRValue);
  sums->addWidget(csUnTotalWeight);
  sums->addStretch();
  totalsLayout->addLayout(sums);
  auto* uLine = new QHBoxLayout;
  auto* uCaption = NamedLabel("Overall U-Value", "lblOverAllUValue", totals);
  uCaption->setFixedWidth(kMarkerWidth + kDescriptionWidth + 6);
  uLine->addWidget(uCaption);
  csUnitNumOverAllUValue = Field(totals, "csUnitNumOverAllUValue", units::kUValue, "#0.000", -1);
  csUnitNumOverAllUValue->SetFormatStringMetric("#0.000");  // W/m²-K to three places, as inch-pound
  // Unlike the layer columns, whose units stand in the column headings, the
  // U-value stands alone and shows its unit beside it.
  csUnitNumOverAllUValue->SetLabelSpace(90);
  csUnitNumOverAllUValue->SetLabelWidth(1800);
  uLine->addWidget(csUnitNumOverAllUValue);
  uLine->addStretch();
  totalsLayout->addLayout(uLine);
  // ShowTotals fills these from the editor, and no Change signal of theirs is connected.
  for (controls::csUnitNum* computed : {csUnTotalThickness, csUnTotalRValue, csUnTotalWeight, csUnitNumOverAllUValue})
    computed->setEnabled(false);
  page->addWidget(totals);

  // A main-window form has no buttons of its own, and its cmdOK, cmdCancel and cmdHelp stay null.
  if (kind_.modal) {
    const QuickEditorButtons buttons = AddQuickEditorButtons(*this, *page, kind_.texts.helpContext, [this] { cmdOK_Click(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
  }
  page->addStretch();

  for (int row = 0; row <= kOutsideRow; ++row) Connect(row);
  connect(cboAssemblyName, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Text set by the form itself does not count as typed, so filling the box does not lead to a
    // library lookup when the user leaves it.
    if (eventsActive_) nameTyped_ = true;
    Edited(-1, [&] { editor_.SetName(text.toStdString()); });
  });
  ConnectLibraryPicks(-1);
  connect(csUnitNumAbsoptivity, &controls::UnitEntry::Change, this,
          [this] { Edited(-1, [&] { editor_.SetAbsorptivity(csUnitNumAbsoptivity->Value()); }); });
  // The element's absorptivity is shown again after a colour change, since it may have followed
  // the colour.
  connect(cboOutsideSurfaceColor, &QComboBox::currentIndexChanged, this, [this](int index) {
    Edited(-1, [&] { editor_.SetColor(index); });
    // The earlier state is restored rather than set to true: DisplayValues also gets here, through
    // setCurrentIndex, and must still have events off when this handler returns.
    const bool wasActive = std::exchange(eventsActive_, false);
    csUnitNumAbsoptivity->SetValue(element_.Absorptivity());
    eventsActive_ = wasActive;
  });
  // The texts database's captions and tips, before the form writes units and marker.
  if (gobjResource) LoadResStrings(*gobjResource, *this);
  // Must come after the texts are loaded, because the cells take their names from the headings as
  // they then read.
  NameLayerCells();
  // The colours after the texts: their list is the form's own.
  const bool wasActive = std::exchange(eventsActive_, false);
  // The order gives light, medium and dark the indexes 0, 1 and 2, which SetColor and
  // DisplayValues use as the element's colour. Qt selects the first entry added to an empty box,
  // so events are off here to keep that from being stored as a choice.
  for (int32_t id : {kind_.texts.light, kind_.texts.medium, kind_.texts.dark})
    cboOutsideSurfaceColor->addItem(Qs(Text(id)));
  eventsActive_ = wasActive;
  ConvertUnitsInLabel();
  // From here on selectedLayer_ holds a valid row, which the key commands rely on.
  SelectLayer(1);
}

// A layer cell has no label of its own: what the program says of it names
// the column heading above it.
template <class Element>
void frmAssembly<Element>::NameLayerCells() {
  for (int row = 0; row <= kOutsideRow; ++row) {
    const std::size_t r = static_cast<std::size_t>(row);
    const std::array<controls::csUnitNum*, 5> cells{csUnThickness[r], csUnDensity[r], csUnSpecificHeat[r],
                                                    csUnRValue[r], csUnWeight[r]};
    // The order of cells must match the captions in Build: cell 3, the R-value, looks up
    // "lblHeading(3)". The label is used without a null test, so the headings must keep these
    // names.
    for (std::size_t c = 0; c < cells.size(); ++c)
      cells[c]->setAccessibleName(findChild<QLabel*>(Indexed("lblHeading", static_cast<int>(c)))->text());
  }
}

// Connects a row's description, if it has one, and its four editable values to the editor. Each
// handler captures the row number, which stays with the widgets even when the layer's position
// changes.
template <class Element>
void frmAssembly<Element>::Connect(int row) {
  const std::size_t r = static_cast<std::size_t>(row);
  if (cboLayerDescription[r]) {
    connect(cboLayerDescription[r], &QComboBox::editTextChanged, this, [this, row](const QString& text) {
      if (eventsActive_) descriptionTyped_[static_cast<std::size_t>(row)] = true;
      Edited(row, [&] { editor_.SetDescription(row, text.toStdString()); });
    });
    ConnectLibraryPicks(row);
  }
  // Pairs each field with the editor method that stores its column, so that one loop can connect
  // them all.
  const std::array<std::pair<controls::csUnitNum*, void (AssemblyEditor<Element>::*)(int, double)>, 4> setters{
      {{csUnThickness[r], &AssemblyEditor<Element>::SetThickness},
       {csUnDensity[r], &AssemblyEditor<Element>::SetDensity},
       {csUnSpecificHeat[r], &AssemblyEditor<Element>::SetSpecificHeat},
       {csUnRValue[r], &AssemblyEditor<Element>::SetResistance}}};
  for (auto [field, set] : setters) {
    connect(field, &controls::UnitEntry::Change, this,
            [this, row, field, set] { Edited(row, [&] { (editor_.*set)(row, field->Value()); }); });
    // Entering a value field moves the marker to its row, and Alt+Insert and Alt+Delete then act
    // on that row.
    connect(field, &controls::UnitEntry::GotFocus, this, [this, row] { SelectLayer(row); });
  }
}

// Runs an edit the user made and shows what follows from it; edits made by
// the form itself while it fills its fields do nothing.
template <class Element>
template <class Edit>
void frmAssembly<Element>::Edited(int row, Edit edit) {
  // Keeps the form's own writes from coming back as edits: ShowRow changes fields whose signals
  // lead here again.
  if (!eventsActive_) return;
  Trapped(kind_.formName, "Change", [&] {
    edit();
    UserEdited();
    // Set only after the edit has been stored, for the redraw that follows.
    eventsActive_ = false;
    // The name, colour and absorptivity pass -1, as they belong to no row; for them only the
    // totals are shown again.
    if (row >= 0) ShowRow(row);
    ShowTotals();
    eventsActive_ = true;
  });
}

template <class Element>
void frmAssembly<Element>::ShowRow(int row) {
  const std::size_t r = static_cast<std::size_t>(row);
  auto* layer = editor_.LayerOfRow(row);
  // A row without a layer keeps its old contents; RepositionLayers hides it, and it is filled
  // again once a layer uses it.
  if (!layer) return;
  // A thicker layer of this material would pass the resistance limit.
  if (row != kInsideRow && row != kOutsideRow)
    csUnThickness[r]->SetMax(editor_.Limits(row, LayerColumn::Thickness).max.value_or(controls::UnitEntry::kNoLimit));
  // Compares the trimmed texts so that typing is left alone. When the user has typed "Brick " on
  // the way to a longer name, both sides read "Brick" and the box keeps its trailing space and
  // cursor position.
  if (cboLayerDescription[r] && cboLayerDescription[r]->currentText().trimmed() != Qs(vb::Trim(layer->Name())))
    cboLayerDescription[r]->setEditText(Qs(vb::Trim(layer->Name())));
  // The field the user is typing in keeps the text typed (its value is the
  // layer's already); the others show what follows from it, each stored
  // Single as the decimal it stands for, so that it rounds as in the report.
  const std::array<std::pair<controls::csUnitNum*, float>, 5> shown{{{csUnThickness[r], layer->Thickness()},
                                                                     {csUnDensity[r], layer->Density()},
                                                                     {csUnSpecificHeat[r], layer->SpecificHeat()},
                                                                     {csUnRValue[r], layer->ThermalResistance()},
                                                                     {csUnWeight[r], layer->Weight()}}};
  for (auto [field, value] : shown) ShowFollowingValue(*field, DecimalOf(value));
}

// The sums are asked of the editor each time rather than added up from the fields, so the rounding
// of the display does not enter them.
template <class Element>
void frmAssembly<Element>::ShowTotals() {
  csUnTotalThickness->SetValue(editor_.TotalThickness());
  csUnTotalRValue->SetValue(editor_.TotalResistance());
  csUnTotalWeight->SetValue(editor_.TotalWeight());
  csUnitNumOverAllUValue->SetValue(editor_.UValue());
}

// Reloads the whole form from the element and editor. It runs after changes that can reach more
// than one row: opening, taking a library assembly, inserting and deleting. It leaves events on,
// which makes the form ready for edits.
template <class Element>
void frmAssembly<Element>::DisplayValues() {
  eventsActive_ = false;
  cboAssemblyName->setEditText(Qs(editor_.Name()));
  csUnitNumAbsoptivity->SetValue(element_.Absorptivity());
  cboOutsideSurfaceColor->setCurrentIndex(element_.Color());
  for (int row = 0; row <= kOutsideRow; ++row) ShowRow(row);
  ShowTotals();
  // After the rows are filled, so that a row coming into use already shows its layer.
  RepositionLayers();
  eventsActive_ = true;
}

// Shows the layer rows in assembly order, hiding the rows without a layer.
template <class Element>
void frmAssembly<Element>::RepositionLayers() {
  // All layer rows are taken out first, then those in use go back by position. Taking a widget out
  // of a layout does not hide it, hence the hide. If a new layer in row 4 stands at position 2
  // among rows 1 to 3, the rows are put back as 1, 4, 2, 3.
  for (int row = 1; row < kOutsideRow; ++row) {
    layerRows_->removeWidget(frmLayer[static_cast<std::size_t>(row)]);
    frmLayer[static_cast<std::size_t>(row)]->hide();
  }
  for (int p = 1; p <= kLayerPositions; ++p) {
    const int row = editor_.Sequence().RowAt(p);
    // RowAt gives 0 for a position that holds no layer.
    if (row == 0) continue;
    layerRows_->addWidget(frmLayer[static_cast<std::size_t>(row)]);
    frmLayer[static_cast<std::size_t>(row)]->show();
  }
  // Tab walks the table in assembly order: each row's fields, then the next row.
  QWidget* previous = csUnRValue[kInsideRow]->TextBox();
  for (int p = 1; p <= kLayerPositions; ++p) {
    const int row = editor_.Sequence().RowAt(p);
    if (row == 0) continue;
    const std::size_t r = static_cast<std::size_t>(row);
    const std::array<QWidget*, 5> walk{cboLayerDescription[r], csUnThickness[r]->TextBox(), csUnDensity[r]->TextBox(),
                                       csUnSpecificHeat[r]->TextBox(), csUnRValue[r]->TextBox()};
    for (QWidget* next : walk) {
      // Each call links one pair, so the chain is built from the first field onward. It starts and
      // ends at the R-value of the surface rows, the one field open to entry there.
      setTabOrder(previous, next);
      previous = next;
    }
  }
  setTabOrder(previous, csUnRValue[kOutsideRow]->TextBox());
}

// Moves the marker to a row. The new marker is shown at once, without waiting for the next blink;
// choosing the same row again or a row outside the table changes nothing.
template <class Element>
void frmAssembly<Element>::SelectLayer(int row) {
  if (row == selectedLayer_ || row < 0 || row > kOutsideRow) return;
  // The timer touches only the selected row, so a marker caught in its visible half would
  // otherwise stay on the old row.
  if (selectedLayer_ >= 0) lblMarker[static_cast<std::size_t>(selectedLayer_)]->clear();
  lblMarker[static_cast<std::size_t>(row)]->setText(kMarker);
  selectedLayer_ = row;
}

template <class Element>
bool frmAssembly<Element>::Open(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
                                int16_t index) {
  // The libraries come before DisplayValues, because filling an empty box makes Qt put its first
  // entry into the edit text, which the element's own names must then replace.
  if (!ReadLibraries(programFolder)) return false;
  // open_ is handed over here for the destructor's test; nothing else in the form changes it.
  if (!OpenElement(element_, editor_, workFolder, kind_.fileSuffix, kind_.formName, kind_.texts.filesFailed,
                   kind_.texts.elementFailed, index, open_))
    return false;
  DisplayValues();
  // A stored value its limits refuse is shown as it is, marked: the save
  // refuses it until it is corrected.
  MarkRefusedFields();
  FollowRefusedValues([this] { return editor_.Refused(); });
  // Shows the refused values right after loading, before the user has changed anything. The
  // function passed on the line above asks the editor afresh each time it is called.
  ShowRefusedValues(editor_.Refused());
  return true;
}

template <class Element>
bool frmAssembly<Element>::Open(const std::filesystem::path& workFolder, int16_t index) {
  // Without a project object the program folder is an empty path.
  return Open(workFolder, gobjPDS ? std::filesystem::path(gobjPDS->ProgramFolder()) : std::filesystem::path(), index);
}

// The libraries of the unit system shown, read once for the editor's life.
// A library that is missing leaves its list empty (names are then typed)
// and is named to the user; one that cannot be read closes the editor.
template <class Element>
bool frmAssembly<Element>::ReadLibraries(const std::filesystem::path& programFolder) {
  // With no converter set, inch-pound units are assumed. ConvertUnitsInLabel makes the same test,
  // so the library chosen and the unit headings agree.
  const bool metric = gobjUnitConverter && gobjUnitConverter->IsMetric();
  const bool read = Trapped(kind_.formName, "ReadLibraryFiles", false, [&] {
    libraries_ = ReadLibraryFiles(programFolder, kProgramCode, kind_.assemblyKind, metric);
    return true;
  });
  if (!read) {
    ShowErrorMessage(Text(kind_.texts.librariesFailed));
    return false;
  }
  if (const auto missing = NotYetReported(libraries_.missing); !missing.empty()) {
    std::string files;
    for (const std::filesystem::path& file : missing) files += "\r\n" + file.string();
    MsgBox(Text(kLibraryMissing) + files, MsgButtons::OK, MsgIcon::Exclamation);
  }
  // Filling the lists changes the edit texts, which must not be stored as names the user entered.
  const bool wasActive = std::exchange(eventsActive_, false);
  // The entries are added in library order and unsorted: TakeAssembly and TakeMaterial receive the
  // list index and use it directly on the library.
  for (const Assembly::ElementRecord& assembly : libraries_.assemblies)
    cboAssemblyName->addItem(Qs(vb::Trim(assembly.Assembly.Name.Get())));
  QStringList materials;
  for (const Assembly::LayerRecord& material : libraries_.materials) materials << Qs(vb::Trim(material.Name.Get()));
  for (int row = 1; row < kOutsideRow; ++row) cboLayerDescription[static_cast<std::size_t>(row)]->addItems(materials);
  eventsActive_ = wasActive;
  return true;
}

// Replaces the element's layers by those of a library assembly and redraws the whole form, since
// the number of rows can change. An index past the end of the library is ignored.
template <class Element>
void frmAssembly<Element>::TakeAssembly(std::size_t entry) {
  if (entry >= libraries_.assemblies.size()) return;
  Trapped(kind_.formName, "LoadWallAsseblyDetails", [&] {
    editor_.SetName(vb::Trim(libraries_.assemblies[entry].Assembly.Name.Get()));
    editor_.TakeAssembly(libraries_.assemblies[entry]);
    // The pick itself changed the text and so set this flag. If it stayed set, leaving the name
    // box again later would take the same assembly a second time and overwrite layers edited
    // since.
    nameTyped_ = false;
    DisplayValues();
    SelectLayer(editor_.Sequence().RowAt(1));
  });
}

template <class Element>
void frmAssembly<Element>::TakeMaterial(int row, std::size_t entry) {
  if (entry >= libraries_.materials.size()) return;
  // Goes through Edited so that the pick counts as the user's edit and the row and totals are
  // shown again.
  Edited(row, [&] { editor_.TakeMaterial(row, libraries_.materials[entry]); });
  // Cleared after the pick for the same reason as nameTyped_: leaving the box must not take the
  // material again over values changed by hand.
  descriptionTyped_[static_cast<std::size_t>(row)] = false;
}

// A pick from a list takes the entry; a typed name that equals an entry
// (letter case aside) takes it when the box is left.
template <class Element>
void frmAssembly<Element>::ConnectLibraryPicks(int row) {
  // A negative row stands for the assembly name box.
  if (row < 0) {
    connect(cboAssemblyName, &QComboBox::activated, this, [this](int entry) {
      if (eventsActive_ && entry >= 0) TakeAssembly(static_cast<std::size_t>(entry));
    });
    connect(cboAssemblyName->lineEdit(), &QLineEdit::editingFinished, this, [this] {
      // Qt also sends editingFinished when the box is left unchanged, so the lookup waits for text
      // that was really typed.
      if (!eventsActive_ || !nameTyped_) return;
      if (const auto entry = FindAssembly(libraries_, cboAssemblyName->currentText().toStdString())) TakeAssembly(*entry);
    });
    return;
  }
  QComboBox* box = cboLayerDescription[static_cast<std::size_t>(row)];
  connect(box, &QComboBox::activated, this, [this, row](int entry) {
    if (eventsActive_ && entry >= 0) TakeMaterial(row, static_cast<std::size_t>(entry));
  });
  connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, row, box] {
    if (!eventsActive_ || !descriptionTyped_[static_cast<std::size_t>(row)]) return;
    if (const auto entry = FindMaterial(libraries_, box->currentText().toStdString())) TakeMaterial(row, *entry);
  });
}

// Finds the widget to mark and focus for a field the editor names. Name and absorptivity are
// settled first because they have no row. For the description of a surface row the result is null.
template <class Element>
QWidget* frmAssembly<Element>::WidgetOf(const AssemblyField& field) {
  if (field.kind == AssemblyField::Kind::Name) return cboAssemblyName;
  if (field.kind == AssemblyField::Kind::Absorptivity) return csUnitNumAbsoptivity;
  const std::size_t r = static_cast<std::size_t>(field.row);
  switch (field.column) {
    case LayerColumn::Description: return cboLayerDescription[r];
    case LayerColumn::Thickness: return csUnThickness[r];
    case LayerColumn::Density: return csUnDensity[r];
    case LayerColumn::SpecificHeat: return csUnSpecificHeat[r];
    case LayerColumn::RValue: break;
  }
  return csUnRValue[r];
}

// Tells the editor whether the text on screen is acceptable as a number. The cast gives null for
// the name and description boxes, which therefore pass here.
template <class Element>
bool frmAssembly<Element>::TextValid(const AssemblyField& field) {
  auto* entry = qobject_cast<controls::UnitEntry*>(WidgetOf(field));
  return !entry || entry->Validate();
}

// Gives the editor a way to check the text on screen, then turns its answer into a message and a
// result. The caller may go on when the result is true.
template <class Element>
bool frmAssembly<Element>::SaveData() {
  return Trapped(kind_.formName, "SaveWallData", false, [&] {
    std::optional<AssemblyCheckFailure> failure;
    switch (editor_.Save([this](const AssemblyField& f) { return TextValid(f); }, &failure)) {
      case AssemblySaveResult::Saved:
        ShowRefusedValues(editor_.Refused());
        return true;
      // Counts as success, so an editor without changes does not hold up its caller.
      case AssemblySaveResult::NothingToSave: return true;
      case AssemblySaveResult::Invalid: {
        // Relies on Save having filled in failure whenever it answers Invalid.
        QWidget* field = WidgetOf(failure->field);
        ShowRefusal(field, failure->messageId != 0 ? Text(failure->messageId) : gstrInvalidValueMsg);
        // The widget can be null, as WidgetOf gives for a surface row's description.
        if (field) field->setFocus();
        return false;
      }
      case AssemblySaveResult::CoefficientsFailed: ShowErrorMessage(gstrSaveMsgMinus3); return false;
      case AssemblySaveResult::Failed: break;
    }
    return false;
  });
}

template <class Element>
void frmAssembly<Element>::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be exactly Alt; with Ctrl or Shift held as well the key goes on to QDialog.
  // A surface row may be selected here, and the two commands sort that out by its position.
  if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Insert) return InsertLayer(selectedLayer_);
  if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Delete) return DeleteLayer(selectedLayer_);
  // QDialog closes on Escape, which is wanted in the quick editors but would make a form inside
  // the main window vanish.
  if (event->key() == Qt::Key_Escape && !kind_.modal) return;  // the main window's editor is not a dialog
  QDialog::keyPressEvent(event);
}

// Writes the units under the column headings, in the heading order. It runs at the end of Build
// and again through UnitsShown.
template <class Element>
void frmAssembly<Element>::ConvertUnitsInLabel() {
  // The program's own unit texts, as the layer's fields and reports give them.
  const std::array<int32_t, 5> columns{units::kInches, units::kDensity, units::kSpecificHeat, units::kRValue,
                                       units::kWeightPerArea};
  const int32_t system = gobjUnitConverter && gobjUnitConverter->IsMetric() ? units::kMetric : units::kEnglish;
  const units::UnitConverter converter;
  for (std::size_t c = 0; c < lblUnits.size(); ++c)
    lblUnits[c]->setText(QString::fromStdString(converter.UnitLabel(columns[c], system)));
}

template <class Element>
void frmAssembly<Element>::InsertLayer(int row) {
  // With three layers, the outside surface row asks for position 4, while the row at position 2
  // asks for position 2. The inside surface has no layer position, and the command then ends
  // without a change.
  const int position = row == kOutsideRow ? editor_.Sequence().Count() + 1 : editor_.Sequence().PositionOf(row);
  if (position < 1) return;
  const int inserted = editor_.InsertLayer(position, Text(kind_.texts.newLayer));
  if (inserted == 0) return;
  // Must precede the focus change, since the new layer's row is hidden until it has been
  // repositioned.
  DisplayValues();
  cboLayerDescription[static_cast<std::size_t>(inserted)]->setFocus();
  // Needed as well as the focus: the description box does not move the marker when it is entered,
  // as the value fields do.
  SelectLayer(inserted);
}

template <class Element>
void frmAssembly<Element>::DeleteLayer(int row) {
  // Taken before the deletion, while the row still has a position. It also serves afterwards to
  // find the layer that moved into the gap.
  const int position = editor_.Sequence().PositionOf(row);
  if (position < 1) return;
  // A refusal leaves the assembly as it was, so the message is enough and nothing is redrawn.
  if (!editor_.DeleteLayer(position)) {
    MsgBox(Text(kind_.texts.deleteRefused), MsgButtons::OK, MsgIcon::Exclamation, "");
    return;
  }
  DisplayValues();
  const int next = editor_.Sequence().RowAt(position);
  // Deleting position 2 of three layers selects the former third, now at position 2. Deleting
  // position 3 leaves that position empty, and the outside surface is selected instead. The 0 for
  // an empty position must not go to SelectLayer, where it would mean the inside surface row.
  SelectLayer(next != 0 ? next : kOutsideRow);
  if (next != 0) cboLayerDescription[static_cast<std::size_t>(next)]->setFocus();
  else csUnRValue[kOutsideRow]->setFocus();
}

// Saves, registers the element and closes, in that order. The dialog stays open when the save is
// refused or the registration does not succeed.
template <class Element>
void frmAssembly<Element>::cmdOK_Click() {
  if (!SaveData()) return;
  if (Trapped(kind_.formName, "cmdOK_Click", false, [this] {
        // The index is read after the save, so the element is registered under the index it then
        // has.
        completion.Register(element_.Index(), editor_.Name());
        return true;
      }))
    accept();
}

// The member definitions are in this source file and the header declares these instances extern,
// so another element type needs its own line here and in the header.
template class frmAssembly<VTMWallObj10::CWall>;
template class frmAssembly<VTMRoofObj10::CRoof>;

}  // namespace QRD41
