#pragma once
// The program's main window: the project tree in the left pane, the editor
// of the selected tree node as a sub-window of the rest, the menus, the
// toolbar and the status bar; the window placement and options kept in the
// data server's settings store, the project that is open when the program
// starts, the recent-project entries and the exit that offers to save.

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KVL21/ProjectDataServer.h"

class QAction;
class QDialog;
class QDrag;
class QLabel;
class QMdiArea;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace VTMSystemObj10 {
class CAirSystem;
}
namespace mapi {
class MailLauncher;
}
namespace QRD41::tree {
struct ProjectFiles;
struct RecordResult;
enum class Category;
}

namespace QRD41::tree {
struct LibraryCategory;
}

namespace QRD41 {

struct SystemNode;

class MDIZelkor : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIZelkor(KVL21::ProjectDataServer& pds, QWidget* parent = nullptr);
  ~MDIZelkor() override;

  // The program's code in the suite configuration.
  std::string pdsg() const { return "QRD41"; }
  const std::string& SalesEngrEmail() const { return salesEngrEmail_; }
  void SetSalesEngrEmail(const std::string& address) { salesEngrEmail_ = address; }
  bool Busy() const { return mbBusy; }

  // The project tree's root node (node 1) and the selected node.
  QTreeWidgetItem* RootNode() const;
  QTreeWidgetItem* SelectedNode() const;
  // Builds the tree of the open project.
  void InitializeTreeView(bool allChecked);
  // Writes the tree into the project's tree table; false after the failure
  // was shown (a save must not store the records without their tree).
  bool SaveTreeviewData();
  // Shows the form of a tree node; the editor opens as a sub-window.
  bool DisplayForm(QTreeWidgetItem* node);
  // Enables the commands that apply to the selected tree node.
  void Toolbar_MenuSettings();

  // ---- The project tree (TreePane.cpp) ----
  // A click on a tree node: commits the open editor, opens the node's
  // editor, keeps Ctrl and Shift multi-selections, shows the pop-up menu of
  // a right-click.
  void tvwMain_NodeClick(QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers, bool rightButton);
  // Ends a multi-selection: no node stays marked, the count is 1.
  void ResetNodes();
  // After a command: a multi-selection ends (ResetNodes), and the selected
  // node's form is shown again unless `showForm` is false.
  void EndMultiSelection(bool showForm = true);
  // Whether a node is marked as part of a multi-selection.
  static bool IsMarked(const QTreeWidgetItem* node);
  // The air systems as a report run chooses them: the selected node and its
  // siblings, in tree order.
  std::vector<SystemNode> AirSystemNodes() const;
  // The node of a key, or nullptr.
  QTreeWidgetItem* NodeByKey(const QString& key) const;
  // The node whose editor is open.
  QTreeWidgetItem* EditedNode() const { return gnodeSelected; }
  void SetOpenFolderImage(const QString& key);
  void SetClosedFolderImage(const QString& key);
  // Writes the zones under the air system node `key` into the air system
  // and saves it; `system` is the editor's open air system, or nullptr.
  void SaveSystemSpaceLinks(const std::string& key, VTMSystemObj10::CAirSystem* system);
  // The input report of the chosen air systems (the selected air system
  // node and the marked ones beside it) in the builder's action: "Preview"
  // or "Print". Nothing when the selected node is no air system.
  void ViewSystemInputReport(const std::string& action);
  // The input report of the chosen library elements of the selected node's
  // folder, or of all its elements when the folder itself is selected.
  void ViewLibraryInputReport(const std::string& action);
  // The input report of the chosen zones of the selected zone's folder (the
  // unassigned zones or an air system), or of all unassigned zones when
  // their folder is selected.
  void ViewZoneInputReport(const std::string& action);
  // The input report of the selected node's kind in the builder's action;
  // from the Reports menu the open editor is committed first.
  void RunInputReport(const std::string& action, bool fromReportsMenu);
  // The weather reports dialog, modal, when the weather node is selected.
  void ViewWeatherReports();
  // Adds the rows of zones under "UAZ" that the tree table lacks.
  void UpdateTreeviewDatabase();
  // Adds the node of a library element a quick editor created under its
  // kind's folder, which keeps its children sorted; none when the folder
  // already has the element's node.
  void AddLibraryNode(const tree::LibraryCategory& category, const std::string& name, int16_t recIndex);
  // The pop-up menu of a name ("mnuzonespopup", ...).
  QMenu* PopupMenu(const char* name) const;
  // Offers to store the open project before another is opened or made:
  // commits the open editor, asks Yes/No/Cancel when bAsk and the project
  // is modified, reports the save when bAnnounce, closes the project when
  // bClose. False when cancelled, refused by the editor or not stored.
  bool SaveProject(bool bClose, bool bAsk, bool bAnnounce);
  // Shows or hides the library branch as the toolbar's "Library" button
  // says; the tree is written first and rebuilt, and the project
  // information opens.
  void ShowLibrary();

  // Commands of the menus and the toolbar.
  void mnuProjectNew_Click();
  void mnuProjectOpen_Click();
  void mnuPrj_Click(int index);
  void mnuProjectSave_Click();
  void mnuProjectSaveAs_Click();
  void mnuProjectProperties_Click();
  void mnuProjectDelete_Click();
  void mnuProjectArZelkor_Click();
  void mnuProjectRetrieveZelkor_Click();
  // Converts version-4.0 data (conversion/Convert40.cpp), and a version-3.0
  // project database (conversion/Convert30.cpp).
  void mnuProjectConvert40_Click();
  void mnuProjectConvert_Click();
  // Publishes the equipment tags of sized air systems, and e-mails the
  // project archive to the sales engineer (tags/ProjectTagCommands.cpp).
  void mnuProjectExportEquipmentTags_Click();
  void mnuProjectEmail_Click();
  void mnuProjectExit_Click();
  void mnuViewOptions_Click();
  void mnuReportsPrintView_Click();
  void mnuHelpContents_Click();
  void mnuHelpUsersManual_Click();
  void mnuHelpContactOstrane_Click();
  void mnuHelpAbout_Click();
  void tlbMain_ButtonClick(QAction* button);

  // The toolbar button of a key ("New", "Library", ...).
  QAction* Button(const QString& key) const;
  QMdiArea* ClientArea() const { return mdiArea_; }

  // What the main window asks of the user before it closes; the test seam
  // of the exit (the toolkit's close event calls it).
  bool QueryUnload();

 protected:
  void showEvent(QShowEvent* event) override;
  void PlaceSplitter();
  // Sizes and moves the window so that its frame lies inside the screen.
  void KeepOnScreen();
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The tree's focus and keys (TreePane.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusBar();
  void ShowClock();
  void MDIForm_Load();
  void MDIForm_Activate();
  void FirstActivation();
  void SetConfiguration();
  void LoadMRUList();
  void NewProject();
  void ShowCurrentProject();
  void RefreshAfterOpen(const std::string& workFolderBefore, bool modifiedBefore, int32_t status);
  void OpenFromServer(const std::string& name, bool fromList);
  bool ProjectModified() const;
  void SetTitleWithProject();
  void SetTreeviewDBPath();
  void UnloadEditor();
  void UnloadKeptEditors();
  // Whether an editor shows in the client area (none once the user closed it).
  bool EditorShown() const;
  std::string ReadSetting(const char* key, const char* fallback, const char* section = "QRD41") const;
  void WriteSetting(const char* key, const std::string& value, const char* section = "QRD41");
  void WritePlacement();
  QAction* MenuAction(QMenu* menu, const char* name, const char* caption);
  void ConnectTree();
  void BuildPopupMenus();
  void ConnectInputReportMenus();
  void DisplayPopupMenu(QTreeWidgetItem* node);
  void MarkRange(QTreeWidgetItem* anchor, QTreeWidgetItem* end);

  KVL21::ProjectDataServer& pds_;
  bool mbActivated = false;
  int treePaneWidth_ = 0;  // pixels, from the stored split position
  bool mbBusy = false;
  bool mbRightButtonDown = false;
  std::string mstrUntitled;
  std::string mstrNewProjectName;
  std::string salesEngrEmail_;
  bool settingsFailureTold_ = false;  // a settings file that cannot be written is said once
  // Placement as stored: twips, "True"/"False".
  std::string gstrMaximized, gstrMainHeight, gstrMainLeft, gstrMainTop, gstrMainWidth, gstrSplitPosition;

  QSplitter* SplResizeControls;
  QWidget* Picture1;
  QTreeWidget* tvwMain;
  QMdiArea* mdiArea_;
  QToolBar* tlbMain;
  QLabel* statusText_;
  QLabel* statusDate_;
  QLabel* statusTime_;
  std::array<QAction*, 5> mnuPrj{};
  QAction* mnuProjectSeperator3 = nullptr;

  // The project tree's state.
  QTreeWidgetItem* gnodeSelected = nullptr;  // the node whose editor is open
  std::vector<bool> mabNodeChecked = {false, false};  // check flags by NodeSeq, from the last write
  std::string mstrShiftAnchorKey;
  QPoint popupAt_;

 public:
  // ---- Tree commands (TreeCommands.cpp) ----
  // A toolbar button of the tree commands ("AddNew", "Duplicate", "Delete",
  // "Rotate", "Repair"); false for any other key.
  bool TreeCommandButton(const QString& key);
  void AddNewNode();
  void mnupopAddzone_Click();
  void mnupopNewSystem_Click();
  void mnuUnzonespopupNewZone_Click();
  void mnuSystemspopupNewsystem_Click();
  void mnuWallsPopupAddNew_Click();
  void mnuIndSystemspopupNewZone_Click();
  void Toolbar_Duplicate();
  void mnuzonespopupDuplicate_Click();
  void mnuIndSystemspopupDuplicate_Click();
  void mnuIndwallspopupDuplicate_Click();
  void Toolbar_Delete();
  void mnuzonespopupDelete_Click();
  void mnuIndSystemspopupDelete_Click();
  void mnuIndwallspopupDelete_Click();
  void mnuRightzonepopupMove_Click();
  void mnuRightzonepopupCopy_Click();
  void mnuRightzonepopupCancel_Click();
  void mnuEditDuplicate_Click();
  void mnuEditDelete_Click();
  void mnuEditRotate_Click();
  // The zone global replace over the selected and marked zones.
  void mnuEditReplace_Click();
  void mnuzonespopupRotate_Click();
  enum class DragState { Enter, Leave, Over };
  void tvwMain_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at);
  void tvwMain_DragOver(const QPoint& at, DragState state);
  void tvwMain_DragDrop(const QPoint& at, Qt::KeyboardModifiers modifiers);
  // The mouse and drag events of the tree's viewport; true when handled.
  bool TreeViewportEvent(QEvent* event);
  // The tree's drop-target highlight, or none.
  QTreeWidgetItem* DropHighlight() const { return mnodeDropHighlight; }
  // How a tree drag runs (the toolkit's drag by default) and which entry of
  // the drop pop-up is chosen (the user's by default): seams for tests.
  void SetDragRunner(std::function<void(QDrag&)> runner) { dragRunner_ = std::move(runner); }
  void SetDropMenuChooser(std::function<QAction*(QMenu&, const QPoint&)> chooser) {
    dropMenuChooser_ = std::move(chooser);
  }
  // How the conversion's modal choice runs (exec by default) and which
  // archive it reads: seams for tests.
  void SetConvertDialogRunner(std::function<void(QDialog&)> runner) { dialogRunner_ = std::move(runner); }
  void SetConvertArchiveChooser(std::function<std::optional<std::filesystem::path>()> chooser) {
    convertChooser_ = std::move(chooser);
  }
  // How the tag export's dialog runs (exec by default) and what starts the
  // mail program (the desktop's by default): seams for tests.
  void SetTagDialogRunner(std::function<void(QDialog&)> runner) { tagDialogRunner_ = std::move(runner); }
  void SetMailLauncher(mapi::MailLauncher* launcher) { mailLauncher_ = launcher; }
  // Which version-3.0 database the conversion reads: the file dialog by default.
  void SetConvert30Chooser(std::function<std::optional<std::filesystem::path>()> chooser) {
    convert30Chooser_ = std::move(chooser);
  }

 private:
  void ConnectTreeCommands();
  tree::ProjectFiles ProjectFiles() const;
  void RunBusy(std::initializer_list<const char*> buttons, const std::function<void()>& command);
  void NodeAddNew(const QString& folderText, const char* prefix, const QString& parentKey, int16_t image);
  void OpenReceivingFolder(QTreeWidgetItem* folder);
  QTreeWidgetItem* DuplicateNode(QTreeWidgetItem* source, tree::Category category, QTreeWidgetItem* parent);
  QTreeWidgetItem* DuplicateAirSystem(QTreeWidgetItem* system);
  // Runs a duplicate command unless one runs already.
  void Duplicating(const char* procedure, const std::function<void()>& command);
  bool CommitForDuplicate();
  void ZoneDuplicate();
  void ConfirmAndDelete(int32_t titleId, const char* procedure);
  tree::RecordResult DeleteItem(QTreeWidgetItem* item);
  void DeleteNodes();
  void SetDropHighlight(QTreeWidgetItem* node);
  void StartTreeDrag(QTreeWidgetItem* node, bool rightButton);
  void LeftDrop();
  void RightDrop(const QPoint& at);
  void Scroll(const QPoint& at);
  void ShowRotate();
  void ShowReplace();
  // The multi-space spreadsheet of the chosen zones or of the selected
  // folder's zones (forSelection), or of every zone.
  void ConnectSpreadsheetCommands();
  void ShowSpreadsheet(bool forSelection);

  bool mbDuplicating = false;     // a duplicate runs: no second one starts
  bool mbEditorCommitted = false; // a right drop committed the editor for the command it runs
  bool mbDragging = false;
  bool mbRightDragging = false;
  QTreeWidgetItem* mnodeDrag = nullptr;
  QTreeWidgetItem* mnodeRightClick = nullptr;
  QTreeWidgetItem* mnodeDropHighlight = nullptr;
  QPoint pressAt_;
  QPoint dragAt_;
  std::function<void(QDrag&)> dragRunner_;
  std::function<QAction*(QMenu&, const QPoint&)> dropMenuChooser_;

  // ---- Conversions (conversion/) ----
  // Runs the upgrade service on the open project; false when it failed (the
  // service has said why).
  bool UpgradeProjectData(int16_t fromVersion, int16_t toVersion, const std::filesystem::path& source);
  std::function<void(QDialog&)> dialogRunner_;
  std::function<std::optional<std::filesystem::path>()> convertChooser_;
  std::function<std::optional<std::filesystem::path>()> convert30Chooser_;

  // ---- Tag export and e-mail (tags/) ----
  // Hands the archive to the mail program addressed to the sales engineer;
  // says where the archive is when no mail program takes it.
  void EmailSetup(const std::string& address, const std::string& archive);
  std::function<void(QDialog&)> tagDialogRunner_;
  mapi::MailLauncher* mailLauncher_ = nullptr;
};

}  // namespace QRD41
