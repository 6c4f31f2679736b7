// What the program writes on its error output with no logging asked for: the failures it passes
// over (warnings), never its informational lines, in any part of the program.
#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/logic/app_log.h"
#include "display/logic/display_log.h"
#include "geo/logic/geo_log.h"
#include "platform/system/platform_log.h"
#include "retrieval/logic/retrieval_log.h"
#include "sets/logic/sets_log.h"

namespace shell {
namespace {

// The lines written while it lives, as "category type: text".
class LinesWritten {
 public:
  LinesWritten() : previous_(qInstallMessageHandler(&LinesWritten::Handle)) { current_ = this; }
  ~LinesWritten() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  LinesWritten(const LinesWritten&) = delete;
  LinesWritten& operator=(const LinesWritten&) = delete;
  const QStringList& lines() const { return lines_; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!current_) return;
    const char* kind = type == QtWarningMsg ? "warning" : type == QtInfoMsg ? "info" : "debug";
    current_->lines_ << QStringLiteral("%1 %2: %3")
                            .arg(QString::fromLatin1(context.category), QLatin1String(kind), text);
  }
  static inline LinesWritten* current_ = nullptr;
  QtMessageHandler previous_;
  QStringList lines_;
};

TEST(LogLines, OnlyWarningsAreWrittenUnlessMoreIsAskedFor) {
  ASSERT_TRUE(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) << "the run asks for logging itself";
  const QLoggingCategory& (*categories[])() = {
      app::lcApp,           display::lcDisplay,     geo::lcGeo,
      platform::lcPlatform, retrieval::lcRetrieval, sets::lcSets};
  for (const auto category : categories) {
    const QString name = QString::fromLatin1(category().categoryName());
    SCOPED_TRACE(name.toStdString());
    LinesWritten written;
    qCDebug(category).noquote() << "a step done";
    qCInfo(category).noquote() << "the work folders of a finished save were removed";
    qCWarning(category).noquote() << "a failure passed over";
    EXPECT_EQ(written.lines(), QStringList{name + " warning: a failure passed over"});
  }
}

}  // namespace
}  // namespace shell
