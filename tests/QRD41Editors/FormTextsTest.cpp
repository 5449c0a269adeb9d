// Every editor form takes its captions and tool tips from the text database:
// none is left without a stored text.

#include <gtest/gtest.h>

// The forms first: their libraries name variables "slots", which Qt defines.
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"

#include "EditorFormFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>


namespace {

using namespace QRD41;
using FormTextsTest = zelkor::test::EditorFormFixture;

// The texts a user reads on a form, each with the control it belongs to.
std::vector<std::pair<QString, QString>> ShownTexts(QWidget& form) {
  std::vector<std::pair<QString, QString>> texts{{form.objectName(), form.windowTitle()}};
  for (QWidget* control : form.findChildren<QWidget*>()) {
    const QString name = control->objectName();
    texts.emplace_back(name, control->toolTip());
    if (auto* label = qobject_cast<QLabel*>(control)) texts.emplace_back(name, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(control)) texts.emplace_back(name, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(control)) texts.emplace_back(name, group->title());
  }
  return texts;
}

TEST_F(FormTextsTest, EveryCaptionAndTipOfTheEditorsIsStored) {
  std::vector<std::unique_ptr<QWidget>> forms;
  for (const AssemblyFormKind* kind : {&kWallForm, &kWallModalForm})
    forms.push_back(std::make_unique<frmWall>(*kind));
  for (const AssemblyFormKind* kind : {&kRoofForm, &kRoofModalForm})
    forms.push_back(std::make_unique<frmRoof>(*kind));
  for (const ElementFormKind* kind : {&kDoorForm, &kDoorModalForm}) forms.push_back(std::make_unique<frmDoor>(*kind));
  for (const ElementFormKind* kind : {&kWindowForm, &kWindowModalForm})
    forms.push_back(std::make_unique<frmWindow>(*kind));
  for (const ElementFormKind* kind : {&kShadeForm, &kShadeModalForm})
    forms.push_back(std::make_unique<frmShading>(*kind));
  for (auto& form : forms) {
    for (const auto& [control, text] : ShownTexts(*form))
      EXPECT_FALSE(text.contains("??")) << form->objectName().toStdString() << " " << control.toStdString();
  }
  // The stored texts are the ones shown.
  frmShading shade(kShadeForm);
  EXPECT_EQ(Find<QGroupBox>(shade, "fraLeftFin").title().toStdString(), "Left Fin");
  EXPECT_EQ(Find<QLabel>(shade, "lblRightDistance").text().toStdString(), "Dist. from edge of window");
}

}  // namespace
