#pragma once
// Small builders every form uses for its plain widgets: a text from the
// model's UTF-8 string, a named caption, a named frame.

#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <string>

namespace QRD41 {

inline QString Qs(const std::string& text) { return QString::fromStdString(text); }

// A caption label; the name is its objectName, by which tests find it.
inline QLabel* NewCaption(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// A titled frame; the name is its objectName.
inline QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

}  // namespace QRD41
