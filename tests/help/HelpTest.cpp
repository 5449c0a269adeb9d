// Help topics by context number from the program folder's help set.

#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QTextBrowser>

#include "help/Help.h"
#include "support/QtWidgets.h"
#include "support/TempDir.h"

namespace help {
namespace {

const std::filesystem::path kHelpFile = std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41.qhc";

TEST(HelpTest, ContextNumbersOpenTheirTopics) {
  zelkor::test::WidgetApplication();
  Help help(kHelpFile);
  ASSERT_TRUE(help.Exists());
  struct Case {
    int32_t context;
    const char* page;
  } cases[] = {{10280, "options.html"}, {10170, "conversion.html"}, {1, "index.html"}};
  for (const Case& c : cases) EXPECT_TRUE(help.TopicOf(c.context).path().endsWith(c.page)) << c.context;
  EXPECT_TRUE(help.TopicOf(4711).isEmpty());

  ASSERT_TRUE(help.ShowContext(10280));
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->isVisible());
  EXPECT_TRUE(help.Window()->toPlainText().contains("Calculation method")) << "the page is read from the help set";
}

TEST(HelpTest, UnknownContextShowsTheContents) {
  zelkor::test::WidgetApplication();
  Help help(kHelpFile);
  ASSERT_TRUE(help.ShowContext(4711));
  EXPECT_TRUE(help.Window()->source().path().endsWith("index.html"));
  EXPECT_TRUE(help.Window()->toPlainText().contains("Zelkor Help"));
}

// Help asked for from a modal dialog is shown above it, where the dialog
// does not block it, whole on the screen; it stays open when the dialog closes.
TEST(HelpTest, HelpFromAModalDialogIsShownAboveItAndOnTheScreen) {
  zelkor::test::WidgetApplication();
  Help help(kHelpFile);
  ASSERT_TRUE(help.ShowContents());
  help.Window()->move(-5000, 9000);  // left where no screen is
  QDialog dialog;
  dialog.resize(300, 200);
  dialog.open();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  ASSERT_TRUE(help.ShowContext(10280));
  QTextBrowser* window = help.Window();
  EXPECT_EQ(window->parentWidget(), &dialog) << "a modal dialog blocks every window but its own";
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry())) << "whole on the screen";

  dialog.accept();
  ASSERT_EQ(help.Window(), window);
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_TRUE(window->isVisible()) << "the help stays open";
}

TEST(HelpTest, MissingHelpFileShowsNothing) {
  zelkor::test::WidgetApplication();
  zelkor::test::TempDir dir;
  Help help(dir / "QRD41.qhc");
  EXPECT_FALSE(help.ShowContents());
  EXPECT_FALSE(help.ShowContext(10280));
  EXPECT_EQ(help.Window(), nullptr);
}

}  // namespace
}  // namespace help

