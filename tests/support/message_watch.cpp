#include "support/message_watch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include "support/faults.h"

namespace testsupport {
namespace {

int g_armed = 0;

bool IsMessageWindow(const QWidget& w) {
  return w.isWindow() && (w.inherits("app::frmMsgWind") || w.inherits("QMessageBox"));
}

QString TextOf(const QWidget& w) {
  if (const auto* box = qobject_cast<const QMessageBox*>(&w)) return box->text();
  QStringList texts;
  for (const QTextEdit* t : w.findChildren<QTextEdit*>()) texts << t->toPlainText();
  for (const QLineEdit* t : w.findChildren<QLineEdit*>()) texts << t->text();
  for (const QLabel* t : w.findChildren<QLabel*>()) texts << t->text();
  texts.removeAll(QString());
  return texts.join(QStringLiteral(" | "));
}

// Reports the window, with its text, and closes it as Esc does: with the answer that changes
// nothing. The message window shows its text once it is active, a few turns of the event loop
// after its show: up to `turnsLeft` more turns are given for it.
void ReportAndClose(QPointer<QWidget> w, int turnsLeft) {
  QMetaObject::invokeMethod(
      qApp,
      [w, turnsLeft] {
        if (!w) return;
        const QString text = TextOf(*w);
        if (text.isEmpty() && turnsLeft > 0 && w->isVisible()) {
          ReportAndClose(w, turnsLeft - 1);
          return;
        }
        ReportFault(
            QStringLiteral("a message window opened where no one can answer it: \"%1\"").arg(text));
        if (!w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w.data())) {
          box->reject();
          return;
        }
        QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        if (w) QCoreApplication::sendEvent(target, &release);
      },
      Qt::QueuedConnection);
}

}  // namespace

MessageWatch::MessageWatch() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QCoreApplication::instance()->installEventFilter(this);
}

MessageWatch::~MessageWatch() = default;

bool MessageWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (!IsMessageWindow(*w) || g_armed > 0) return false;
  ReportAndClose(w, 100);
  return false;
}

void MessageAnswerArmed() { ++g_armed; }
void MessageAnswerDone() {
  if (g_armed > 0) --g_armed;
}

}  // namespace testsupport
