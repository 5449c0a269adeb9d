// What the program hands to the desktop goes there as addresses, never as
// command lines: the test stands in for the desktop's programs.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>
#include <fstream>

#include "os/desktop/Desktop.h"
#include "support/QtWidgets.h"
#include "support/TempDir.h"

namespace os {
namespace {

// Collects the addresses instead of letting a real program start, so a test can check what was
// handed over and how often.
class Desktop : public QObject {
  Q_OBJECT
 public:
  Desktop() {
    zelkor::test::WidgetApplication();
    // Qt finds the handler by this text at run time, so Open must remain a slot of exactly that
    // name.
    for (const char* scheme : {"file", "mailto", "https"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~Desktop() override {
    // The handlers are registered for the whole process and point at this object, so they must go
    // before it does.
    for (const char* scheme : {"file", "mailto", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST(DesktopTest, DocumentsAndAddressesGoToTheDesktop) {
  Desktop desktop;
  zelkor::test::TempDir dir;
  std::ofstream(dir / "LOG.txt") << "log";
  EXPECT_TRUE(OpenDocument(dir / "LOG.txt"));
  EXPECT_FALSE(OpenDocument(dir / "missing.txt"));
  EXPECT_TRUE(OpenAddress("https://example.com/support"));
  EXPECT_FALSE(OpenAddress("no address"));
  // The missing file and the text that is no address were refused before reaching a handler, which
  // leaves two of the four calls.
  ASSERT_EQ(desktop.opened.size(), 2);
  EXPECT_EQ(desktop.opened[0].toLocalFile().toStdString(), (dir / "LOG.txt").string());
  EXPECT_EQ(desktop.opened[1].host(), "example.com");
}

TEST(DesktopTest, MailKeepsSubjectAndBodyWhole) {
  Desktop desktop;
  // Unless encoded, the & in the subject would start a new query item and cut it to "Project A".
  const std::string address = MailtoAddress("help@example.com", "Project A&B", "Line 1\nx=1 & y?");
  ASSERT_TRUE(OpenAddress(address));
  ASSERT_EQ(desktop.opened.size(), 1);
  const QUrl url = desktop.opened[0];
  EXPECT_EQ(url.path(), "help@example.com");
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Project A&B");
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Line 1\nx=1 & y?");
}

TEST(DesktopTest, ClipboardRoundTrip) {
  zelkor::test::WidgetApplication();
  SetClipboardText("Zelkor 4.10");
  EXPECT_EQ(ClipboardText(), "Zelkor 4.10");
}

}  // namespace
}  // namespace os


#include "DesktopTest.moc"
