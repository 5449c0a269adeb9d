#include "QRD41/app/EditorFields.h"

#include <QValidator>

#include "QRD41/model/AssemblyEditor.h"
#include "QRD41/model/basZelkor.h"
#include "controls/csUnitNum.h"

namespace QRD41 {

namespace {
class NameValidator : public QValidator {
 public:
  explicit NameValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& text, int&) const override {
    return NameCharactersAccepted(text.toStdString()) ? Acceptable : Invalid;
  }
};
}  // namespace

QValidator* NewNameValidator(QObject* parent) { return new NameValidator(parent); }

controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format) {
  auto* field = new controls::csUnitNum(parent);
  field->setObjectName(name);
  field->SetUnits(units);
  field->SetFormatString(format);
  field->SetUnitCnv(gobjUnitConverter);
  field->SetTranslationStrings(controls::DefaultTranslationStrings());
  return field;
}

}  // namespace QRD41
