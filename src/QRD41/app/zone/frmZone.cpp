// The libraries name variables "slots", which Qt's headers define as a
// keyword: the element editors' headers come first.
// clang-format off
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"
#include "QRD41/app/zone/frmZone.h"

#include <algorithm>
// clang-format on

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/zone/ZoneFloorsTab.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/ZoneInternalTab.h"
#include "QRD41/app/zone/ZoneOutdoorTab.h"
#include "QRD41/app/zone/ZonePartitionsTab.h"
#include "QRD41/app/zone/ZoneRoofsTab.h"
#include "QRD41/app/zone/ZoneWallsTab.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/ChoiceRule.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

constexpr int32_t kZoneNotOpened = 3197;
// Joined into one message when the space's library reports an error: the first stands on a line of
// its own, the other two follow on the next.
constexpr int32_t kZoneError1 = 3252, kZoneError2 = 3253, kZoneError3 = 3254;

// A quick editor of an element library, shown modally from a type box.
template <class Form, class Kind>
std::optional<NewElement> RunQuickEditor(const Kind& kind, const std::filesystem::path& workFolder) {
  Form editor(kind);
  if (!editor.Open(workFolder, 0)) return std::nullopt;
  // Filled by the onSaved callback while the dialog runs. It stays empty when the editor closes
  // without saving, and after several saves it holds the last one. Capturing it by reference works
  // because exec returns before this function ends.
  std::optional<NewElement> created;
  editor.completion.onSaved = [&created](int16_t index, const std::string& name) {
    created = NewElement{index, QString::fromStdString(name)};
  };
  // Not on the name box, which also lists the library's elements to load.
  controls::FocusFirstField(editor);
  editor.exec();
  return created;
}

// Answers yes for any kind, so a kind added to the libraries also needs its case in
// OpenQuickEditor; without one the request yields no element.
bool HasQuickEditor(LibraryKind) { return true; }

}  // namespace

frmZone::frmZone(const std::filesystem::path& programFolder, QWidget* parent)
    : EditorDialog(false, parent),
      libraries_([this](LibraryKind kind) { return OpenQuickEditor(kind); }, &HasQuickEditor) {
  setObjectName("frmZone");
  setWindowTitle("Zone");
  tabSpace = new QTabWidget(this);
  tabSpace->setObjectName("tabSpace");
  tabSpace->setToolTip("Select a page of the zone's inputs");
  // A page with no field to take the focus (the walls, all unused) hands it to the strip.
  ShowTextOnFocus(*tabSpace->tabBar(), tabSpace->toolTip());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabSpace);
  // The pages are created without a parent. Inserting them as tabs gives them to the tab widget,
  // which deletes them with the form.
  general = new ZoneGeneralTab;
  walls = new ZoneWallsTab(libraries_);
  roofs = new ZoneRoofsTab(libraries_);
  AddPage(ZonePage::General, general);
  AddPage(ZonePage::Internal, new ZoneInternalTab);
  AddPage(ZonePage::Walls, walls);
  AddPage(ZonePage::Roofs, roofs);
  AddPage(ZonePage::Outdoor, new ZoneOutdoorTab(programFolder / ProjectSchema::ProjectFileName(
                                                                   ProjectSchema::SpaceUsageDatabaseSuffix)));
  AddPage(ZonePage::Floors, new ZoneFloorsTab);
  AddPage(ZonePage::Partitions, new ZonePartitionsTab);
  general->nameChanged = [this](const QString& name) {
    if (onNameChanged) onNameChanged(name);
  };
  // Connected after the pages are in, because inserting the first tab already changes the current
  // one and that is no visit by the user.
  connect(tabSpace, &QTabWidget::currentChanged, this, [this](int tab) { PageShown(tab); });
  // The walls page would open on its first exposure list, whose "not used" wipes the wall.
  controls::KeepTabsOffLists(*tabSpace);
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpContext(HelpContextId()); });
}

QSize frmZone::sizeHint() const {
  QSize hint = EditorDialog::sizeHint();
  const QMargins margins = layout()->contentsMargins();
  // With a hint of 600, a strip of 640, margins of 9 on both sides and a frame of 1, the strip
  // needs 660 and that becomes the width. A wider hint is kept.
  const int tabStrip = tabSpace->tabBar()->sizeHint().width() + margins.left() + margins.right() +
                       2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  hint.setWidth(std::max(hint.width(), tabStrip));
  return hint;
}

frmZone::~frmZone() {
  // There is no space to close if no load ever succeeded.
  if (space_) space_->GetDBHandle().Close();
}

void frmZone::AddPage(ZonePage page, ZoneTab* tab) {
  // The tab position is the number of pages already present that come earlier in the page order,
  // so pages may be added in any sequence. With only pages 0 and 4 present, page 2 goes to
  // position 1.
  int position = 0;
  for (int p = 0; p < static_cast<int>(page); ++p)
    if (pages_[static_cast<size_t>(p)]) ++position;
  pages_[static_cast<size_t>(page)] = tab;
  tabSpace->insertTab(position, tab, QString::fromStdString(Text(ZonePageCaption(page))));
  ZoneTab::Host host;
  host.edited = [this, page] { Edited(page); };
  host.bringToFront = [this](ZoneTab& shown) { tabSpace->setCurrentWidget(&shown); };
  tab->SetHost(std::move(host));
  // A page added while a space is open is filled at once; otherwise it would stay blank until the
  // next load.
  if (space_) tab->Display(*space_);
}

int32_t frmZone::HelpContextId() const {
  constexpr int32_t kZoneTopic = 60000;
  const ZoneTab* page = Page(CurrentPage());
  // With the walls in front this gives 60300; a page that answers 0, or no page at all, gives the
  // form's own topic.
  return page && page->HelpContextId() != 0 ? page->HelpContextId() : kZoneTopic;
}

ZonePage frmZone::CurrentPage() const {
  // Compares widgets and not tab positions, since the two numberings differ as soon as a page is
  // not built.
  for (size_t p = 0; p < pages_.size(); ++p)
    if (pages_[p] && pages_[p] == tabSpace->currentWidget()) return static_cast<ZonePage>(p);
  return ZonePage::General;
}

void frmZone::ShowPage(ZonePage page) {
  if (ZoneTab* tab = Page(page)) tabSpace->setCurrentWidget(tab);
}

void frmZone::ReloadIfChanged(const std::vector<int16_t>& changed) {
  if (!space_ || mbDataChanged) return;  // unsaved edits: the commands commit first
  const int16_t index = space_->Index();
  // Index 0 is a new space without a record, so no other command can have rewritten it.
  if (index != 0 && std::find(changed.begin(), changed.end(), index) != changed.end()) {
    // LoadZoneData ends on the general page, so the tab in front is remembered and restored after
    // a successful load.
    const int shown = tabSpace->currentIndex();
    if (LoadZoneData(workFolder_, index)) tabSpace->setCurrentIndex(shown);
  }
}

bool frmZone::LoadZoneData(const std::filesystem::path& workFolder, int16_t index) {
  return Trapped("frmZone", "LoadZoneData", false, [&] {
    // The new space is loaded into a local object first. If that fails, the form keeps its former
    // space, work folder and changed flag untouched.
    auto space = std::make_unique<VTMSpaceObj10::CSpace>();
    BindToProject(*space, workFolder, ProjectSchema::SpaceFileSuffix);
    // Connected before the load, so that errors raised during loading are shown too.
    vb::Connection relay = space->OnError.Connect(
        [this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view member) {
          ShowObjectError(e, Text(kZoneError1) + "\r\n" + Text(kZoneError2) + Text(kZoneError3), lib, cls, member);
          general->txtName->setFocus();
        });
    // As stored: values the calculation refuses are shown marked, to be corrected here.
    const bool loaded = index == 0 ? space->CreateDefaultAsStored() : space->LoadAsStored(index);
    if (!loaded) {
      space->GetDBHandle().Close();
      MsgBox(Text(kZoneNotOpened));
      return false;
    }
    // From here on the load has succeeded, and the former space's database is closed before the
    // object is replaced.
    if (space_) space_->GetDBHandle().Close();
    space_ = std::move(space);
    errorRelay_ = std::move(relay);
    workFolder_ = workFolder;
    // The type lists need their entries before the pages are displayed, because Display selects
    // the stored types among them.
    libraries_.Reload(space_->GetDBHandle());
    // A new space counts as changed, so that leaving it stores it.
    mbDataChanged = index == 0;
    for (ZoneTab* tab : pages_)
      if (tab) tab->Display(*space_);
    // Every page has just been filled from the new space, so marks left by edits to the former one
    // no longer apply.
    stale_.fill(false);
    // A stored value its limits refuse is shown as it is, marked: the save
    // refuses it until it is corrected.
    MarkRefusedFields();
    // The callback reads space_ when it is called, so it asks about the space open at that moment.
    FollowRefusedValues([this] { return space_->HeldRefusals(); });
    ShowRefusedValues(space_->HeldRefusals());
    ShowPage(ZonePage::General);
    general->txtName->setFocus();
    return true;
  });
}

void frmZone::Edited(ZonePage page) {
  mbDataChanged = true;
  UserEdited();
  // Editing a zone ends a multi-selection in the project tree.
  if (gnSelectedCount > 1 && gMainWindow) gMainWindow->ResetNodes();
  // An edit on page 2 leaves page 2 current and marks all the others. They are filled again only
  // when visited or before a check, not at each keystroke.
  for (size_t p = 0; p < stale_.size(); ++p) stale_[p] = p != static_cast<size_t>(page);
}

void frmZone::PageShown(int tab) {
  for (size_t p = 0; p < pages_.size(); ++p) {
    // Only a marked page that is the one now in front gets past this test; a tab index of -1 has
    // no widget and matches none.
    if (!pages_[p] || tabSpace->widget(tab) != pages_[p] || !stale_[p]) continue;
    stale_[p] = false;
    if (space_) pages_[p]->Display(*space_);
  }
}

void frmZone::RefreshStalePages() {
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (!pages_[p] || !stale_[p] || !space_) continue;
    stale_[p] = false;
    pages_[p]->Display(*space_);
  }
}

bool frmZone::ValidateData() {
  return Trapped("frmZone", "ValidateData", false, [&] {
    // Pages check what their own fields show, so pages behind an edit made elsewhere must be
    // filled again first or they would judge old values.
    RefreshStalePages();
    // Stops at the first page that refuses, so the user gets one message and that page stays in
    // front.
    for (ZonePage page : kZoneCheckOrder)
      if (ZoneTab* tab = Page(page); tab && !tab->Validate()) return false;
    return true;
  });
}

bool frmZone::SaveZoneData() {
  // True here means that the caller may go on, not that something was stored; onSaved is not
  // called on this path.
  if (!space_ || !CommitChecks(mbDataChanged, !space_->HeldRefusals().empty())) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = Trapped("frmZone", "SaveZoneData", false, [&] {
    if (!ValidateData()) return false;
    // Written after the checks and before Save, so that the fractions become part of the stored
    // record.
    WriteRadiantFractions(*space_);
    return space_->Save();
  });
  // Override cursors stack in Qt, so each one set needs its restore. It stands outside the trapped
  // block and is reached after a refusal or an error as well.
  QApplication::restoreOverrideCursor();
  if (!saved) return false;
  // Cleared only after a successful save; after a failed one the space still counts as changed.
  mbDataChanged = false;
  ShowRefusedValues(space_->HeldRefusals());
  // The index is read after the save, when a new space has received its record number.
  if (onSaved) onSaved(space_->Index());
  return true;
}

void frmZone::UnitsShown() {
  for (ZoneTab* tab : pages_)
    if (tab) tab->UnitsChanged();
}

std::optional<NewElement> frmZone::OpenQuickEditor(LibraryKind kind) {
  if (quickEditor) return quickEditor(kind);
  switch (kind) {
    case LibraryKind::Wall: return RunQuickEditor<frmWall>(kWallModalForm, workFolder_);
    case LibraryKind::Roof: return RunQuickEditor<frmRoof>(kRoofModalForm, workFolder_);
    case LibraryKind::Door: return RunQuickEditor<frmDoor>(kDoorModalForm, workFolder_);
    case LibraryKind::Window: return RunQuickEditor<frmWindow>(kWindowModalForm, workFolder_);
    case LibraryKind::Shade: return RunQuickEditor<frmShading>(kShadeModalForm, workFolder_);
  }
  return std::nullopt;
}

}  // namespace QRD41
