#pragma once
// What the control tests share: the application, a converter in either
// unit system, and a recorder of the fields' refusal messages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "controls/UnitFieldMessages.h"
#include "support/FormApplication.h"
#include "units/UnitConverter.h"

namespace zelkor::test {

class RecordedMessages : public controls::UnitFieldMessages {
 public:
  void Refused(QWidget& field, const QString& message) override {
    fields.push_back(&field);
    messages.push_back(message);
  }
  std::vector<QWidget*> fields;
  QStringList messages;
};

class FieldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FormApplication(); }
  FieldTest() { controls::SetUnitFieldMessages(&told); }
  ~FieldTest() override { controls::SetUnitFieldMessages(nullptr); }

  // The user replaces the text of a box with what they type.
  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  // The user leaves the box (tabs to the next field).
  static void Leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }

  units::UnitConverter english;
  units::UnitConverter metric = [] {
    units::UnitConverter c;
    c.SetMetricFlag(1);
    return c;
  }();
  RecordedMessages told;
};

}  // namespace zelkor::test
