#include "help/Help.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

namespace help {

namespace {

// The help project gives its contents page this context number.
constexpr int32_t kContentsContext = 1;

// A browser that reads the pages and their style sheets from the help set.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QHelpEngineCore& engine) : engine_(engine) {
    setObjectName("frmHelp");
    setWindowTitle("Zelkor Help");
    setOpenExternalLinks(true);
    resize(720, 560);
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == "qthelp") return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
  }

 private:
  QHelpEngineCore& engine_;
};

// The help window lies whole on the screen of the window it is shown over.
void KeepOnScreen(QWidget& window) {
  const QWidget* over = window.parentWidget();
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  window.resize(window.size().boundedTo(available.size()));
  QPoint at = window.pos();
  if (over) at = over->frameGeometry().center() - QPoint(window.width() / 2, window.height() / 2);
  at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - window.width()));
  at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - window.height()));
  window.move(at);
}

}  // namespace

Help::Help(std::filesystem::path helpFile) : helpFile_(std::move(helpFile)) {}

Help::~Help() { delete window_; }

bool Help::Exists() const { return std::filesystem::is_regular_file(helpFile_); }

bool Help::Open() {
  if (!Exists()) return false;
  if (!engine_) {
    engine_ = std::make_unique<QHelpEngineCore>(QString::fromStdString(helpFile_.string()));
    engine_->setReadOnly(true);
    if (!engine_->setupData()) {
      engine_.reset();
      return false;
    }
  }
  return true;
}

QUrl Help::TopicOf(int32_t context) {
  if (!Open()) return {};
  const QList<QHelpLink> links = engine_->documentsForIdentifier(QString::number(context));
  return links.isEmpty() ? QUrl() : links.first().url;
}

bool Help::Show(const QUrl& topic) {
  if (!window_) window_ = new HelpBrowser(*engine_);
  // A modal dialog blocks every window but its own: help asked for from one
  // is the dialog's window, above it and usable, and stays open on its own
  // when the dialog closes.
  QWidget* modal = QApplication::activeModalWidget();
  if (window_->parentWidget() != modal) {
    window_->setParent(modal, Qt::Window);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      QObject::connect(dialog, &QDialog::finished, window_, [help = window_.data()] {
        const bool shown = help->isVisible();
        help->setParent(nullptr, Qt::Window);
        if (shown) help->show();
      });
  }
  window_->setSource(topic);
  KeepOnScreen(*window_);
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

bool Help::ShowContents() {
  if (!Open()) return false;
  return Show(TopicOf(kContentsContext));
}

bool Help::ShowContext(int32_t context) {
  if (!Open()) return false;
  const QUrl topic = TopicOf(context);
  return topic.isEmpty() ? ShowContents() : Show(topic);
}

}  // namespace help
