#pragma once
// Small helpers the report option dialogs build their controls with.

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include "controls/DateCalendar.h"

namespace QMV42RPO {

template <class W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A member of a control array: "<name>(<index>)".
inline QString Indexed(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

inline bool Ticked(const QCheckBox* box) { return box->isChecked(); }
inline void SetTicked(QCheckBox* box, bool ticked) { box->setChecked(ticked); }

inline controls::DateCalendar* DateSelector(const QString& name, int style) {
  auto* selector = Named(new controls::DateCalendar, name);
  selector->SetStyle(style);
  return selector;
}

// The placeholder of a cell without a control.
inline QLabel* NoControl(const QString& name, const char* text = "--") {
  auto* label = Named(new QLabel(text), name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A hidden control still holds its value, and keeps its place in the grid
// so that the columns do not move when a row is ticked.
inline void KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace QMV42RPO
