// The editors of the project tree's nodes, one opener per kind of node. The
// element editors know nothing of the tree: the opener hands each one the
// node's record index, gives the node the element's stored name, and after
// every commit writes the record index and the name back into the node.

// The libraries' headers come before Qt's, whose "slots" macro they would meet.
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"
#include "QRD41/app/system/frmSystem.h"
#include "QRD41/app/zone/frmZone.h"
#include "dao/DBEngine.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/tree/frmGrid.h"
#include "QRD41/app/shell/frmProject.h"
#include "QRD41/app/weather/frmWeather.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/shell/ProjectState.h"
#include "controls/ChoiceRule.h"

namespace QRD41 {

namespace {

constexpr const char* kKeptLoaded = "keptLoaded";

// The node an editor was opened for, found again by its key: the tree may
// have been rebuilt since.
class NodeLink {
 public:
  NodeLink(MDIZelkor& window, QTreeWidgetItem* node) : window_(&window), key_(treenode::KeyOf(node)) {}
  QTreeWidgetItem* Node() const { return window_ ? window_->NodeByKey(key_) : nullptr; }
  const QString& Key() const { return key_; }
  // The stored element's index and name, after a commit.
  void WriteBack(int32_t index, const std::string& name) const {
    QTreeWidgetItem* node = Node();
    if (!node) return;
    if (index > 0) treenode::SetTag(node, index);
    treenode::Rename(node, QString::fromStdString(name));
  }

 private:
  QPointer<MDIZelkor> window_;
  QString key_;
};

// An editor without a caption of its own is titled with its item's name,
// and follows it when the item is renamed.
void TitleWithName(QWidget& editor, const QString& name) {
  for (QWidget* parent = editor.parentWidget(); parent; parent = parent->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parent)) {
      if (sub->widget()->windowTitle().isEmpty()) sub->setWindowTitle(name);
      return;
    }
}

// A user's edit of an editor's name field renames the node, and the
// editor's title, at once.
void RenameWhileTyped(QLineEdit* name, const NodeLink& link) {
  QObject::connect(name, &QLineEdit::textEdited, name, [link, name](const QString& text) {
    if (QTreeWidgetItem* node = link.Node()) treenode::Rename(node, text);
    TitleWithName(*name, text);
  });
}

// The door, window and external shade editors and the wall and roof
// editors, as the tree opens them: their commit also writes the element's
// index and stored name into the node.
template <class Form>
class ElementNodeEditor : public Form {
 public:
  template <class Kind>
  ElementNodeEditor(const Kind& kind, NodeLink link) : Form(kind), link_(std::move(link)) {}
  bool SaveData() override {
    if (!Form::SaveData()) return false;
    link_.WriteBack(this->Object().Index(), this->Object().Name());
    return true;
  }

 private:
  NodeLink link_;
};

// The air system editor as the tree opens it: its commit writes the
// system's index and name into the node; closing it commits first.
class SystemNodeEditor : public frmSystem {
 public:
  SystemNodeEditor(const std::filesystem::path& indexDatabase, NodeLink link)
      : db_(dao::DBEngine::Instance().OpenDatabase(indexDatabase)), link_(std::move(link)) {}
  const dao::Database& Database() const { return db_; }
  bool SaveData() override {
    if (!frmSystem::SaveData()) return false;
    WriteBack();
    return true;
  }
  void WriteBack() {
    VTMSystemObj10::CAirSystem& system = Model().System();
    if (system.Index() > 0) link_.WriteBack(system.Index(), system.GetAirSystem().Name());
  }

 private:
  dao::Database db_;
  NodeLink link_;
};

std::filesystem::path WorkFolder(const EditorRequest& request) { return request.pds.CurrentProject().WorkFolder(); }

// The name travels from the form, which has loaded the element, to the node.
void ShowNodeText(QLineEdit* name, const EditorRequest& request) { treenode::Rename(request.node, name->text()); }

bool OpenProjectInformation(const EditorRequest& request) {
  auto* form = new frmProject(request.pds);
  QTreeWidgetItem* selected = request.window.SelectedNode();
  form->txtProjectName->setText(selected ? selected->text(0) : QString());
  ShowEditor(request.window, form);
  ShowMessage("");
  return true;
}

// The weather form opens on its first value: on the region or a site box a
// stray key or wheel turn would reach a list that brings a whole site.
bool OpenWeather(const EditorRequest& request) {
  auto* form = new frmWeather(WorkFolder(request), request.pds.ProgramFolder(), request.pds.FilePrefix());
  ShowEditor(request.window, form);
  controls::FocusFirstField(*form);
  return true;
}

bool OpenFolderSummary(const EditorRequest& request) {
  ShowEditor(request.window, new frmGrid(request.window, request.pds));
  ShowMessage(gstrStatusText);
  return true;
}

bool OpenAirSystem(const EditorRequest& request) {
  const std::filesystem::path indexDatabase = IndexDatabasePath(WorkFolder(request).string(), request.pds.FilePrefix());
  auto* form = new SystemNodeEditor(indexDatabase, NodeLink(request.window, request.node));
  if (!form->Open(WorkFolder(request), request.pds.ProgramFolder(), form->Database(),
                  treenode::TagOf(request.node))) {
    delete form;
    return false;
  }
  gnLoadedNameLength = tree::NameWidthOf(tree::Category::AirSystem);
  ShowEditor(request.window, form);
  // The name travels from the node to the form: a node named otherwise
  // (a new system) names the system, as if typed.
  auto* name = form->findChild<QLineEdit*>("txtAirSystemName");
  const QString text = request.node->text(0);
  if (name->text() != text) {
    name->setText(text);
    emit name->textEdited(text);
  }
  name->setFocus();
  const NodeLink link(request.window, request.node);
  RenameWhileTyped(name, link);
  // A type chosen by the user rewrites the system's zones from the tree.
  QObject::connect(form->findChild<QComboBox*>("cboAirSystemType"), &QComboBox::activated, form,
                   [form, link, &window = request.window] {
                     window.SaveSystemSpaceLinks(link.Key().toStdString(), &form->Model().System());
                     form->WriteBack();
                   });
  return true;
}

template <class Form, class Kind>
Form* OpenElement(const EditorRequest& request, const Kind& kind, tree::Category category) {
  auto* form = new ElementNodeEditor<Form>(kind, NodeLink(request.window, request.node));
  if (!form->Open(WorkFolder(request), treenode::TagOf(request.node))) {
    delete form;
    return nullptr;
  }
  gnLoadedNameLength = tree::NameWidthOf(category);
  ShowEditor(request.window, form);
  return form;
}

// The assembly editors open on their first value, the absorptivity: the
// name box is also the list of the library's assemblies, one of which a
// stray key would load over the one shown.
template <class Form>
bool OpenAssembly(const EditorRequest& request, const AssemblyFormKind& kind, tree::Category category) {
  Form* form = OpenElement<Form>(request, kind, category);
  if (!form) return false;
  ShowNodeText(form->cboAssemblyName->lineEdit(), request);
  RenameWhileTyped(form->cboAssemblyName->lineEdit(), NodeLink(request.window, request.node));
  controls::FocusFirstField(*form);
  return true;
}

bool OpenWall(const EditorRequest& request) { return OpenAssembly<frmWall>(request, kWallForm, tree::Category::Wall); }
bool OpenRoof(const EditorRequest& request) { return OpenAssembly<frmRoof>(request, kRoofForm, tree::Category::Roof); }

// The door, window and external shade editors: the name box takes the focus.
template <class Form>
bool OpenNamedElement(const EditorRequest& request, const ElementFormKind& kind, tree::Category category) {
  Form* form = OpenElement<Form>(request, kind, category);
  if (!form) return false;
  ShowNodeText(form->txtName, request);
  RenameWhileTyped(form->txtName, NodeLink(request.window, request.node));
  form->txtName->setFocus();
  return true;
}

// The zone form stays loaded once shown: the next zone reuses it. Its name
// box renames the node as it is typed; its commit gives a new zone's node
// the space's record number, and a new zone of an air system joins the
// system's zone list then, since the list names spaces by their record.
bool OpenZone(const EditorRequest& request) {
  static QPointer<frmZone> form;
  if (!form) form = new frmZone(request.pds.ProgramFolder());
  // Edits the form could not store, and the user chose to keep, stay on it:
  // loading another zone would drop them.
  if (form->isVisible() && form->DataChanged()) return false;
  const NodeLink link(request.window, request.node);
  form->onNameChanged = [link, editor = form.data()](const QString& name) {
    if (QTreeWidgetItem* node = link.Node()) treenode::Rename(node, name);
    TitleWithName(*editor, name);
  };
  form->onSaved = [link, &window = request.window](int16_t index) {
    QTreeWidgetItem* node = link.Node();
    if (!node) return;
    const bool firstStored = treenode::TagOf(node) == 0;
    treenode::SetTag(node, index);
    if (firstStored && treenode::PlaceOf(node).grandparent == "SYS")
      window.SaveSystemSpaceLinks(treenode::KeyText(node->parent()), nullptr);
  };
  if (!form->LoadZoneData(WorkFolder(request), treenode::TagOf(request.node))) return false;
  gnLoadedNameLength = tree::NameWidthOf(tree::Category::Zone);
  ShowEditor(request.window, form, true);
  // A new zone takes the name its node was given, as if typed (the default
  // space has none); a stored zone gives the node its stored name.
  QLineEdit* name = form->general->txtName;
  const QString nodeText = request.node->text(0);
  if (treenode::TagOf(request.node) == 0 && name->text().isEmpty() && !nodeText.isEmpty()) {
    name->setText(nodeText);
    emit name->textEdited(nodeText);
  } else {
    ShowNodeText(name, request);
  }
  name->setFocus();
  return true;
}

bool OpenDoor(const EditorRequest& request) {
  return OpenNamedElement<frmDoor>(request, kDoorForm, tree::Category::Door);
}
bool OpenWindow(const EditorRequest& request) {
  return OpenNamedElement<frmWindow>(request, kWindowForm, tree::Category::Window);
}
bool OpenShade(const EditorRequest& request) {
  return OpenNamedElement<frmShading>(request, kShadeForm, tree::Category::Shade);
}

using Opener = bool (*)(const EditorRequest&);

// One line per kind of node that has an editor.
const std::map<tree::NodeKind, Opener> kOpeners = {
    {tree::NodeKind::Project, OpenProjectInformation},
    {tree::NodeKind::Weather, OpenWeather},
    {tree::NodeKind::Folder, OpenFolderSummary},
    {tree::NodeKind::AirSystem, OpenAirSystem},
    {tree::NodeKind::Wall, OpenWall},
    {tree::NodeKind::Roof, OpenRoof},
    {tree::NodeKind::Door, OpenDoor},
    {tree::NodeKind::Window, OpenWindow},
    {tree::NodeKind::Shade, OpenShade},
    {tree::NodeKind::Zone, OpenZone},
};

}  // namespace

bool HasEditor(tree::NodeKind kind) { return kOpeners.contains(kind); }

bool OpenEditor(tree::NodeKind kind, const EditorRequest& request) {
  const auto opener = kOpeners.find(kind);
  if (opener == kOpeners.end() || !opener->second(request)) return false;
  // An editor without a caption of its own is titled with its item's name.
  QMdiSubWindow* shown = request.window.ClientArea()->activeSubWindow();
  if (shown && shown->widget()->windowTitle().isEmpty()) shown->setWindowTitle(request.node->text(0));
  return true;
}

QMdiSubWindow* ShowEditor(MDIZelkor& window, QWidget* form, bool keepLoaded) {
  QMdiArea* area = window.ClientArea();
  for (QMdiSubWindow* kept : area->subWindowList())
    if (kept->widget() == form) {
      // Closing the window closed the form in it too.
      form->show();
      kept->show();
      area->setActiveSubWindow(kept);
      return kept;
    }
  QMdiSubWindow* sub = area->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose, !keepLoaded);
  sub->setProperty(kKeptLoaded, keepLoaded);
  sub->move(0, 0);
  sub->resize(sub->sizeHint());
  sub->show();
  area->setActiveSubWindow(sub);
  return sub;
}

bool KeptLoaded(const QMdiSubWindow* sub) { return sub->property(kKeptLoaded).toBool(); }

}  // namespace QRD41
