#include "help/Help.h"

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QTextBrowser>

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
  window_->setSource(topic);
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
