/*
 * Builds the fixed message texts of the auto-refresh process. Each is a CR LF separated string,
 * and most open with one to three line breaks. Only the connect wording, the directory page size
 * and the retry delay vary with the arguments. The two page-too-large messages share one size
 * line.
 */
#include "retrieval/logic/process_texts.h"

namespace retrieval {

// Only the line on how to connect differs. A restart drops the "(Dial-Up, Only)," words and keeps
// "To Connect To The Internet And".
QString NotConnectedText(bool restart) {
  return QStringLiteral(
             "\r\nYou Must Be Connected To The Internet,\r\n"
             "And In The -Working Online- State,\r\n"
             "To Navigate And Download Radar Images.\r\n"
             "You Can Use The Cumulor Main Menu\r\n") +
         (restart ? QStringLiteral("To Connect To The Internet And\r\n")
                  : QStringLiteral("To Connect To The Internet (Dial-Up, Only), And\r\n")) +
         QStringLiteral("To UnCheck -Working Offline-");
}

QString Wb1NavigateErrorText() {
  return QStringLiteral(
      "\r\nWB1 - Error or Time-Out  Navigating To\r\n"
      "Your Selected NWS Radar Site.\r\n"
      "The Site May Not Be Accessible, At This Time,\r\n"
      "Or You May Not Be Connected To The Internet.\r\n"
      "This Navigate Will Be Shut-Down.\r\n"
      "Then, You Can Use The Map To Navigate\r\n"
      "And Start A New Navigate.");
}

QString Wb2NavigateErrorText() {
  return QStringLiteral(
      "\r\nWB2 Browser Navigate Error or Time-Out...\r\n"
      "Process Will Be Shut-Down.\r\n"
      "Then, You Can Use The Map To Navigate\r\n"
      "And Start A New Process.");
}

namespace {

// Rounds up to whole units of 1024 * 1024 bytes. One byte gives 1 MB, 1048577 bytes give 2 MB, and
// zero or a negative size gives 0 MB.
QString TooLargeLine(qint64 pageBytes) {
  constexpr qint64 kMB = 1024 * 1024;
  const qint64 mb = pageBytes <= 0 ? 0 : (pageBytes + kMB - 1) / kMB;
  return QStringLiteral("NWS Dir Page Is Too Large: %1 MB\r\n").arg(mb);
}

}  // namespace

// The size line comes after two line breaks, and the message ends without a line break.
QString DirPageTooLargeText(qint64 pageBytes) {
  return QStringLiteral("\r\n\r\n") + TooLargeLine(pageBytes) +
         QStringLiteral(
             "Process Will Be Shut-Down.\r\n"
             "Then, You Can Use The Map To Navigate\r\n"
             "And Start A New Process");
}

// The member call binds tighter than +, so arg fills %1 in the last literal only. The size line,
// already built, is not scanned for placeholders.
QString RefreshDirPageTooLargeText(qint64 pageBytes, Long retrySeconds) {
  return QStringLiteral("\r\n\r\n") + TooLargeLine(pageBytes) +
         QStringLiteral(
             "Refresh Not Posible At This Time,\r\n"
             "So Timer Set To Retry In  %1 sec.")
             .arg(retrySeconds);
}

QString ShutDownConfirmText() {
  return QStringLiteral(
      "\r\nConfirm:\r\n"
      "Do You Want To Shut-Down The Current Auto-Refresh Process?\r\n"
      "You Can Restart It Later, At Its Current Stage, By Clicking The -Restart- Button.");
}

QString RestartNoFramesText() {
  return QStringLiteral(
      "\r\n\r\nYou Must Have A Set Of Radar Site Images\r\n"
      "Loaded In Order To Re-Start A Previously\r\n"
      "Shut-Down Auto-Refresh Process.");
}

QString ReplaceConfirmText() {
  return QStringLiteral(
      "\r\n\r\n\r\nDo You Want To Replace The Last New Image\r\n"
      "With A New, Refreshed, Download Image?");
}

QString ReplaceNoFrameText() {
  return QStringLiteral(
      "\r\n\r\n\r\nThere Must Be An Image Loaded\r\n"
      "Before You Can -Replace- The Last Image.");
}

// Unlike the other messages this one has no leading line break: "Replace Waits: It Follows When
// The Download Under Way Is Done".
QString RequestWaitsText(bool replace) {
  return (replace ? QStringLiteral("Replace") : QStringLiteral("Refresh")) +
         QStringLiteral(" Waits: It Follows When The Download Under Way Is Done");
}

QString ShiftFailedText() { return QStringLiteral("\r\n\r\n\r\nAn Unknown Error Occurred"); }

}  // namespace retrieval
