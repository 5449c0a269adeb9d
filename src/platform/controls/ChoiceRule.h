#pragma once
// What the wheel and the keys do to the lists and spin boxes of every form.
// Qt steps a closed drop-down list on a wheel turn over it and on an arrow
// key while it has the focus, and reports each step as a choice; many lists
// bring, reset or clear other values on it. A hand resting on the wheel, or
// a key pressed while a form has just opened, would change data the
// engineer never chose, saved without a question when the form closes. So:
// - a wheel turn over a closed list, over a spin box the engineer is not
//   in, or over a strip of tabs, changes nothing: the wheel scrolls what
//   holds it instead;
// - on a closed list, the arrow keys, Page Up and Page Down (and, on a list
//   without a text to type in, Home, End and a typed letter) open the list,
//   where only a click or Enter chooses; a list that only shows another view
//   of the same values may let them step, as the platform does;
// - Qt moves the choice of a radio group with the arrow keys: they move only
//   the focus, through every option of the group in the order shown;
//   Space or a click chooses.
// The rule is installed once for the whole application, so that every form,
// dialog and grid editor follows it without code of its own.

class QAbstractSpinBox;
class QApplication;
class QComboBox;
class QTabWidget;
class QWidget;

namespace controls {

// What the keys do on a closed list.
enum class ClosedListKeys {
  kOpen,      // they open the list: the default, for a list whose choice changes data
  kStep,      // they step through it, for a list that changes only what is shown
  kGridCell,  // a grid's cell editor: Up and Down go to the row above or below, the others open it
};

void SetClosedListKeys(QComboBox& list, ClosedListKeys keys);
ClosedListKeys ClosedListKeysOf(const QComboBox& list);

// Puts every list and spin box of the application under the rule. Once is
// enough; a second call changes nothing.
void InstallChoiceRule(QApplication& application);

// Gives the focus to the first control of `page`'s tab chain that is
// neither a list nor a spin box: a form that opens holds none a stray key or
// wheel turn would reach; in a radio group, to its chosen option. False,
// the focus left, when `page` has none.
bool FocusFirstField(QWidget& page);

// A page of `tabs` that opens with a list or a spin box holding the focus
// (the tabs hand it to the first control of the page) gives it to the
// page's first field instead, or, when the page has no field that takes it
// (a zone's walls, all unused), to the tabs' own strip; one that opens on
// an option of a radio group, to the group's chosen option.
void KeepTabsOffLists(QTabWidget& tabs);

}  // namespace controls
