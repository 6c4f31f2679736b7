/*
 * Builds the navigate and restart window's question text and picks its option panel for each
 * NavWindowMode. Each case joins fixed lines through the CR LF helper. The two navigate modes add
 * the note that the image set will be cleared and show the product panel. Restart shows the
 * restart options panel and no product panel.
 */
#include "retrieval/logic/nav_window_question.h"

#include <QStringList>

namespace retrieval {
namespace {

// join puts separators only between lines, so the leading CR LF starts the text on a new line:
// {"Confirm:", "x"} becomes "\r\nConfirm:\r\nx".
QString Lines(const QStringList& lines) {
  return QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
}

const QString kCleared = QStringLiteral("note: current image set will be cleared.");

}  // namespace

std::optional<NavQuestion> NavQuestionFor(app::NavWindowMode navMode, const QString& target) {
  switch (navMode) {
    case app::NavWindowMode::Navigate:
      return NavQuestion{Lines({QStringLiteral("Confirm:"),
                                QStringLiteral("Do You Want To Navigate To:"), target, kCleared}),
                         false, true};
    case app::NavWindowMode::ShutDownAndNavigate:
      return NavQuestion{
          Lines({QStringLiteral("Confirm:"),
                 QStringLiteral("Do You Want To Shut-Down The Current Auto-Refresh Process, "
                                "And Navigate To:"),
                 target, kCleared}),
          false, true};
    case app::NavWindowMode::Restart:
      return NavQuestion{
          Lines({QStringLiteral("Confirm:"), QStringLiteral("Do You Want To Restart"),
                 QStringLiteral("The Auto-Refresh Process?"),
                 QStringLiteral("Note: You can change your settings, below,"),
                 QStringLiteral("which will affect the restart.")}),
          true, false};
    default:
      return std::nullopt;
  }
}

}  // namespace retrieval
