/*
 * Passes documents, addresses and text to the desktop through Qt, with strings converted as UTF-8
 * both ways. The clipboard functions need a living QGuiApplication.
 */
#include "os/desktop/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QUrlQuery>

namespace os {

bool OpenDocument(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

bool OpenAddress(const std::string& address) {
  // Strict parsing refuses a malformed address instead of repairing it. A bare word parses as a
  // relative path with no scheme and is refused below.
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

std::string MailtoAddress(const std::string& to, const std::string& subject, const std::string& body) {
  QUrl url;
  url.setScheme("mailto");
  url.setPath(QString::fromStdString(to));
  QUrlQuery query;
  query.addQueryItem("subject", QString::fromStdString(subject));
  query.addQueryItem("body", QString::fromStdString(body));
  url.setQuery(query);
  // The full encoding leaves plain ASCII: "Load report" becomes "Load%20report".
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace os
