/*
 * Lays a number box and its unit label in a row. Unit and format setters end in Refresh, width
 * setters in ApplyWidths. Design properties are saved and restored by key through Qt's property
 * system.
 */
#include "controls/csUnitNum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>

namespace controls {

csUnitNum::csUnitNum(QWidget* parent) : UnitEntry(parent) {
  label_ = new QLabel(this);
  label_->setObjectName("lblUnit");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TextBox());
  layout->addWidget(label_);
  layout->addStretch();
  // Needs the label and the layout to exist already.
  ApplyWidths();
  Refresh();
}

void csUnitNum::SetUnits(int32_t code) {
  units_ = code;
  Refresh();
}

void csUnitNum::SetFormatString(const QString& pattern) {
  formatString_ = pattern;
  Refresh();
}

void csUnitNum::SetFormatStringMetric(const QString& pattern) {
  formatStringMetric_ = pattern;
  Refresh();
}

void csUnitNum::SetLabelWidth(int twips) {
  labelWidth_ = twips;
  ApplyWidths();
}

void csUnitNum::SetLabelSpace(int twips) {
  labelSpace_ = twips;
  ApplyWidths();
}

void csUnitNum::SetTextWidth(int twips) {
  textWidth_ = twips;
  ApplyWidths();
}

void csUnitNum::ApplyWidths() {
  TextBox()->setFixedWidth(TwipsToPixels(textWidth_));
  // A width of 0 hides the label; otherwise it is a minimum that longer text can exceed.
  label_->setVisible(labelWidth_ > 0);
  label_->setMinimumWidth(TwipsToPixels(labelWidth_));
  layout()->setSpacing(TwipsToPixels(labelSpace_));
}

void csUnitNum::UnitShown() { label_->setText(Label(units_)); }

void csUnitNum::ReadProperties(const QVariantMap& properties) {
  // The map iterates in key order, so max, min and units are set before value.
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (it.key() == "enabled") {
      setEnabled(it.value().toBool());
    } else if (property(it.key().toUtf8().constData()).isValid()) {
      // Unknown keys are skipped, since setProperty would add them as dynamic properties.
      setProperty(it.key().toUtf8().constData(), it.value());
    }
  }
}

QVariantMap csUnitNum::WriteProperties() const {
  QVariantMap properties;
  const QMetaObject* meta = metaObject();
  // Starts past the inherited properties, so enabled has to be added by hand below.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    properties[meta->property(i).name()] = meta->property(i).read(this);
  }
  properties["enabled"] = isEnabled();
  return properties;
}

}  // namespace controls
