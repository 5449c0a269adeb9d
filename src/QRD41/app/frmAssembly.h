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
#include "QRD41/model/AssemblyEditor.h"
#include "controls/csUnitNum.h"
// clang-format on

#include "QRD41/app/EditorDialog.h"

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
  bool modal;
};
extern const AssemblyFormKind kWallForm, kRoofForm, kWallModalForm, kRoofModalForm;

template <class Element>
class frmAssembly : public EditorDialog {
 public:
  explicit frmAssembly(const AssemblyFormKind& kind, QWidget* parent = nullptr);
  ~frmAssembly() override;

  // Binds the assembly to the project's files (working folder + prefix) and
  // loads element `index` (0: a new one from the default record). False
  // after the failure was shown.
  bool Open(const std::filesystem::path& projectFilePrefix, int16_t index);
  // Checks and saves (the main-window editor only when it holds edits).
  // False after the refusal was shown, with the focus on the field.
  bool SaveData() override;
  void ConvertUnitsInLabel();
  // The layer commands, at the selected row's position.
  void InsertLayer();
  void DeleteLayer();
  void SelectLayer(int row);
  int SelectedLayer() const { return selectedLayer_; }

  AssemblyEditor<Element>& Editor() { return editor_; }
  Element& Object() { return element_; }
  // Quick editors: called once the element is saved by OK (to register it).
  std::function<void(Element&)> onSaved;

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
  void DisplayValues();
  void ShowRow(int row);
  void ShowTotals();
  void RepositionLayers();
  template <class Edit>
  void Edited(int row, Edit edit);
  QWidget* WidgetOf(const AssemblyField& field);
  bool TextValid(const AssemblyField& field);
  void cmdOK_Click();

  const AssemblyFormKind& kind_;
  Element element_;
  AssemblyEditor<Element> editor_;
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
