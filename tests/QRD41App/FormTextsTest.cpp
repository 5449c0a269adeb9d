// Every text a form asks the text database for is there: after translation
// no caption, title, tooltip, tab or list entry of a form reads "??????".

// clang-format off
// Before Qt: their libraries name variables "slots", which Qt defines.
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/model/system/SystemZones.h"
// clang-format on

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "QRD41/app/conversion/frmConvStatus.h"
#include "QRD41/app/conversion/frmConvertVxData.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/shell/Support.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmProject.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/app/system/frmSystem.h"
#include "QRD41/app/tree/frmDatabaseRepair.h"
#include "QRD41/app/tree/frmRotate.h"
#include "QRD41/app/weather/frmWeather.h"
#include "QRD41/app/zone/frmZone.h"

namespace QRD41 {
namespace {

// Each text of the form and its controls that reads as missing, named by
// form, control and what shows it.
std::vector<std::string> MissingTexts(QWidget& form) {
  const QString missing = QString::fromUtf8(kMissingControlText.data(), kMissingControlText.size());
  std::vector<std::string> found;
  const auto check = [&](const QObject& object, const std::string& what, const QString& text) {
    if (text.contains(missing))
      found.push_back(form.objectName().toStdString() + "." + object.objectName().toStdString() + " " + what);
  };
  QList<QObject*> objects = form.findChildren<QObject*>();
  objects.prepend(&form);
  for (const QObject* object : objects) {
    for (const char* property : {"text", "title", "windowTitle", "toolTip", "placeholderText"})
      if (const QVariant value = object->property(property); value.typeId() == QMetaType::QString)
        check(*object, property, value.toString());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(object))
      for (int i = 0; i < tabs->count(); ++i) check(*object, "tab " + std::to_string(i + 1), tabs->tabText(i));
    if (const auto* combo = qobject_cast<const QComboBox*>(object))
      for (int i = 0; i < combo->count(); ++i) check(*object, "entry " + std::to_string(i), combo->itemText(i));
  }
  return found;
}

using FormTextsTest = MainWindowTest;

// The main window with its menus, pop-up menus, toolbar and status bar, and
// every form the program opens, as each is made.
TEST_F(FormTextsTest, EveryTextAFormAsksForIsInTheTextDatabase) {
  ASSERT_NE(main, nullptr);
  const fs::path work = WorkFolder();
  const std::string prefix = "QRD41";
  const std::function<std::unique_ptr<QWidget>()> forms[] = {
      [] { return std::make_unique<frmConvStatus>(); },
      [] { return std::make_unique<frmConvertVxData>(*gobjPDS); },
      [] { return std::make_unique<frmWall>(kWallForm); },
      [] { return std::make_unique<frmRoof>(kRoofForm); },
      [] { return std::make_unique<frmWall>(kWallModalForm); },
      [] { return std::make_unique<frmRoof>(kRoofModalForm); },
      [] { return std::make_unique<frmDoor>(kDoorForm); },
      [] { return std::make_unique<frmDoor>(kDoorModalForm); },
      [] { return std::make_unique<frmWindow>(kWindowForm); },
      [] { return std::make_unique<frmWindow>(kWindowModalForm); },
      [] { return std::make_unique<frmShading>(kShadeForm); },
      [] { return std::make_unique<frmShading>(kShadeModalForm); },
      [] { return std::make_unique<frmSystem>(); },
      [&] { return std::make_unique<frmZone>(programFolder); },
      [&] { return std::make_unique<frmWeather>(work, ZELKOR_PROG_DIR, prefix); },  // with the city database
      [&] { return std::make_unique<frmOptions>(*main, *gobjPDS); },
      [] { return std::make_unique<frmProject>(*gobjPDS); },
      [] { return std::make_unique<frmContactSupport>(*gobjPDS); },
      [&] { return std::make_unique<frmSystemReport>(*main, *gobjPDS); },
      [&] {
        return std::make_unique<frmDatabaseRepair>(tree::ProjectFiles{work, prefix});
      },
      [&] {
        return std::make_unique<frmRotate>(tree::ProjectFiles{work, prefix}, std::vector<ZoneToTurn>{});
      },
      [] { return std::make_unique<frmSplash>(true, "Company"); },
  };
  EXPECT_EQ(MissingTexts(*main), std::vector<std::string>{});
  for (const auto& make : forms) {
    const std::unique_ptr<QWidget> form = make();
    EXPECT_EQ(MissingTexts(*form), std::vector<std::string>{}) << form->objectName().toStdString();
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace QRD41
