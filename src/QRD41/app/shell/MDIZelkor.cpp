/*
 * Builds the main window and runs the project commands from it. The constructor creates the
 * widgets and reads the stored placement; the first show then opens the startup project or a new
 * one and fills the tree. Menu items and toolbar buttons lead to the same handlers. A project
 * command commits the open editor with SaveData, calls the project data server, and by the
 * returned status renews the tree path, tree, title, recent list and editor. The modified flags
 * and the tree path are shared between these steps, so their order matters. Closing goes through
 * QueryUnload, which can refuse.
 */
#include "QRD41/app/system/frmSystem.h"  // before Qt: its libraries name variables "slots"
#include "QRD41/app/shell/MDIZelkor.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QSplitter>
#include <algorithm>
#include <cmath>

#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/Support.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/shell/frmSplash.h"
#include "KVL21/ProjectFolders.h"
#include "QRD41/model/shell/basZelkor.h"
#include "os/Files.h"
#include "os/desktop/Desktop.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "MDIZelkor";
constexpr const char* kSection = "QRD41";
// The unit system and the sales engineer's address are kept under this section, apart from the
// window's own settings.
constexpr const char* kSuiteSection = "XXXYY";
// Placements are stored in twips, 1440 to the inch, which at 96 dots per inch makes 15 to the
// pixel: a stored width of 12000 is 800 pixels.
constexpr double kTwipsPerPixel = 15.0;
// Bounds both the menu entries BuildMenus creates and those LoadMRUList fills. It must stay below
// 10, because mnuPrj_Click relies on a one-digit number in the caption.
constexpr int kRecentEntries = 5;

// A stored placement in pixels; a damaged value (1e300, NaN) is held to
// what any screen could show.
int Pixels(const std::string& twips) {
  constexpr double kLimit = 1e6;
  // "3015" gives 201 pixels. The clamp comes before the rounding, so the cast to int cannot
  // overflow; 1e300 ends as 1000000, while NaN and infinity end as 0.
  const double pixels = vb::Val(twips) / kTwipsPerPixel;
  return std::isfinite(pixels) ? static_cast<int>(std::lround(std::clamp(pixels, -kLimit, kLimit))) : 0;
}

// The stored placement kept on the screen the window opens on: a window
// larger than the screen, or beside it, is what a damaged setting gives.
QRect OnScreen(QRect frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return frame;
  const QRect available = screen->availableGeometry();
  // The size is cut first, so that the ranges below are valid: std::clamp needs its lower bound
  // not above its upper one. A zero or negative size becomes 1.
  frame.setSize(frame.size().boundedTo(available.size()).expandedTo(QSize(1, 1)));
  // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a frame 800
  // wide stored at 1500 moves to 1120.
  frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
  return frame;
}
// The reverse of Pixels: 201 gives "3015". Str puts a blank before a positive number, which Trim
// takes off.
std::string Twips(int pixels) { return vb::Trim(vb::Str(static_cast<float>(pixels * kTwipsPerPixel))); }

// The project's name on the tree's root; nothing while the tree is empty
// (a project that could not be shown keeps no root).
void ShowNameOnRoot(QTreeWidgetItem* root, const std::string& name) {
  if (root) root->setText(0, QString::fromStdString(name));
}

// A stored placement value: the current one when above its limit, else the
// limit's text.
std::string AtLeast(int pixels, double limitTwips) {
  // With a limit of 12000, 900 pixels give "13500", while 700 pixels are 10500 twips and give
  // "12000".
  const double twips = pixels * kTwipsPerPixel;
  return twips > limitTwips ? Twips(pixels) : vb::Trim(vb::Str(static_cast<int32_t>(limitTwips)));
}

// One toolbar button. The key becomes the action's text and data, by which Button and
// tlbMain_ButtonClick find it. The tip must differ from the key, or the translation takes it for
// Qt's default tool tip and skips it. Stored tool tips are found by position, separators included,
// so a button or separator put in the middle shifts the numbers of those after it.
struct ButtonDesign {
  const char* key;
  QStyle::StandardPixmap icon;
  const char* tip;
  bool separatorBefore;
};

// The toolbar's buttons in their order, with the design tool tips.
const ButtonDesign kButtons[] = {
    {"New", QStyle::SP_FileIcon, "Create a new project", false},
    {"Open", QStyle::SP_DialogOpenButton, "Open an existing project", false},
    {"Save", QStyle::SP_DialogSaveButton, "Save the current project", false},
    {"Description", QStyle::SP_FileDialogInfoView, "Change the project description", false},
    {"Archive", QStyle::SP_DriveHDIcon, "Archive the current project", true},
    {"Retrieve", QStyle::SP_DriveCDIcon, "Retrieve an archived project", false},
    {"ExportEquipmentTags", QStyle::SP_ArrowUp, "Publish equipment sizing requirements", false},
    {"Email", QStyle::SP_DirLinkIcon, "Archive the project and e-mail it to your sales engineer", false},
    {"AddNew", QStyle::SP_FileDialogNewFolder, "Add a new item", true},
    {"Duplicate", QStyle::SP_FileDialogContentsView, "Duplicate the selected item", false},
    {"Delete", QStyle::SP_TrashIcon, "Delete the selected item", false},
    {"Replace", QStyle::SP_BrowserReload, "Replace values with new data", false},
    {"Rotate", QStyle::SP_ArrowRight, "Rotate: change the orientation of the zones", false},
    {"Options", QStyle::SP_FileDialogDetailedView, "Program options", true},
    {"Inputs", QStyle::SP_FileDialogListView, "Print or view the input reports", false},
    {"PrintView", QStyle::SP_ComputerIcon, "Print or view the load results", false},
    {"Library", QStyle::SP_DirIcon, "Show the libraries", false},
    {"ZSpreadsheet", QStyle::SP_FileDialogStart, "Spreadsheet input", false},
    {"Expand", QStyle::SP_ArrowDown, "Expand", true},
    {"Collapse", QStyle::SP_ArrowUp, "Collapse", false},
    {"Help", QStyle::SP_DialogHelpButton, "View help", true},
    {"Repair", QStyle::SP_DialogApplyButton, "Repair the project data", false},
};

}  // namespace

// The Build calls must come before MDIForm_Load, which translates the menus, buttons and panels
// they create and uses the splitter.
MDIZelkor::MDIZelkor(KVL21::ProjectDataServer& pds, QWidget* parent) : QMainWindow(parent), pds_(pds) {
  setObjectName("MDIZelkor");
  setWindowTitle("Zelkor");
  // Every window of the program, the editors inside the main window too,
  // carries the program's own mark instead of the toolkit's.
  QApplication::setWindowIcon(ProgramIcon());
  Picture1 = new QWidget;
  Picture1->setObjectName("Picture1");
  tvwMain = new QTreeWidget(Picture1);
  tvwMain->setObjectName("tvwMain");
  tvwMain->setHeaderHidden(true);
  auto* pane = new QVBoxLayout(Picture1);
  pane->setContentsMargins(0, 0, 0, 0);
  pane->addWidget(tvwMain);
  mdiArea_ = new QMdiArea;
  mdiArea_->setObjectName("mdiClient");
  SplResizeControls = new QSplitter(Qt::Horizontal);
  SplResizeControls->setObjectName("SplResizeControls");
  // The splitter takes ownership of both panes and the window that of the splitter, so none of
  // them is deleted by hand.
  SplResizeControls->addWidget(Picture1);
  SplResizeControls->addWidget(mdiArea_);
  // Only the editor area gets a stretch factor, so widening the window leaves the tree pane's
  // width alone.
  SplResizeControls->setStretchFactor(1, 1);
  SplResizeControls->setChildrenCollapsible(false);
  // 400 twips are 26 pixels once the cast drops the fraction. As the panes cannot be collapsed,
  // the tree always keeps at least this width.
  Picture1->setMinimumWidth(static_cast<int>(400 / kTwipsPerPixel));
  setCentralWidget(SplResizeControls);
  BuildMenus();
  BuildPopupMenus();
  ConnectInputReportMenus();
  BuildToolbar();
  BuildStatusBar();
  gMainWindow = this;
  // The function keeps a pointer to this window, so it may not outlive it; the destructor clears
  // it.
  gShowStatus = [this](const std::string& text) {
    statusText_->setText(QString::fromStdString(text));
    StatusShown(text);
  };
  ConnectTree();
  ConnectTreeCommands();
  ConnectSpreadsheetCommands();
  MDIForm_Load();
}

MDIZelkor::~MDIZelkor() {
  // Cleared only while it still points here, so that another window that has registered itself
  // since is not lost.
  if (gMainWindow == this) gMainWindow = nullptr;
  gShowStatus = nullptr;
}

// The object name is the key under which the translation looks up the caption, and the one
// findChild uses, so renaming an action breaks both. The caption given here is the design text
// that the translation replaces.
QAction* MDIZelkor::MenuAction(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

void MDIZelkor::BuildMenus() {
  QMenu* project = menuBar()->addMenu("&Project");
  project->setObjectName("mnuProject");
  connect(MenuAction(project, "mnuProjectNew", "&New"), &QAction::triggered, this, [this] { mnuProjectNew_Click(); });
  connect(MenuAction(project, "mnuProjectOpen", "&Open..."), &QAction::triggered, this, [this] { mnuProjectOpen_Click(); });
  connect(MenuAction(project, "mnuProjectSave", "&Save"), &QAction::triggered, this, [this] { mnuProjectSave_Click(); });
  connect(MenuAction(project, "mnuProjectSaveAs", "Save &As..."), &QAction::triggered, this,
          [this] { mnuProjectSaveAs_Click(); });
  connect(MenuAction(project, "mnuProjectDelete", "&Delete"), &QAction::triggered, this,
          [this] { mnuProjectDelete_Click(); });
  project->addSeparator();
  connect(MenuAction(project, "mnuProjectProperties", "&Properties"), &QAction::triggered, this,
          [this] { mnuProjectProperties_Click(); });
  project->addSeparator();
  connect(MenuAction(project, "mnuProjectArZelkor", "Archive Zelkor v4.1 Data..."), &QAction::triggered, this,
          [this] { mnuProjectArZelkor_Click(); });
  connect(MenuAction(project, "mnuProjectRetrieveZelkor", "Retrieve Zelkor v4.1 Data..."), &QAction::triggered,
          this, [this] { mnuProjectRetrieveZelkor_Click(); });
  connect(MenuAction(project, "mnuProjectConvert40", "Convert Zelkor v4.0 Data..."), &QAction::triggered, this,
          [this] { mnuProjectConvert40_Click(); });
  connect(MenuAction(project, "mnuProjectConvert", "Convert Zelkor v3.0 Data..."), &QAction::triggered, this,
          [this] { mnuProjectConvert_Click(); });
  project->addSeparator();
  connect(MenuAction(project, "mnuProjectExportEquipmentTags", "Publish Equipment Sizing Requirements..."),
          &QAction::triggered, this, [this] { mnuProjectExportEquipmentTags_Click(); });
  connect(MenuAction(project, "mnuProjectEmail", "Send &Email to Sales Engineer"), &QAction::triggered, this,
          [this] { mnuProjectEmail_Click(); });
  // Kept as a member because LoadMRUList hides it while there is no recent project to show under
  // it.
  mnuProjectSeperator3 = project->addSeparator();
  mnuProjectSeperator3->setObjectName("mnuProjectSeperator3");
  for (int i = 0; i < kRecentEntries; ++i) {
    mnuPrj[i] = MenuAction(project, "", "");
    // The index in parentheses makes these a control array for the translation: name mnuPrj, index
    // 0 to 4.
    mnuPrj[i]->setObjectName(QString("mnuPrj(%1)").arg(i));
    // A placeholder only; LoadMRUList writes the project's caption or hides the entry.
    mnuPrj[i]->setText(QString("Project %1").arg(i + 1));
    // The index is captured by value, as the loop variable is gone when the user clicks.
    connect(mnuPrj[i], &QAction::triggered, this, [this, i] { mnuPrj_Click(i); });
  }
  project->addSeparator();
  connect(MenuAction(project, "mnuProjectExit", "E&xit"), &QAction::triggered, this, [this] { mnuProjectExit_Click(); });

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  MenuAction(edit, "mnuEditAddNew", "Add &New");
  MenuAction(edit, "mnuEditDuplicate", "Du&plicate");
  MenuAction(edit, "mnuEditDelete", "&Delete");
  MenuAction(edit, "mnuEditReplace", "R&eplace");
  MenuAction(edit, "mnuEditRotate", "R&otate");
  edit->addSeparator();
  MenuAction(edit, "Spreadsheet", "&Spreadsheet Input");

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("mnuView");
  connect(MenuAction(view, "mnuViewOptions", "&Options"), &QAction::triggered, this, [this] { mnuViewOptions_Click(); });

  QMenu* reports = menuBar()->addMenu("&Reports");
  reports->setObjectName("mnuReports");
  // The toolbar's Inputs button finds this action and mnuReportsPrintViewInputs by object name and
  // uses the result unchecked, so both names must stay as they are.
  MenuAction(reports, "mnuReportsViewInputs", "View &Inputs");
  MenuAction(reports, "mnuReportsPrintInputs", "&Print Inputs");
  MenuAction(reports, "mnuReportsPrintViewInputs", "Print/&View Inputs");
  connect(MenuAction(reports, "mnuReportsPrintView", "Print/View &Load Results"), &QAction::triggered, this,
          [this] { mnuReportsPrintView_Click(); });

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  connect(MenuAction(help, "mnuHelpContents", "&Contents and Index"), &QAction::triggered, this,
          [this] { mnuHelpContents_Click(); });
  connect(MenuAction(help, "mnuHelpUsersManual", "User's Manual"), &QAction::triggered, this,
          [this] { mnuHelpUsersManual_Click(); });
  help->addSeparator();
  connect(MenuAction(help, "mnuHelpContactOstrane", "Contact Software Support..."), &QAction::triggered, this,
          [this] { mnuHelpContactOstrane_Click(); });
  // The maker's web pages open in the desktop's browser.
  auto page = [this, help](const char* name, const char* caption, const char* address) {
    // Only the pointer is captured, so the address must be a text that lives as long as the
    // window, such as a constant.
    connect(MenuAction(help, name, caption), &QAction::triggered, this, [address] { SayIfNotOpened(os::OpenAddress(address), address); });
  };
  page("mnuHelpR48IISupport", "Support Web Site", kSupportPage);
  help->addSeparator();
  page("mnuHelpCheckForProgramUpdates", "Check for Program Updates", kUpdatesPage);
  help->addSeparator();
  page("mnuHelpNewsletterSubscribe", "Newsletter", kNewsletterPage);
  page("mnuHelpR48IISoftwareTraining", "Software Training", kTrainingPage);
  page("mnuHelpR48IISoftwareWebSite", "Software Web Site", kSoftwarePage);
  page("mnuHelpOstraneCommercialWebSite", "Company Web Site", kCommercialPage);
  help->addSeparator();
  connect(MenuAction(help, "mnuHelpAbout", "&About Zelkor..."), &QAction::triggered, this,
          [this] { mnuHelpAbout_Click(); });
}

void MDIZelkor::BuildToolbar() {
  tlbMain = addToolBar("Toolbar");
  tlbMain->setObjectName("tlbMain");
  tlbMain->setMovable(false);
  tlbMain->setIconSize(QSize(20, 20));
  for (const ButtonDesign& design : kButtons) {
    if (design.separatorBefore) tlbMain->addSeparator();
    QAction* button = tlbMain->addAction(style()->standardIcon(design.icon), design.key);
    // The data carries the key apart from the text, so the click handler does not depend on what
    // the button shows.
    button->setData(QString(design.key));
    button->setToolTip(design.tip);
    button->setProperty("Tag", QString(design.tip));
    // The check mark tells whether the libraries are shown. Qt flips it before the click handler
    // runs, so ShowLibrary reads the wanted state from it.
    if (QString(design.key) == "Library") button->setCheckable(true);
  }
  // A single connection serves all buttons. It reacts to clicks only: setChecked from code does
  // not emit actionTriggered, so setting the Library button does not start ShowLibrary.
  connect(tlbMain, &QToolBar::actionTriggered, this, [this](QAction* button) { tlbMain_ButtonClick(button); });
}

void MDIZelkor::BuildStatusBar() {
  QStatusBar* staMain = statusBar();
  staMain->setObjectName("staMain");
  // The labels are created in the order of their panel numbers for the translation: the message is
  // Panel1, the date Panel2 and the time Panel3.
  statusText_ = new QLabel("Ready", staMain);
  statusDate_ = new QLabel(staMain);
  statusTime_ = new QLabel(staMain);
  staMain->addWidget(statusText_, 1);
  staMain->addPermanentWidget(statusDate_);
  staMain->addPermanentWidget(statusTime_);
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [this] { ShowClock(); });
  // The tick is every 15 seconds, so the time shown can lag by that much. The timer is the
  // window's child and ends with it.
  clock->start(15000);
}

void MDIZelkor::ShowClock() {
  const QDateTime now = QDateTime::currentDateTime();
  statusDate_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
  statusTime_->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

// Gives null for an unknown key. Callers here use the Library button without a test, so that key
// must stay in kButtons.
QAction* MDIZelkor::Button(const QString& key) const {
  for (QAction* button : tlbMain->actions())
    if (button->data().toString() == key) return button;
  return nullptr;
}

std::string MDIZelkor::ReadSetting(const char* key, const char* fallback, const char* section) const {
  std::string value;
  pds_.ReadSetting(key, value, fallback, section);
  return value;
}

void MDIZelkor::WriteSetting(const char* key, const std::string& value, const char* section) {
  // The exchange sets the flag at the first failure and returns its old value, so the message
  // appears once per window. Without it, a settings file that cannot be written would bring twelve
  // messages in FirstActivation alone.
  if (pds_.WriteSetting(key, value, section) == KVL21::kDone || std::exchange(settingsFailureTold_, true)) return;
  MsgBox(Text(6443) + pds_.SettingsFile().string() + Text(6444), MsgButtons::OK, MsgIcon::Exclamation);
}

void MDIZelkor::MDIForm_Load() {
  Trapped(kModule, "MDIForm_Load", [&] {
    // Translation comes first: it works on the design captions, and the title and status text set
    // below must not be overwritten by it.
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    mstrUntitled = Text(3298);
    mstrNewProjectName = mstrUntitled;
    // The placement is kept as stored text in twips, with the design values as fallbacks: 8520
    // high is 568 pixels and 3015 for the split is 201.
    gstrMaximized = ReadSetting("Maximized", "False");
    gstrMainHeight = ReadSetting("MainHeight", "8520");
    gstrMainLeft = ReadSetting("MainLeft", "0");
    gstrMainTop = ReadSetting("MainTop", "75");
    gstrMainWidth = ReadSetting("MainWidth", "12000");
    gstrSplitPosition = ReadSetting("SplitPosition", "3015");
    // Any value other than "false", in whatever case, counts as maximized. The next test reads
    // MainWidth again with an empty fallback, because gstrMainWidth already holds 12000 when
    // nothing is stored and could not show a first start.
    if (!vb::EqualsNoCase(gstrMaximized, "FALSE")) {
      setWindowState(Qt::WindowMaximized);
    } else if (ReadSetting("MainWidth", "").empty() && screen()) {
      // The first start: the whole screen, kept as the placement.
      const QRect available = screen()->availableGeometry();
      setGeometry(available);
      // FirstActivation writes these values, so the next start finds a stored width and no longer
      // counts as the first.
      gstrMainLeft = Twips(available.left());
      gstrMainTop = Twips(available.top());
      gstrMainWidth = Twips(available.width());
      gstrMainHeight = Twips(available.height());
    } else {
      setGeometry(
          OnScreen(QRect(Pixels(gstrMainLeft), Pixels(gstrMainTop), Pixels(gstrMainWidth), Pixels(gstrMainHeight))));
    }
    // The tree pane ends at the stored split position, the one Exit stores:
    // a pane wider than the position would grow at every start.
    treePaneWidth_ = Pixels(gstrSplitPosition);
    PlaceSplitter();
    setWindowTitle(QString::fromStdString(gstrAppTitle));
    ShowMessage("");
  });
  // The date and time panels are filled by the window, not translated.
  ShowClock();
}

// The first show completes the placement before MDIForm_Activate sets mbActivated; later shows
// leave the user's size and split alone. KeepOnScreen goes first because it can change the width
// that PlaceSplitter divides.
void MDIZelkor::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!mbActivated) {
    KeepOnScreen();
    // Sizes given while the window was hidden only set proportions of a
    // splitter that had no width yet: the pane gets its width once shown.
    PlaceSplitter();
  }
  MDIForm_Activate();
}

void MDIZelkor::PlaceSplitter() {
  // With a pane of 201 and a splitter of 800 the editor area gets 599. The lower bound of 1 keeps
  // its size positive when the splitter is narrower than the pane.
  SplResizeControls->setSizes({treePaneWidth_, std::max(1, SplResizeControls->width() - treePaneWidth_)});
}

void MDIZelkor::KeepOnScreen() {
  if (!screen() || isMaximized()) return;
  // The frame (title bar included) inside the screen's free area: a stored
  // placement from another screen, or the frame added to the stored size,
  // must not put the title bar out of reach.
  const QRect available = screen()->availableGeometry();
  // resize takes the size without borders and title bar, while the free area has to hold them as
  // well, so their share is taken off first.
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  resize(size().boundedTo(available.size() - frameExtra));
  const QRect frame = frameGeometry();
  // When the window cannot shrink to the free area, the upper bound would fall below the lower
  // one, which std::clamp does not allow. The inner max then puts the frame at the left or top
  // edge, with the title bar in view.
  move(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())),
       std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
}

void MDIZelkor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes both when the window gains and when it loses activation; only the gain counts.
  // This is how a change made in the options dialog reaches the tree once the dialog is gone.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

void MDIZelkor::MDIForm_Activate() {
  Trapped(kModule, "MDIForm_Activate", [&] {
    if (!mbActivated) FirstActivation();
    if (gbOptionsChanged) {
      // The options dialog changed the library option: the tree follows it.
      QAction* library = Button("Library");
      const bool wanted = OptionOn(gstrShowLib);
      // ShowLibrary first stores the tree under gstrShowLib and then takes the new option from the
      // button, so both are prepared here. If libraries are shown and the option was turned off,
      // gstrShowLib goes back to on and the button to off; the tree is stored with libraries and
      // rebuilt without them.
      if (wanted != library->isChecked()) {
        gstrShowLib = OptionText(library->isChecked());  // the tree shown is written as it stands
        library->setChecked(wanted);
        ShowLibrary();
      }
      gbOptionsChanged = 0;
    }
  });
}

void MDIZelkor::FirstActivation() {
  mbActivated = true;  // once, even when a step below fails
  // Read before SetConfiguration, which builds the first tree; ShowLibrary likewise sets this
  // option before it rebuilds.
  gstrShowLib = ReadSetting("ShowLib", "True");
  SetConfiguration();
  LoadMRUList();
  // There may be no root here: SetConfiguration can return without building a tree.
  if (RootNode()) {
    RootNode()->setExpanded(true);
    tvwMain->setCurrentItem(RootNode());
  }
  gstrBeepSound = ReadSetting("BeepSound", "False");
  gstrShowErrMsgs = ReadSetting("ShowErrMsgs", "False");
  gstrShowAdvReport = ReadSetting("ShowAdvReport", "False");
  gstrRTSCalcMethod = ReadSetting("RTSCalcMethod", "False");
  salesEngrEmail_ = ReadSetting("SalesEngrEmail", "", kSuiteSection);
  // The values just read are written back, so that settings which were missing are stored with
  // their fallbacks.
  WriteSetting("BeepSound", gstrBeepSound);
  WriteSetting("ShowErrMsgs", gstrShowErrMsgs);
  WriteSetting("ShowLib", gstrShowLib);
  WriteSetting("ShowAdvReport", gstrShowAdvReport);
  WriteSetting("RTSCalcMethod", gstrRTSCalcMethod);
  WriteSetting("Maximized", gstrMaximized);
  WriteSetting("MainHeight", gstrMainHeight);
  WriteSetting("MainLeft", gstrMainLeft);
  WriteSetting("MainTop", gstrMainTop);
  WriteSetting("MainWidth", gstrMainWidth);
  WriteSetting("SplitPosition", gstrSplitPosition);
  WriteSetting("SalesEngrEmail", salesEngrEmail_, kSuiteSection);
  // While this is set, toolbar clicks, the project commands that test it and the closing of the
  // window are refused. It is released only after the project and the settings are loaded.
  mbBusy = false;
  Toolbar_MenuSettings();
  Button("Library")->setChecked(OptionOn(gstrShowLib));
  gnSelectedCount = 1;
}

// Must be called again whenever the current project or its work folder may have changed, and
// before InitializeTreeView. Without a project the path is empty.
void MDIZelkor::SetTreeviewDBPath() {
  gstrTreeviewDBPath = pds_.HasCurrentProject()
                           ? (std::filesystem::path(pds_.CurrentProject().WorkFolder()) / (pds_.FilePrefix() + "OTH.MDB")).string()
                           : std::string();
}

void MDIZelkor::SetTitleWithProject() {
  const std::string name = pds_.HasCurrentProject() ? pds_.CurrentProject().Name() : mstrNewProjectName;
  setWindowTitle(QString::fromStdString(gstrAppTitle + " [" + name + "]"));
}

void MDIZelkor::SetConfiguration() {
  Trapped(kModule, "SetConfiguration", [&] {
    int32_t count = 0;
    // count tells whether a project was given for the start. It is also set to 0 when opening that
    // project fails, which leads to the new project further down.
    gnProjectHandle = pds_.StartupProject(count, 0);
    if (gnProjectHandle == KVL21::kDone && count > 0) {
      gnProjectHandle = pds_.OpenProject("", pds_.FilePrefix(), true);
      if (gnProjectHandle == KVL21::kFailed) {
        // The server said why the named project was not opened: the
        // program starts with a new one instead of none.
        count = 0;
      } else if (gnProjectHandle == KVL21::kCancelled) {
        // Cancelled with no project leaves nothing to show, so the program ends. With a project
        // still there, its tree is built first and a new project then takes its place.
        if (!pds_.HasCurrentProject()) {
          // Quit is posted to the event loop, because this can run from the first show, before the
          // loop has started, when a direct quit would have no effect. The return leaves only this
          // function; FirstActivation carries on until then.
          QTimer::singleShot(0, qApp, &QApplication::quit);
          return;
        }
        SetTreeviewDBPath();
        InitializeTreeView(false);
        pds_.SetModified(false);
        NewProject();
      } else {
        SetTreeviewDBPath();
        InitializeTreeView(false);
        SetTitleWithProject();
        LoadMRUList();
      }
    }
    // Only a stored "0", blanks aside, means English units, and that is also the fallback; any
    // other text chooses metric.
    UseUnitSystem(vb::Trim(ReadSetting("Metric", "0", kSuiteSection)) == "0" ? "ENGLISH" : "METRIC");
    if (count == 0) {
      pds_.SetModified(false);
      // The new project comes before the path, since the path is made from that project's work
      // folder.
      NewProject();
      SetTreeviewDBPath();
      InitializeTreeView(false);
    }
    DisplayForm(SelectedNode());
    // Cleared last, so that building the tree and opening the first editor do not make an
    // untouched project ask to be saved.
    pds_.SetModified(false);
  });
}

void MDIZelkor::LoadMRUList() {
  Trapped(kModule, "LoadMRUList", [&] {
    const KVL21::PdsRecentProjects recent = pds_.RecentProjects();
    int n = 0;
    mnuProjectSeperator3->setVisible(false);
    // i runs through the server's list, which starts at 1, and n counts the entries shown. If the
    // second project belongs to another program, the third takes mnuPrj[1] and is numbered 2.
    for (int32_t i = 1; i <= recent.Count() && n < kRecentEntries; ++i) {
      const KVL21::RecentProject& entry = recent.Item(i);
      if (!vb::EqualsNoCase(vb::Trim(entry.ProgramCode), vb::Trim(pds_.FilePrefix()))) continue;
      mnuProjectSeperator3->setVisible(true);
      // mnuPrj_Click cuts off the first five characters to get the project's text back: "&2 -
      // Clinic" gives "Clinic". A change to this format needs the same change there.
      mnuPrj[n]->setText(QString("&%1 - %2").arg(n + 1).arg(QString::fromStdString(entry.DisplayText)));
      mnuPrj[n]->setEnabled(true);
      mnuPrj[n]->setVisible(true);
      ++n;
    }
    for (; n < kRecentEntries; ++n) mnuPrj[n]->setVisible(false);
  });
}

QTreeWidgetItem* MDIZelkor::RootNode() const { return tvwMain->topLevelItem(0); }

QTreeWidgetItem* MDIZelkor::SelectedNode() const { return tvwMain->currentItem(); }

// Only the active editor is closed; kept editors that are not active stay loaded until
// UnloadKeptEditors.
void MDIZelkor::UnloadEditor() {
  // Every editor stores what it holds as it closes; a kept editor's window is
  // only hidden by its close, to be shown again.
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow()) active->close();
}

// Either flag makes the project count as modified, so giving up its changes means clearing both,
// as OpenFromServer and QueryUnload do.
bool MDIZelkor::ProjectModified() const {
  return pds_.Modified() || (pds_.HasCurrentProject() && pds_.CurrentProject().Modified());
}

// subWindowList returns its own list, so deleting windows inside the loop does not disturb it.
void MDIZelkor::UnloadKeptEditors() {
  // A kept editor is unloaded without a commit: what it holds was committed or is given up.
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (KeptLoaded(window)) delete window;
}

// bAsk puts the question when there are changes, bAnnounce confirms a save, and bClose also closes
// the project afterwards. False means the user cancelled, the editor refused its commit or a store
// failed; the caller must then leave the project as it is.
bool MDIZelkor::SaveProject(bool bClose, bool bAsk, bool bAnnounce) {
  return Trapped(kModule, "SaveProject", false, [&] {
    mbRightButtonDown = false;
    if (QTreeWidgetItem* root = RootNode()) {
      tvwMain->setCurrentItem(root);
      tvwMain_NodeClick(root, Qt::NoModifier, false);
      // The open editor refused its commit (and said why): nothing is saved or closed.
      if (SelectedNode() != root) return false;
    }
    // Noted now, because after CloseProject the project can no longer be asked for the folder to
    // remove.
    const std::string workFolder = pds_.HasCurrentProject() ? pds_.CurrentProject().WorkFolder() : std::string();
    // Yes is the starting value, so without bAsk or without changes the project is saved unasked.
    MsgAnswer answer = MsgAnswer::Yes;
    if (ProjectModified() && bAsk) {
      answer = MsgBox(Text(3329) + pds_.CurrentProject().Name() + "'?", MsgButtons::YesNoCancel, MsgIcon::Question,
                      Text(3330));
    }
    gnProjectHandle = static_cast<int32_t>(answer);
    if (answer == MsgAnswer::Cancel) return false;
    if (answer == MsgAnswer::Yes) {
      // The tree goes into its database before the server saves, so that the save finds the rows
      // as shown.
      if (!SaveTreeviewData()) return false;
      gnProjectHandle = pds_.SaveProject();
      if (gnProjectHandle != KVL21::kDone) return false;
      if (bAnnounce)
        MsgBox(Text(3331) + " " + pds_.CurrentProject().Name() + " " + Text(3332), MsgButtons::OK,
               MsgIcon::Information, gstrAppTitle);
    } else {
      UnloadKeptEditors();
      // With the libraries shown, the tree is stored even after the answer No.
      if (Button("Library")->isChecked()) {
        UpdateTreeviewDatabase();
        SaveTreeviewData();
      }
    }
    // Saving can move the project to another folder, so the path is made anew.
    SetTreeviewDBPath();
    if (bClose) {
      // Editors go before the project, because they store what they hold as they close. The work
      // folder is removed last, when the project is closed.
      UnloadEditor();
      UnloadKeptEditors();
      pds_.SetModified(false);
      if (pds_.HasCurrentProject()) pds_.CurrentProject().SetModified(false);
      gnProjectHandle = pds_.CloseProject();
      RemoveWorkingFolder(workFolder);
    }
    return true;
  });
}

void MDIZelkor::ShowLibrary() {
  Trapped(kModule, "ShowLibrary", [&] {
    SaveTreeviewData();  // under the option still in force, so the rows match the tree shown
    gstrShowLib = OptionText(Button("Library")->isChecked());
    // The rebuild follows the new option, so it has to come after gstrShowLib is set from the
    // button.
    InitializeTreeView(false);
    if (OptionOn(gstrShowLib))
      for (const char* key : {"WALL", "ROOF", "SHADE", "DOOR", "WIND"}) SetClosedFolderImage(key);
    // Taken again from the rebuilt tree, since the node chosen before belonged to the old one.
    gnodeSelected = SelectedNode();
    DisplayForm(RootNode());
  });
}

// Starts an untitled project and names it on the root and in the title, but does not rebuild the
// tree. mnuProjectNew_Click therefore calls SetTreeviewDBPath and InitializeTreeView afterwards,
// in that order.
void MDIZelkor::NewProject() {
  Trapped(kModule, "NewProject", [&] {
    pds_.NewProject();
    if (mbActivated && RootNode()) RootNode()->setText(0, QString::fromStdString(mstrNewProjectName));
    setWindowTitle(QString::fromStdString(gstrAppTitle + " [" + mstrNewProjectName + "]"));
    pds_.SetModified(false);
    LoadMRUList();
  });
}

// For use once another project has taken the place of the one before. The path must be set before
// the tree is built, and the root must exist before it is named and selected.
void MDIZelkor::ShowCurrentProject() {
  UnloadKeptEditors();  // they hold the project before, its files and its folder
  SetTreeviewDBPath();
  InitializeTreeView(false);
  SetTitleWithProject();
  pds_.SetModified(false);
  LoadMRUList();
  ShowNameOnRoot(RootNode(), pds_.CurrentProject().Name());
  if (RootNode()) tvwMain->setCurrentItem(RootNode());
  DisplayForm(SelectedNode());
}

void MDIZelkor::mnuProjectNew_Click() {
  Trapped(kModule, "mnuProjectNew_Click", [&] {
    mbRightButtonDown = false;
    if (mbBusy || !SaveData()) return;
    // An unmodified project is not asked about. For a modified one, Cancel or a failed save gives
    // false and the new project is not started.
    if (ProjectModified() && !SaveProject(true, true, true)) return;
    // Closing stores what the editor holds, so it has to happen before NewProject replaces the
    // project it belongs to.
    UnloadEditor();
    NewProject();
    SetTreeviewDBPath();
    InitializeTreeView(false);
    ShowNameOnRoot(RootNode(), pds_.CurrentProject().Name());
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::OpenFromServer(const std::string& name, bool fromList) {
  // Folder and flag are noted before the question, because the flags are cleared below.
  // RefreshAfterOpen needs them to put the flag back after a cancel, or to remove the old folder
  // after an open.
  const std::string workFolder = pds_.HasCurrentProject() ? pds_.CurrentProject().WorkFolder() : std::string();
  const bool modified = ProjectModified();
  if (ProjectModified()) {
    // The project is not closed here, so there is one to return to when the user cancels the open
    // dialog.
    if (!SaveProject(false, true, true)) return;
    pds_.SetModified(false);
    pds_.CurrentProject().SetModified(false);
  }
  gnProjectHandle = pds_.OpenProject(name, pdsg(), fromList);
  RefreshAfterOpen(workFolder, modified, gnProjectHandle);
}

void MDIZelkor::RefreshAfterOpen(const std::string& workFolderBefore, bool modifiedBefore, int32_t status) {
  if (status == KVL21::kDone) {
    ShowCurrentProject();
    // Removed only after ShowCurrentProject has unloaded the kept editors, which still use that
    // folder.
    RemoveWorkingFolder(workFolderBefore);
  } else if (status == KVL21::kCancelled) {
    // The open project stays: so does its unsaved work, answered No or not.
    if (pds_.HasCurrentProject() && pds_.CurrentProject().WorkFolder() == workFolderBefore) {
      pds_.SetModified(modifiedBefore);
      DisplayForm(SelectedNode());
      return;
    }
    // The cancel left another work folder or no project. The root still names the project the tree
    // shows, so comparing it with the current name tells whether the tree still fits.
    const std::string root = RootNode() ? vb::Trim(RootNode()->text(0).toStdString()) : std::string();
    const std::string name = pds_.HasCurrentProject() ? vb::Trim(pds_.CurrentProject().Name()) : std::string();
    if (root == name && name != mstrUntitled) {
      pds_.SetModified(modifiedBefore);
      return;
    }
    if (name != mstrUntitled) NewProject();
    const std::string now = pds_.HasCurrentProject() ? vb::Trim(pds_.CurrentProject().Name()) : std::string();
    // The tree is rebuilt when it shows another name, and also for an untitled project, where
    // equal names do not prove that it is the same one.
    if (now != root || now == mstrUntitled) {
      SetTreeviewDBPath();
      InitializeTreeView(false);
      SetTitleWithProject();
      DisplayForm(SelectedNode());
    }
  }
}

void MDIZelkor::mnuProjectOpen_Click() {
  Trapped(kModule, "mnuProjectOpen_Click", [&] {
    mbRightButtonDown = false;
    if (mbBusy || !SaveData()) return;
    OpenFromServer("", false);
  });
}

void MDIZelkor::mnuPrj_Click(int index) {
  Trapped(kModule, "mnuPrj_Click", [&] {
    if (!SaveData()) return;
    // The caption is "&n - text": the project's text follows the first five characters.
    const std::string caption = vb::Trim(mnuPrj[index]->text().toStdString());
    // A caption of five characters or fewer gives an empty name.
    OpenFromServer(vb::Trim(caption.size() > 5 ? caption.substr(5) : std::string()), true);
  });
}

void MDIZelkor::mnuProjectSave_Click() {
  Trapped(kModule, "mnuProjectSave_Click", [&] {
    if (mbBusy || !SaveData() || !SaveTreeviewData()) return;
    // The folder is compared before and after, as saving can give the project a new one.
    const std::filesystem::path folderBefore = KVL21::StoredFolderOf(pds_.CurrentProject().WorkFolder());
    gnProjectHandle = pds_.SaveProject();
    if (gnProjectHandle != KVL21::kDone) {
      // The editor is shown again after a failed save too, so the user can go on working.
      DisplayForm(SelectedNode());
      return;
    }
    const std::filesystem::path folderNow = KVL21::StoredFolderOf(pds_.CurrentProject().WorkFolder());
    // The conversion log follows the project to its new folder when it can;
    // otherwise it stays readable in the old one.
    if (folderNow != folderBefore) std::ignore = os::CopyFileNoOverwrite(folderBefore / "LOG.txt", folderNow / "LOG.txt");
    const std::string name = pds_.CurrentProject().Name();
    SetTitleWithProject();
    pds_.SetModified(false);
    LoadMRUList();
    ShowNameOnRoot(RootNode(), name);
    MsgBox(Text(3316) + " " + name + " " + Text(3317), MsgButtons::OK, MsgIcon::Information);
    SetTreeviewDBPath();
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::mnuProjectSaveAs_Click() {
  Trapped(kModule, "mnuProjectSaveAs_Click", [&] {
    mbRightButtonDown = false;
    if (mbBusy || !SaveData() || !SaveTreeviewData()) return;
    tvwMain->setCurrentItem(RootNode());
    gnProjectHandle = pds_.SaveProjectAs();
    if (gnProjectHandle == KVL21::kDone) {
      const std::string name = pds_.CurrentProject().Name();
      pds_.SetModified(false);
      LoadMRUList();
      ShowNameOnRoot(RootNode(), name);
      MsgBox(Text(3318) + " " + name + " " + Text(3319), MsgButtons::OK, MsgIcon::Information);
      SetTreeviewDBPath();
      SetTitleWithProject();
      DisplayForm(SelectedNode());
    }
    // Runs for each outcome, so the menu is refreshed even when Save As did not finish.
    LoadMRUList();
  });
}

void MDIZelkor::mnuProjectProperties_Click() {
  Trapped(kModule, "mnuProjectProperties_Click", [&] {
    if (!SaveData()) return;
    gnProjectHandle = pds_.ProjectProperties();
    // The properties can change the project's name, so the root and the title follow. The editor
    // is shown again whether or not anything changed.
    if (gnProjectHandle == KVL21::kDone) {
      ShowNameOnRoot(RootNode(), pds_.CurrentProject().Name());
      SetTitleWithProject();
    }
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::mnuProjectDelete_Click() {
  // Set and restored outside the trapped part, whose early returns leave only the inner function,
  // so the wait cursor does not stay behind.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Trapped(kModule, "mnuProjectDelete_Click", [&] {
    if (mbBusy) return;
    mbRightButtonDown = false;
    SaveTreeviewData();
    if (!SaveData()) return;
    const std::string name = pds_.CurrentProject().Name();
    tvwMain->setCurrentItem(RootNode());
    // The conversion log stays with the project unless the project goes.
    const std::filesystem::path projectLog = KVL21::StoredFolderOf(pds_.CurrentProject().WorkFolder()) / "LOG.txt";
    const std::filesystem::path asideLog = std::filesystem::path(pds_.SuiteFolder()) / "LOG.txt";
    // A project without a path has not been stored yet, so there is no log to set aside.
    const bool setAside = pds_.CurrentProject().ProjectPath().empty()
                              ? false
                              : os::CopyFileNoOverwrite(projectLog, asideLog);
    // The copy is made first and the original removed only after it succeeded, so the log always
    // exists in one of the two places.
    if (setAside) std::filesystem::remove(projectLog);
    gnProjectHandle = pds_.DeleteProject("", true);
    LoadMRUList();
    std::error_code ignored;
    if (gnProjectHandle == KVL21::kDone) {
      bool storedExists = false, isOpen = false;
      // Done is checked against the server: if the project is still stored and open, window and
      // tree are left as they are.
      pds_.CheckProject(name, storedExists, isOpen);
      if (storedExists && isOpen) return;
      if (setAside) std::filesystem::remove(asideLog, ignored);
      if (!pds_.Modified()) NewProject();
      UnloadEditor();
      SetTreeviewDBPath();
      InitializeTreeView(false);
      DisplayForm(SelectedNode());
    } else {
      if (setAside) {
        // The log set aside is removed only once it is back in place.
        if (os::CopyFileNoOverwrite(asideLog, projectLog)) std::filesystem::remove(asideLog, ignored);
      }
      if (pds_.RecentProjects().Count() > 0) MsgBox(Text(3310), MsgButtons::OK, MsgIcon::Information);
      pds_.SetModified(true);
    }
  });
  QApplication::restoreOverrideCursor();
}

void MDIZelkor::mnuProjectArZelkor_Click() {
  Trapped(kModule, "mnuProjectArZelkor_Click", [&] {
    mbRightButtonDown = false;
    if (mbBusy || !SaveData() || !SaveTreeviewData()) return;
    tvwMain->setCurrentItem(RootNode());
    // Closed before archiving, as closing stores what the editor still holds.
    UnloadEditor();
    std::string path;
    const int32_t status = pds_.ArchiveProject(path);
    gnProjectHandle = status;
    // The root shows the name from before the call, so a difference tells that archiving has named
    // the project.
    const std::string shown = RootNode() ? vb::Trim(RootNode()->text(0).toStdString()) : std::string();
    if (pds_.CurrentProject().Name() != shown) {
      // Archiving stored a project that had no name yet.
      SetTreeviewDBPath();
      InitializeTreeView(false);
      SetTitleWithProject();
      LoadMRUList();
      ShowNameOnRoot(RootNode(), pds_.CurrentProject().Name());
      tvwMain->setCurrentItem(RootNode());
      DisplayForm(SelectedNode());
    }
    SetTreeviewDBPath();
    if (status != KVL21::kDone) return;
    pds_.SetModified(false);
    MsgBox(Text(3392) + "\r\n" + path, MsgButtons::OK, MsgIcon::Information);
  });
}

void MDIZelkor::mnuProjectRetrieveZelkor_Click() {
  Trapped(kModule, "mnuProjectRetrieveZelkor_Click", [&] {
    if (mbBusy) return;
    mbRightButtonDown = false;
    const std::string before = pds_.CurrentProject().Name();
    if (!SaveData()) return;
    // Only an untitled project without changes is replaced without a question.
    if (!vb::EqualsNoCase(before, mstrUntitled) || ProjectModified()) {
      const std::string question = Text(3311) + Text(3312) + Text(3313) + Text(3314) + Text(3315);
      if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) return;
    }
    if (!SaveTreeviewData()) return;
    tvwMain->setCurrentItem(RootNode());
    UnloadEditor();
    // The work folder identifies the project here: if it is the same after a retrieve that was not
    // done, the old project is still open.
    const std::string workFolder = pds_.CurrentProject().WorkFolder();
    gnProjectHandle = pds_.RetrieveProject("", true);
    // Only a project that really took this one's place clears its modified flag.
    if (gnProjectHandle != KVL21::kDone && pds_.CurrentProject().WorkFolder() == workFolder) {
      DisplayForm(SelectedNode());
      return;
    }
    ShowCurrentProject();
  });
}

void MDIZelkor::mnuProjectExit_Click() { close(); }

void MDIZelkor::mnuReportsPrintView_Click() {
  Trapped(kModule, "mnuReportsPrintView_Click", [&] {
    // The dialog and the calculation read the stored tree: it is written first.
    if (!SaveData() || !pds_.HasCurrentProject() || !SaveTreeviewData()) return;
    {
      // The inner braces destroy the dialog before the system editor is loaded again.
      frmSystemReport reports(*this, pds_);
      reports.exec();
    }
    // The run stored the systems anew (schedules, sizing): the editor shows
    // them as stored, so its next commit cannot write the old ones back.
    if (auto* system = dynamic_cast<frmSystem*>(ActiveEditor())) system->Reload();
    EndMultiSelection();
  });
}

void MDIZelkor::mnuViewOptions_Click() {
  Trapped(kModule, "mnuViewOptions_Click", [&] {
    if (!SaveData()) return;
    frmOptions options(*this, pds_);
    // Changes are not applied here: the dialog leaves gbOptionsChanged set, and MDIForm_Activate
    // adapts the tree when this window becomes active again.
    options.exec();
    EndMultiSelection();
  });
}

void MDIZelkor::mnuHelpContents_Click() {
  Trapped(kModule, "mnuHelpContents_Click", [&] {
    if (gstrHelpFile.empty()) {
      MsgBox(Text(3301), MsgButtons::OK, MsgIcon::Information);
      return;
    }
    // The same message covers a help file that cannot be shown; without a help object nothing
    // happens.
    if (gobjHelp && !gobjHelp->ShowContents()) MsgBox(Text(3301), MsgButtons::OK, MsgIcon::Information);
  });
}

void MDIZelkor::mnuHelpUsersManual_Click() {
  if (std::filesystem::is_regular_file(gstrManualPath)) {
    SayIfNotOpened(os::OpenDocument(gstrManualPath), gstrManualPath);
  } else {
    MsgBox("User Manual file not found.\r\n\r\n" + EncloseInParentheses(gstrManualPath), MsgButtons::OK,
           MsgIcon::Information, "User Manual");
  }
}

void MDIZelkor::mnuHelpContactOstrane_Click() {
  Trapped(kModule, "mnuHelpContactOstrane_Click", [&] {
    frmContactSupport support(pds_, this);
    support.exec();
  });
}

void MDIZelkor::mnuHelpAbout_Click() {
  Trapped(kModule, "mnuHelpAbout_Click", [&] {
    ShowMessage(gstrStatusText);
    if (!SaveData()) return;
    frmSplash about(false, pds_.UserName(), this);
    about.SetProgramInfo(QString::fromStdString(ProgramInfo(pds_)).replace("\r\n", "\n"));
    about.move(pos());
    about.exec();
  });
}

void MDIZelkor::tlbMain_ButtonClick(QAction* button) {
  Trapped(kModule, "tlbMain_ButtonClick", [&] {
    const QString key = button->data().toString();
    ShowMessage(tvwMain->toolTip().toStdString());
    if (mbBusy) return;
    // The commands start from committed data, so a refused commit ends the click. Qt has already
    // flipped the Library button by then, so it is turned back to match the tree.
    if (!SaveData()) {
      if (key == "Library") button->setChecked(!button->isChecked());
      return;
    }
    mbRightButtonDown = false;
    if (key == "New") {
      // Disabled while the command runs, so a second click cannot start another new project.
      button->setEnabled(false);
      mnuProjectNew_Click();
      button->setEnabled(true);
    } else if (key == "Open") {
      mnuProjectOpen_Click();
    } else if (key == "Save") {
      mnuProjectSave_Click();
    } else if (key == "Description") {
      if (SaveData()) mnuProjectProperties_Click();
    } else if (key == "Archive") {
      mnuProjectArZelkor_Click();
    } else if (key == "Retrieve") {
      mnuProjectRetrieveZelkor_Click();
    } else if (key == "ExportEquipmentTags") {
      mnuProjectExportEquipmentTags_Click();
    } else if (key == "Email") {
      mnuProjectEmail_Click();
    } else if (key == "Options") {
      mnuViewOptions_Click();
    } else if (key == "PrintView") {
      mnuReportsPrintView_Click();
    } else if (key == "Library") {
      ShowLibrary();
    } else if (key == "Expand") {
      if (SelectedNode()) SelectedNode()->setExpanded(true);
    } else if (key == "Collapse") {
      if (SelectedNode()) SelectedNode()->setExpanded(false);
    } else if (key == "Inputs") {
      // The weather's reports for the weather node, else the item's input
      // report; the marked items stay chosen for the next report.
      if (QAction* weather = findChild<QAction*>("mnuReportsPrintViewInputs"); weather->isEnabled()) weather->trigger();
      else findChild<QAction*>("mnuReportsViewInputs")->trigger();
      return;
    } else if (key == "Help") {
      mnuHelpContents_Click();
      return;
    } else if (key == "ZSpreadsheet") {
      ShowSpreadsheet(false);
    } else {
      TreeCommandButton(key);  // ends a multi-selection as its command requires
      return;
    }
    // Reached only by the branches that do not return: Inputs and Help keep the marked items, and
    // TreeCommandButton deals with them itself.
    EndMultiSelection();
  });
}

void MDIZelkor::WritePlacement() {
  WriteSetting("ShowLib", gstrShowLib);
  gstrMaximized = OptionText(isMaximized());
  WriteSetting("Maximized", gstrMaximized);
  // normalGeometry gives the place the window has when not maximized, so a maximized exit does not
  // store the full screen as its size. Like setGeometry at the load, it leaves the frame out.
  const QRect frame = normalGeometry();
  gstrMainHeight = AtLeast(frame.height(), 8500);
  gstrMainLeft = AtLeast(frame.left(), 0);
  gstrMainTop = AtLeast(frame.top(), 0);
  gstrMainWidth = AtLeast(frame.width(), 12000);
  // value(0) gives 0 for an empty list, and then the limit of 700 is stored. A pane of 201 pixels
  // is stored as "3015" and comes back as 201, so it does not drift between starts.
  gstrSplitPosition = AtLeast(SplResizeControls->sizes().value(0), 700);
  WriteSetting("MainHeight", gstrMainHeight);
  WriteSetting("MainLeft", gstrMainLeft);
  WriteSetting("MainTop", gstrMainTop);
  WriteSetting("MainWidth", gstrMainWidth);
  WriteSetting("SplitPosition", gstrSplitPosition);
}

bool MDIZelkor::QueryUnload() {
  return Trapped(kModule, "MDIForm_QueryUnload", false, [&] {
    if (mbBusy) return false;
    // Written before the question, so the placement is stored even when the user then cancels.
    WritePlacement();
    if (ProjectModified()) {
      const MsgAnswer answer = MsgBox(Text(3299) + pds_.CurrentProject().Name() + "'?", MsgButtons::YesNoCancel,
                                      MsgIcon::Information, Text(3300));
      gnProjectHandle = static_cast<int32_t>(answer);
      if (answer == MsgAnswer::Cancel) return false;
      if (answer == MsgAnswer::Yes) {
        if (!SaveData() || !SaveTreeviewData()) return false;
        gnProjectHandle = pds_.SaveProject();
        if (gnProjectHandle != KVL21::kDone) return false;
        SetTitleWithProject();
        LoadMRUList();
        SetTreeviewDBPath();
      } else {
        pds_.SetModified(false);
        pds_.CurrentProject().SetModified(false);
      }
    }
    // Editors store as they close and need their project for it, so they go before CloseProject.
    // The folder is removed after the project has let go of it, and the server is shut down last.
    mdiArea_->closeAllSubWindows();
    const std::string workFolder = pds_.HasCurrentProject() ? pds_.CurrentProject().WorkFolder() : std::string();
    gnProjectHandle = pds_.CloseProject();
    RemoveWorkingFolder(workFolder);
    gnProjectHandle = pds_.Shutdown();
    return true;
  });
}

void MDIZelkor::closeEvent(QCloseEvent* event) {
  // False keeps the window open: the user cancelled, a commit or save failed, or the program is
  // busy.
  if (QueryUnload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace QRD41
