#pragma once
// The program's main window: the project tree in the left pane, the editor
// of the selected tree node as a sub-window of the rest, the menus, the
// toolbar and the status bar; the window placement and options kept in the
// data server's settings store, the project that is open when the program
// starts, the recent-project entries and the exit that offers to save.

#include <QMainWindow>
#include <array>
#include <string>

#include "KVL21/ProjectDataServer.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace QRD41 {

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
  // Writes the tree back to the project's tree database.
  void SaveTreeviewData();
  // Shows the form of a tree node; the editor opens as a sub-window.
  bool DisplayForm(QTreeWidgetItem* node);
  // Enables the commands that apply to the selected tree node.
  void Toolbar_MenuSettings();
  // Stores the open project: asks first when bAsk, closes it when bClose,
  // reports the save when bAnnounce. False when cancelled or not stored.
  bool SaveProject(bool bClose, bool bAsk, bool bAnnounce);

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
  void mnuProjectExit_Click();
  void mnuViewOptions_Click();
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
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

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
  std::string ReadSetting(const char* key, const char* fallback, const char* section = "QRD41") const;
  void WriteSetting(const char* key, const std::string& value, const char* section = "QRD41");
  void WritePlacement();
  QAction* MenuAction(QMenu* menu, const char* name, const char* caption);

  KVL21::ProjectDataServer& pds_;
  bool mbActivated = false;
  bool mbBusy = false;
  bool mbRightButtonDown = false;
  std::string mstrUntitled;
  std::string mstrNewProjectName;
  std::string salesEngrEmail_;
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
};

}  // namespace QRD41
