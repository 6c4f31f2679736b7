#pragma once
// Whether a message shows whole in the program's message window, as the user sees it there.
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "app/state/messages.h"
#include "app/state/settings.h"
#include "app/windows/frm_msg_wind.h"
#include "support/message_watch.h"

namespace setstest {

// Empty when `text` shows whole in the message window: no scroll bar is needed, and no line is
// broken inside a word or a folder's name (a path breaks after a "/" or at a blank); else what
// does not fit.
inline QString WhyNotFitting(const QString& text) {
  app::MessageState m;
  m.MsgKind = app::MsgOkay;
  m.MsgText = text;
  app::Settings settings;
  const testsupport::ScopedMessageAnswerer answering;  // the window is read here, not answered
  app::frmMsgWind w(m, settings);
  w.Show();
  w.Text1.setText(text);
  for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  auto* edit = static_cast<QTextEdit*>(w.Text1.widget());
  QStringList why;
  if (edit->verticalScrollBar()->maximum() > 0)
    why << QStringLiteral("needs the scroll bar (%1 px more)")
               .arg(edit->verticalScrollBar()->maximum());
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const QString line = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
      const QTextLine l = layout->lineAt(i);
      const int end = l.textStart() + l.textLength();
      if (end <= 0 || end >= line.size()) continue;
      if (line[end - 1].isLetterOrNumber() && line[end].isLetterOrNumber())
        why << QStringLiteral("breaks \"%1\" inside a word").arg(line);
    }
  }
  w.CloseUnanswered();
  return why.join(QStringLiteral("; "));
}

}  // namespace setstest
