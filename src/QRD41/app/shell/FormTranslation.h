#pragma once
// Translates a form when it loads: every non-empty caption, text, tooltip and
// tag of the form and its controls is replaced by the text stored for it in
// the text database ("??????" when there is none), combo boxes get their
// stored drop-down lists, the language's font is applied and the unit-aware
// fields get their limit texts.
//
// How the program's Qt forms name what is looked up:
// - the form: its objectName; its caption: windowTitle;
// - a control: objectName; a member of a control array is named
//   "<name>(<index>)" and looked up as <name> with index text <index>;
// - menus: QMenu (title) and QAction (text) by objectName;
// - tab strip: QTabWidget, tab i (from 1) as "<name>.Tabs.Tab<i>";
// - toolbar: QToolBar, its i-th action (from 1) as "<name>.Buttons.Button<i>";
//   the found tooltip is also stored as the action's "Tag" property;
// - status bar: QStatusBar, its i-th QLabel (from 1) as "<name>.Panels.Panel<i>";
// - a control's tag: its dynamic property "Tag".

#include <QString>

#include "QRD41/model/shell/CResource.h"

class QComboBox;
class QWidget;

namespace QRD41 {

// False (and the form unchanged) when the text tables cannot be opened.
bool LoadResStrings(CResource& resource, QWidget& form);
// Fills `combo` with its stored list from `first` to `last`.
bool LoadComboBox(CResource& resource, QComboBox& combo, int32_t first, int32_t last);
void ChangeFonts(const CResource& resource, QWidget& form);
void LoadUnitToolTipText(CResource& resource, QWidget& form);

// Splits "<name>(<index>)" into name and index text ("" when not in an array).
struct ControlKey {
  QString name;
  QString index;
};
ControlKey ControlKeyOf(const QString& objectName);

}  // namespace QRD41
