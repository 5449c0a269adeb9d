/*
 * Turns a freshly built form from its design texts into the stored ones, in place. LoadResStrings
 * drives it: it opens the text tables, names the current form, then lets a Translator visit the
 * caption and each child object, asking the resource for a text by form, control, index and
 * property. Captions, tool tips and tags that are blank stay blank. Fonts and unit limit texts
 * come last, because the limit texts are read back from labels that have just been translated.
 */
#include "QRD41/app/shell/FormTranslation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>
#include <QVariant>

namespace QRD41 {

namespace {

constexpr int32_t kLastListIndex = 32768;

// Drops the namespace: in "QRD41::csUnitNum" the last colon is at 6, so the name starts at 7.
// Without a colon lastIndexOf gives -1 and the whole name is kept.
QString ClassName(const QObject& object) {
  const QString name = QString::fromLatin1(object.metaObject()->className());
  return name.mid(name.lastIndexOf(':') + 1);
}

bool IsUnitField(const QObject& object) {
  const QString kind = ClassName(object);
  return kind.startsWith("csUnitNum") || kind.startsWith("csUnitDrop");
}

// The parts of a composed control (the inner boxes of a unit-aware field or
// a date selector, the buttons Qt makes for a toolbar) are not controls of
// the form.
bool IsPartOfControl(const QObject& object, const QObject& form) {
  // The walk starts at the parent, so a combo box itself is still translated while its line edit
  // is not. It ends at the form, whose own class does not matter.
  for (const QObject* parent = object.parent(); parent && parent != &form; parent = parent->parent())
    if (IsUnitField(*parent) || ClassName(*parent) == "DateCalendar" || qobject_cast<const QToolBar*>(parent) ||
        qobject_cast<const QStatusBar*>(parent) || qobject_cast<const QComboBox*>(parent))
      return true;
  return false;
}

class Translator {
 public:
  Translator(CResource& resource, QWidget& form)
      : resource_(resource), form_(form), formName_(form.objectName().toStdString()) {}

  // The stored text of a property, or the mark when there is none.
  QString Lookup(const QString& control, const QString& index, const char* property) {
    bool metric = false;
    const std::string text =
        resource_.GetControlText(formName_, control.toStdString(), property, index.toStdString(), metric);
    // The mark makes a missing entry visible; an empty string would leave a blank caption, which a
    // later translation would then skip.
    return text.empty() ? QString::fromUtf8(kMissingControlText.data(), kMissingControlText.size())
                        : QString::fromStdString(text);
  }

  void TranslateCaption() {
    if (!form_.windowTitle().isEmpty()) form_.setWindowTitle(Lookup(form_.objectName(), "", "CAPTION"));
  }

  void Translate(QObject& object) {
    // Unnamed objects have no key to look up, and the qt_ names belong to Qt's own inner widgets.
    if (object.objectName().isEmpty() || object.objectName().startsWith("qt_")) return;
    if (IsPartOfControl(object, form_)) return;
    const ControlKey key = ControlKeyOf(object.objectName());
    // QMenu, QTabWidget, QComboBox, QToolBar and QStatusBar are widgets too, so they must be
    // tested before the QWidget branch or it would take them.
    if (auto* menu = qobject_cast<QMenu*>(&object)) {
      if (!menu->title().isEmpty()) menu->setTitle(Lookup(key.name, key.index, "CAPTION"));
    } else if (auto* action = qobject_cast<QAction*>(&object)) {
      if (!action->text().isEmpty()) action->setText(Lookup(key.name, key.index, "CAPTION"));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
      TranslateTabs(*tabs, key.name);
    } else if (auto* combo = qobject_cast<QComboBox*>(&object)) {
      TranslateCombo(*combo, key);
    } else if (auto* toolbar = qobject_cast<QToolBar*>(&object)) {
      TranslateToolbar(*toolbar, key.name);
    } else if (auto* statusBar = qobject_cast<QStatusBar*>(&object)) {
      TranslateStatusBar(*statusBar, key.name);
    } else if (auto* widget = qobject_cast<QWidget*>(&object)) {
      TranslateControl(*widget, key);
    }
  }

 private:
  void TranslateTabs(QTabWidget& tabs, const QString& name) {
    for (int i = 0; i < tabs.count(); ++i) {
      const QString item = name + ".Tabs.Tab" + QString::number(i + 1);
      if (!tabs.tabText(i).isEmpty()) tabs.setTabText(i, Lookup(item, "", "CAPTION"));
      if (!tabs.tabToolTip(i).isEmpty()) tabs.setTabToolTip(i, Lookup(item, "", "OBJECT.TOOLTIPTEXT"));
    }
  }

  void TranslateCombo(QComboBox& combo, const ControlKey& key) {
    const int listIndex = combo.currentIndex();
    if (combo.isEditable() && !combo.currentText().isEmpty())
      combo.setEditText(Lookup(key.name, key.index, "TEXT"));
    if (!combo.toolTip().isEmpty()) combo.setToolTip(Lookup(key.name, key.index, "TOOLTIPTEXT"));
    LoadComboBox(resource_, combo, 0, kLastListIndex);
    // LoadComboBox cleared the selection, so the position noted before it is set again. With index
    // 4 and a new list of three entries nothing is selected.
    combo.setCurrentIndex(listIndex < combo.count() ? listIndex : -1);
  }

  void TranslateToolbar(QToolBar& toolbar, const QString& name) {
    const QList<QAction*> buttons = toolbar.actions();
    // Separators are actions as well and use up a number: on the main toolbar Description is
    // Button4, a separator is 5 and Archive is Button6.
    for (int i = 0; i < buttons.size(); ++i) {
      QAction& button = *buttons[i];
      if (button.toolTip().isEmpty() || button.toolTip() == button.text()) continue;  // Qt's default tooltip
      const QString text = Lookup(name + ".Buttons.Button" + QString::number(i + 1), "", "Object.ToolTipText");
      button.setToolTip(text);
      button.setProperty("Tag", text);
    }
  }

  void TranslateStatusBar(QStatusBar& statusBar, const QString& name) {
    // Only direct children are numbered, so a label nested inside a panel cannot shift the
    // numbers.
    const QList<QLabel*> panels = statusBar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < panels.size(); ++i) {
      QLabel& panel = *panels[i];
      const QString item = name + ".Panels.Panel" + QString::number(i + 1);
      if (!panel.toolTip().isEmpty()) panel.setToolTip(Lookup(item, "", "Object.ToolTipText"));
      if (!panel.text().isEmpty()) panel.setText(Lookup(item, "", "TEXT"));
    }
  }

  void TranslateControl(QWidget& widget, const ControlKey& key) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
      if (!label->text().isEmpty()) label->setText(Lookup(key.name, key.index, "CAPTION"));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
      if (!button->text().isEmpty()) button->setText(Lookup(key.name, key.index, "CAPTION"));
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
      if (!group->title().isEmpty()) group->setTitle(Lookup(key.name, key.index, "CAPTION"));
    }
    if (!widget.toolTip().isEmpty()) widget.setToolTip(Lookup(key.name, key.index, "TOOLTIPTEXT"));
    const QVariant tag = widget.property("Tag");
    if (tag.isValid() && !tag.toString().isEmpty()) widget.setProperty("Tag", Lookup(key.name, key.index, "TAG"));
  }

  CResource& resource_;
  QWidget& form_;
  std::string formName_;
};

// The form a control belongs to: the nearest window or sub-window.
const QWidget& FormOf(const QWidget& control) {
  // A form inside the MDI area is not a window of its own, so its isForm property ends the climb;
  // without it the texts would be looked up under the outer window's name.
  const QWidget* form = &control;
  while (form->parentWidget() && !form->isWindow() && !form->property("isForm").toBool())
    form = form->parentWidget();
  return *form;
}

bool HasCaption(const QObject& object) {
  return qobject_cast<const QLabel*>(&object) || qobject_cast<const QAbstractButton*>(&object) ||
         qobject_cast<const QGroupBox*>(&object);
}

}  // namespace

ControlKey ControlKeyOf(const QString& objectName) {
  // "mnuPrj(3)" gives the name mnuPrj and the index 3; a name that does not end in digits in
  // parentheses is kept whole.
  static const QRegularExpression arrayMember(R"(^(.*)\((\d+)\)$)");
  const QRegularExpressionMatch match = arrayMember.match(objectName);
  if (match.hasMatch()) return {match.captured(1), match.captured(2)};
  return {objectName, QString()};
}

bool LoadResStrings(CResource& resource, QWidget& form) {
  if (resource.OpenResources() == 0) return false;
  resource.SetCurrentForm(form.objectName().toStdString());
  Translator translator(resource, form);
  translator.TranslateCaption();
  for (QObject* object : form.findChildren<QObject*>()) translator.Translate(*object);
  ChangeFonts(resource, form);
  LoadUnitToolTipText(resource, form);
  return true;
}

bool LoadComboBox(CResource& resource, QComboBox& combo, int32_t first, int32_t last) {
  const ControlKey key = ControlKeyOf(combo.objectName());
  std::vector<DropDownEntry> entries;
  const bool loaded = resource.LoadComboBoxEntries(FormOf(combo).objectName().toStdString(), key.name.toStdString(),
                                                   first, last, entries);
  // The list is emptied even when the load fails, so a false result can come with an empty box.
  combo.clear();
  for (const DropDownEntry& entry : entries) combo.addItem(QString::fromStdString(entry.text), entry.itemData);
  return loaded;
}

void ChangeFonts(const CResource& resource, QWidget& form) {
  const QString family = QString::fromStdString(resource.FontName());
  // After one change the form's family matches, so a second call for the same font does nothing.
  if (family.isEmpty() || family == form.font().family()) return;
  const bool splash = form.objectName() == "frmSplash";
  QFont formFont = form.font();
  formFont.setFamily(family);
  if (!splash) {
    formFont.setPointSizeF(resource.FontSize());
    formFont.setBold(false);
  }
  // Children without a font of their own inherit this one. The loop below is for controls whose
  // own size or bold setting would win over the inherited font.
  form.setFont(formFont);
  for (QWidget* control : form.findChildren<QWidget*>()) {
    const bool tabs = qobject_cast<QTabWidget*>(control) != nullptr;
    // On the splash form only tab widgets are changed; elsewhere tab widgets and the controls that
    // HasCaption accepts.
    if (!tabs && (splash || !HasCaption(*control))) continue;
    QFont font = control->font();
    font.setFamily(family);
    font.setPointSizeF(resource.FontSize());
    font.setBold(false);
    control->setFont(font);
  }
}

void LoadUnitToolTipText(CResource& resource, QWidget& form) {
  CResource::UnitTexts texts;
  const std::pair<const char*, bool> labels[] = {{"lblMax", true},       {"lblMin", true},        {"lblNoLimits", false},
                                                 {"lblValTooHigh", true}, {"lblValTooLow", true}, {"lblInvalidInput", false}};
  // The label table is read by position, so texts may hold no more entries than it has. A missing
  // label leaves its entry empty, while one marked true gives at least the added blank.
  for (size_t i = 0; i < texts.size(); ++i)
    if (const auto* label = form.findChild<QLabel*>(labels[i].first))
      texts[i] = label->text().toStdString() + (labels[i].second ? " " : "");
  // The sixth text, from lblInvalidInput, may be empty; the other five decide whether this form's
  // labels are used and remembered for forms without them.
  const bool complete = std::all_of(texts.begin(), texts.begin() + 5, [](const auto& t) { return !t.empty(); });
  if (complete) {
    resource.RememberUnitTexts(texts);
  } else {
    const CResource::UnitTexts& remembered = resource.RememberedUnitTexts();
    if (!std::all_of(remembered.begin(), remembered.begin() + 5, [](const auto& t) { return !t.empty(); })) return;
    texts = remembered;
  }
  QStringList strings;
  for (const std::string& text : texts) strings << QString::fromStdString(text);
  for (QWidget* control : form.findChildren<QWidget*>())
    if (IsUnitField(*control)) control->setProperty("TranslationStrings", strings);
}

}  // namespace QRD41
