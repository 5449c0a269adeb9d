#include "controls/ChoiceRule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace controls {
namespace {

constexpr const char* kKeysProperty = "zelkorClosedListKeys";
constexpr const char* kInstalledProperty = "zelkorChoiceRule";

// The list a widget belongs to: the list itself, or the text of a list one
// types in (which takes some keys directly), when it is closed.
QComboBox* ClosedList(QObject* watched) {
  auto* list = qobject_cast<QComboBox*>(watched);
  if (!list)
    if (auto* owner = qobject_cast<QComboBox*>(watched->parent()); owner && owner->lineEdit() == watched) list = owner;
  return list && !list->view()->isVisible() ? list : nullptr;
}

// A list or a spin box, or the text one types in it.
bool IsListOrSpin(const QWidget* widget) {
  const auto isOne = [](const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
  };
  return widget && (isOne(widget) || isOne(widget->parentWidget()));
}

// A button of a group where choosing one clears the others: a radio option.
QAbstractButton* Option(QObject* watched) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->isCheckable()) return nullptr;
  const bool exclusive = button->group() ? button->group()->exclusive() : button->autoExclusive();
  return exclusive ? button : nullptr;
}

// The options of `option`'s group the engineer can reach, in the order they
// are shown: row by row from the top, each row from the left. Options
// without a group of their own are grouped by the widget holding them, as
// Qt makes them exclusive.
std::vector<QAbstractButton*> OptionsShown(QAbstractButton& option) {
  QList<QAbstractButton*> members;
  if (QButtonGroup* group = option.group())
    members = group->buttons();
  else if (QWidget* holder = option.parentWidget())
    for (QAbstractButton* b : holder->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      if (b->autoExclusive() && !b->group()) members.append(b);
  QWidget* window = option.window();
  std::vector<QAbstractButton*> shown;
  for (QAbstractButton* b : members)
    if (b->isCheckable() && b->isEnabled() && b->isVisibleTo(window) && b->window() == window) shown.push_back(b);
  const auto rect = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const QWidget* a, const QWidget* b) { return rect(a).center().y() < rect(b).center().y(); });
  // An option whose middle is level with the first of a row is on that row.
  auto row = shown.begin();
  while (row != shown.end()) {
    const QRect first = rect(*row);
    const auto rowEnd =
        std::find_if(row, shown.end(), [&](const QWidget* w) { return rect(w).center().y() > first.bottom(); });
    std::stable_sort(row, rowEnd, [&](const QWidget* a, const QWidget* b) { return rect(a).x() < rect(b).x(); });
    row = rowEnd;
  }
  return shown;
}

// Where the focus goes into a radio group: its chosen option, as Tab takes
// it there; any other widget, or a group with none chosen, keeps it.
QWidget* ChosenOptionOr(QWidget* widget) {
  if (QAbstractButton* option = Option(widget); option && !option->isChecked())
    for (QAbstractButton* other : OptionsShown(*option))
      if (other->isChecked()) return other;
  return widget;
}

enum class ListKey { kNone, kStep, kLetter };

// What a key would do to a closed list: step through it, or find the entry
// a letter starts. On a list one types in, Home, End and letters belong to
// its text, and Control with Up or Down to its completion; in a grid's
// cell, Up and Down belong to the grid.
ListKey KeyOnList(const QComboBox& list, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      return ClosedListKeysOf(list) == ClosedListKeys::kGridCell || (key.modifiers() & Qt::ControlModifier)
                 ? ListKey::kNone
                 : ListKey::kStep;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return ListKey::kStep;
    case Qt::Key_Home:
    case Qt::Key_End:
      return list.isEditable() ? ListKey::kNone : ListKey::kStep;
    default:
      break;
  }
  const QString text = key.text();
  const bool letter = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
  return letter && !list.isEditable() ? ListKey::kLetter : ListKey::kNone;
}

class ChoiceRule final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) TakeNoFocusFromWheel(watched);
    if (event->type() == QEvent::Wheel) return PassWheelOn(watched, *event);
    if (event->type() == QEvent::KeyPress) {
      const auto& key = static_cast<QKeyEvent&>(*event);
      return OpenOnKey(watched, key) || MoveAmongOptions(watched, key);
    }
    return false;
  }

 private:
  // Qt gives a list or a spin box the focus when the wheel turns over it,
  // before the wheel reaches it: the spin box would then step, and the
  // field the engineer was in would lose the focus. They take it from a
  // click or the Tab key only.
  static void TakeNoFocusFromWheel(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsListOrSpin(widget) || widget->focusPolicy() != Qt::WheelFocus) return;
    widget->setFocusPolicy(Qt::StrongFocus);
  }

  // A wheel turn over a closed list, over a spin box without the focus, or
  // over a strip of tabs, goes on to what holds it (a scrolling page
  // scrolls): left unaccepted, the application hands it to the parent. An
  // open list is a window of its own and scrolls as ever. Tabs count as a
  // list: some choose what a form's values mean (the kind of value global
  // replace changes, whose typed value a new choice resets).
  static bool PassWheelOn(QObject* watched, QEvent& wheel) {
    const auto* spin = qobject_cast<QAbstractSpinBox*>(watched);
    const bool still =
        qobject_cast<QComboBox*>(watched) || qobject_cast<QTabBar*>(watched) || (spin && !spin->hasFocus());
    if (!still) return false;
    wheel.ignore();
    return true;
  }

  // A key that would step a closed list opens it instead; a typed letter
  // then finds its entry in the open list, as it would have in the closed one.
  static bool OpenOnKey(QObject* watched, const QKeyEvent& key) {
    QComboBox* list = ClosedList(watched);
    if (!list || ClosedListKeysOf(*list) == ClosedListKeys::kStep) return false;
    const ListKey what = KeyOnList(*list, key);
    if (what == ListKey::kNone) return false;
    list->showPopup();
    if (what == ListKey::kLetter) list->view()->keyboardSearch(key.text());
    return true;
  }

  // Qt moves the choice of a radio group with the arrow keys, each step a
  // choice the forms store. The arrows move only the focus, through every
  // option of the group in the order shown, from the last back to the
  // first; Space or a click chooses.
  static bool MoveAmongOptions(QObject* watched, const QKeyEvent& key) {
    QAbstractButton* option = Option(watched);
    if (!option) return false;
    int step = 0;
    switch (key.key()) {
      case Qt::Key_Up:
      case Qt::Key_Left:
        step = -1;
        break;
      case Qt::Key_Down:
      case Qt::Key_Right:
        step = 1;
        break;
      default:
        return false;
    }
    const std::vector<QAbstractButton*> options = OptionsShown(*option);
    const auto at = std::find(options.begin(), options.end(), option);
    if (at == options.end()) return true;
    const auto count = static_cast<std::ptrdiff_t>(options.size());
    const std::ptrdiff_t next = ((at - options.begin()) + step + count) % count;
    options[static_cast<size_t>(next)]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }
};

}  // namespace

void SetClosedListKeys(QComboBox& list, ClosedListKeys keys) {
  list.setProperty(kKeysProperty, static_cast<int>(keys));
}

ClosedListKeys ClosedListKeysOf(const QComboBox& list) {
  const QVariant keys = list.property(kKeysProperty);
  return keys.isValid() ? static_cast<ClosedListKeys>(keys.toInt()) : ClosedListKeys::kOpen;
}

void InstallChoiceRule(QApplication& application) {
  if (application.property(kInstalledProperty).toBool()) return;
  application.installEventFilter(new ChoiceRule(&application));
  application.setProperty(kInstalledProperty, true);
}

bool FocusFirstField(QWidget& page) {
  QWidget* widget = &page;
  do {
    widget = widget->nextInFocusChain();
    const bool field = (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(page.window()) &&
                       widget->isEnabled() && page.isAncestorOf(widget) && !IsListOrSpin(widget);
    if (field) {
      ChosenOptionOr(widget)->setFocus();
      return true;
    }
  } while (widget != &page);
  return false;
}

void KeepTabsOffLists(QTabWidget& tabs) {
  QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&tabs] {
    QWidget* page = tabs.currentWidget();
    QWidget* focus = tabs.window()->focusWidget();
    if (!page || !page->isAncestorOf(focus)) return;
    if (!IsListOrSpin(focus))
      ChosenOptionOr(focus)->setFocus();
    else if (!FocusFirstField(*page))
      tabs.tabBar()->setFocus();
  });
}

}  // namespace controls
