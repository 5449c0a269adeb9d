#pragma once
// The wall and roof assembly editors: the name and outside surface, the layer
// table from the inside film (row 0) to the outside film (row 9) with one
// row per layer, and the totals with the overall U-value. One form serves
// the four editors: the wall and the roof, each in the main window and as a
// quick editor (with OK, Cancel and Help) that the zone form opens.
//
// Every accepted edit goes into the assembly at once (AssemblyEditor); the
// form shows what follows from it.

// The assemblies name variables "slots", which Qt's headers define as a
// keyword: they come first.
#include "VTMRoofObj10/CRoof.h"
#include "VTMWallObj10/CWall.h"
// clang-format off
#include "QRD41/model/editors/AssemblyEditor.h"
#include "QRD41/model/editors/AssemblyLibrary.h"
#include "controls/csUnitNum.h"
// clang-format on

#include "QRD41/app/editors/QuickEditorCompletion.h"  // before Qt: it names "slots"
#include "QRD41/app/editors/EditorDialog.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include "vb/Event.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace QRD41 {

// What makes each of the four editors.
struct AssemblyFormKind {
  const char* formName;     // "frmWall", "frmRoof", "FrmWallModal", "frmRoofModal"
  const char* nameControl;  // "cboWallAssemblyName" or "cboRoofAssemblyName"
  const char* nameCaption;
  const char* caption;      // window title of the quick editor
  const AssemblyTexts& texts;
  std::string_view fileSuffix;  // the kind's data file in the project
  AssemblyKind assemblyKind;    // which assembly library it offers
  const tree::LibraryCategory& category;  // where a quick editor's new element is registered
  bool modal;
};
extern const AssemblyFormKind kWallForm, kRoofForm, kWallModalForm, kRoofModalForm;

template <class Element>
class frmAssembly : public EditorDialog {
 public:
  explicit frmAssembly(const AssemblyFormKind& kind, QWidget* parent = nullptr);
  ~frmAssembly() override;

  // Reads the assembly and material libraries of the unit system from the
  // program folder, binds the assembly to the project's files and loads
  // element `index` (0: a new one from the default record). False after the
  // failure was shown.
  bool Open(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder, int16_t index);
  // The same with the libraries of the running program's folder.
  bool Open(const std::filesystem::path& workFolder, int16_t index);
  // Checks and saves (the main-window editor only when it holds edits).
  // False after the refusal was shown, with the focus on the field.
  bool SaveData() override;
  void ConvertUnitsInLabel();
  // The layer commands, at the position of the layer `row` shows (the
  // outside surface row: after the outermost layer).
  void InsertLayer(int row);
  void DeleteLayer(int row);
  void SelectLayer(int row);
  int SelectedLayer() const { return selectedLayer_; }

  // Library picks: a whole assembly into the element, a material into the
  // layer of `row`; both show what follows.
  void TakeAssembly(std::size_t entry);
  void TakeMaterial(int row, std::size_t entry);
  const AssemblyLibraries& Libraries() const { return libraries_; }

  AssemblyEditor<Element>& Editor() { return editor_; }
  Element& Object() { return element_; }
  // Quick editors: what OK registers once the element is saved.
  QuickEditorCompletion completion;

  QComboBox* cboAssemblyName;
  QComboBox* cboOutsideSurfaceColor;
  controls::csUnitNum* csUnitNumAbsoptivity;
  std::array<QComboBox*, 10> cboLayerDescription{};  // rows 1..8
  std::array<controls::csUnitNum*, 10> csUnThickness{}, csUnDensity{}, csUnSpecificHeat{}, csUnRValue{}, csUnWeight{};
  std::array<QLabel*, 10> lblMarker{};
  std::array<QLabel*, 5> lblUnits{};
  std::array<QWidget*, 10> frmLayer{};
  controls::csUnitNum* csUnTotalThickness;
  controls::csUnitNum* csUnTotalRValue;
  controls::csUnitNum* csUnTotalWeight;
  controls::csUnitNum* csUnitNumOverAllUValue;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

 protected:
  void UnitsShown() override { ConvertUnitsInLabel(); }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  QWidget* BuildRow(int row);
  controls::csUnitNum* Field(QWidget* parent, const QString& name, int32_t units, const QString& format, int row);
  void Connect(int row);
  void NameLayerCells();
  void DisplayValues();
  void ShowRow(int row);
  void ShowTotals();
  void RepositionLayers();
  template <class Edit>
  void Edited(int row, Edit edit);
  QWidget* WidgetOf(const AssemblyField& field);
  bool TextValid(const AssemblyField& field);
  void cmdOK_Click();
  bool ReadLibraries(const std::filesystem::path& programFolder);
  void ConnectLibraryPicks(int row);

  const AssemblyFormKind& kind_;
  Element element_;
  AssemblyEditor<Element> editor_;
  AssemblyLibraries libraries_;
  bool nameTyped_ = false;              // the name was typed since the last pick
  std::array<bool, 10> descriptionTyped_{};  // a description typed since its last pick
  QVBoxLayout* layerRows_ = nullptr;
  bool open_ = false;
  int selectedLayer_ = -1;
  vb::Connection errorRelay_;
};

extern template class frmAssembly<VTMWallObj10::CWall>;
extern template class frmAssembly<VTMRoofObj10::CRoof>;
using frmWall = frmAssembly<VTMWallObj10::CWall>;
using frmRoof = frmAssembly<VTMRoofObj10::CRoof>;

}  // namespace QRD41
