#include "controls/ChoiceRule.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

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
    if (event->type() == QEvent::KeyPress) return OpenOnKey(watched, static_cast<QKeyEvent&>(*event));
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

  // A wheel turn over a closed list, or over a spin box without the focus,
  // goes on to what holds it (a scrolling page scrolls): left unaccepted,
  // the application hands it to the parent. An open list is a window of
  // its own and scrolls as ever.
  static bool PassWheelOn(QObject* watched, QEvent& wheel) {
    const auto* spin = qobject_cast<QAbstractSpinBox*>(watched);
    const bool still = qobject_cast<QComboBox*>(watched) || (spin && !spin->hasFocus());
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
      widget->setFocus();
      return true;
    }
  } while (widget != &page);
  return false;
}

void KeepTabsOffLists(QTabWidget& tabs) {
  QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&tabs] {
    QWidget* page = tabs.currentWidget();
    const QWidget* focus = tabs.window()->focusWidget();
    if (page && page->isAncestorOf(focus) && IsListOrSpin(focus) && !FocusFirstField(*page)) tabs.tabBar()->setFocus();
  });
}

}  // namespace controls
