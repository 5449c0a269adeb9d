#pragma once
// The editor each kind of project tree node opens in the main window. The
// main window's DisplayForm finds the node's kind and calls the opener of
// that kind; a kind without an opener shows no form. An opener shows its
// form through ShowEditor and writes what the editor's commit changes back
// into the node (its record index, its name). An opener also sets
// gnLoadedNameLength to the name width of its kind (tree::NameWidthOf), which
// the duplicate commands name copies by.
//
// A kind gets its editor with one opener, `bool OpenX(const EditorRequest&)`,
// written in EditorDispatch.cpp (or beside its form and declared in the
// form's header), and one line `{tree::NodeKind::X, OpenX},` in the table
// there. An editor that stays loaded (the zone form) is shown with
// keepLoaded and found again among the client area's sub-windows; nodes are
// read and written through TreeNodes.h (SetTag, Rename).

#include <QString>
#include <cstdint>
#include <string>

#include "KVL21/ProjectDataServer.h"
#include "QRD41/model/tree/ProjectTree.h"

class QMdiSubWindow;
class QTreeWidgetItem;
class QWidget;

namespace QRD41 {

class MDIZelkor;

// What an opener is given: the main window, the node to open and the
// open project.
struct EditorRequest {
  MDIZelkor& window;
  QTreeWidgetItem* node;
  KVL21::ProjectDataServer& pds;
};

// Opens the editor of the node's kind. False when the kind has no editor
// here (nothing is shown) or its element could not be opened (the editor
// said why).
bool OpenEditor(tree::NodeKind kind, const EditorRequest& request);
// Whether a kind has an editor here.
bool HasEditor(tree::NodeKind kind);

// Shows a form as the main window's editor, at the top left of its client
// area. Closing the window of a form shown with keepLoaded (when another
// node's editor replaces it, or by the user) stores the form and hides it
// with its window; the next ShowEditor of the same form shows both again.
QMdiSubWindow* ShowEditor(MDIZelkor& window, QWidget* form, bool keepLoaded = false);
// Whether an editor's window is hidden, not closed, when it is replaced.
bool KeptLoaded(const QMdiSubWindow* window);

}  // namespace QRD41
