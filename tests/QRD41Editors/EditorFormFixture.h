#pragma once
// For the editor form tests: the shell's text, message and unit services
// set up as the program sets them, a blank project, and fields found by name.

#include <gtest/gtest.h>

#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitNum.h"
#include <QLineEdit>
#include "support/OpenProject.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"

namespace zelkor::test {

class EditorFormFixture : public ::testing::Test {
 protected:
  EditorFormFixture() {
    QRD41::gobjMessages = &messages;
    QRD41::gobjUnitConverter = &converter;
    QRD41::gobjResource = &resource;
    QRD41::InitializeGlobalData();
  }
  ~EditorFormFixture() override {
    QRD41::gobjResource = nullptr;
    QRD41::gobjUnitConverter = nullptr;
    QRD41::gobjMessages = nullptr;
  }
  template <class Control>
  Control& Find(QWidget& form, const char* name) {
    Control* found = form.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  controls::csUnitNum& Field(QWidget& form, const char* name) { return Find<controls::csUnitNum>(form, name); }
  // Opens a new element in an editor of any kind: the wall and roof editors
  // with the assembly libraries of the program folder.
  template <class Form>
  bool OpenNew(Form& form) {
    if constexpr (requires { form.Open(project.Folder(), ZELKOR_PROG_DIR, int16_t{0}); })
      return form.Open(project.Folder(), ZELKOR_PROG_DIR, 0);
    else
      return form.Open(project.Folder(), 0);
  }
  // Whether the form's focus (where it goes when the form is active) is in the field.
  static bool HasFormFocus(QWidget& form, controls::UnitEntry& field) {
    return form.focusWidget() == &field || form.focusWidget() == field.TextBox();
  }
  // Types `text` into a field's box as the user would, without leaving it.
  static void Type(controls::UnitEntry& field, const QString& text) {
    field.TextBox()->setText(text);
    emit field.TextBox()->textEdited(text);
  }

  QApplication& app = FormApplication();
  ScriptedMessages messages;
  units::UnitConverter converter;
  QRD41::CResource resource{ZELKOR_PROG_DIR, messages, converter};
  OpenProject project;
};

}  // namespace zelkor::test
