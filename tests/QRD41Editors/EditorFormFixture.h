#pragma once
// For the editor form tests: the shell's text, message and unit services
// set up as the program sets them, a blank project, and fields found by name.

#include <gtest/gtest.h>

#include "QRD41/model/basZelkor.h"
#include "controls/csUnitNum.h"
#include "support/OpenProject.h"
#include "support/QtWidgets.h"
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

  QApplication& app = WidgetApplication();
  ScriptedMessages messages;
  units::UnitConverter converter;
  QRD41::CResource resource{ZELKOR_PROG_DIR, messages, converter};
  OpenProject project;
};

}  // namespace zelkor::test
