/*
 * Drives the latest-files window: it lays out a column of labels (read time, file times, header)
 * inside a bordered picture box, fills them from a LatestFilesList, and keeps its own rectangle in
 * the settings. Form_Load works out each label's vertical offset once into labelTop_, and
 * Form_Resize reuses those offsets to centre the block in whatever space the window has. times_
 * keeps the raw dates, so FormatLines can rewrite the captions each time the format cycles without
 * the list being read again. Navigation and browser opening go out through the hooks, and closing
 * the window only hides it.
 */
#include "retrieval/windows/form8_latest_files.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QUrl>

#include "app/logic/utilities.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/units.h"
#include "retrieval/logic/retrieval_log.h"

namespace retrieval {

namespace {

// The button code that the MouseDown handlers compare against to cycle the time format.
constexpr Integer RightButton = 2;
// One past the last file line, so Label1 runs from 0 to MaxLatestFiles + 1: loops to `<=
// HeaderLabel` cover every label, and ClearList's `< HeaderLabel` leaves the header free for its
// own caption.
constexpr int HeaderLabel = MaxLatestFiles + 1;
// Caps both the window width in Form_Resize and the title width that Form_Load and ShowList ask
// for.
constexpr Single MaxWidth = 4500;

// The outer width at which a window manager's title bar shows `caption` whole: the text in a
// bold face of the program's font, and beside it the bar's icon and three buttons with their
// gaps, each about as wide as a bar is high. Taken from the font alone, so that the frame's
// arrival after the first show changes nothing.
Single TitleBarWidth(const QString& caption) {
  QFont font = QGuiApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = metrics.height() + 8;
  // For example, a caption 200 px wide in a font 16 px high gives a bar of 24, so 200 + 6 × 24 =
  // 344 px, converted to twips.
  return platform::PixelsToTwips(metrics.horizontalAdvance(caption) + 6 * bar);
}

}  // namespace

QString LatestFilesDirPageUrl(const app::ProcessState& p) {
  // If any part is missing the result is empty, and callers test isEmpty and do nothing.
  if (p.RadarImgBase.isEmpty() || p.ProductCode.isEmpty() || p.SiteId.isEmpty()) return QString();
  return p.RadarImgBase + QLatin1Char('/') + p.ProductCode + QLatin1Char('/') + p.SiteId +
         QLatin1Char('/');
}

Date UtcDateToLocal(Date utc) { return app::FileTimeToDate(app::DateToFileTime(utc)); }

Form8::Form8(app::Settings& settings, const app::ProcessState& process, Form8Hooks hooks)
    : Picture1(*this),
      Label1(0, HeaderLabel, Picture1),
      Label3(*this),
      Label8(*this),
      Label2(*this),
      settings_(settings),
      process_(process),
      hooks_(std::move(hooks)) {
  setCaption(QStringLiteral("Latest Files"));
  Picture1.setBorderStyle(1);
  Label3.setCaption(QStringLiteral("Copy"));
  Label8.setCaption(QStringLiteral("Refresh"));
  Label2.setCaption(QStringLiteral("Bold"));
  // Each wide enough for its bold caption.
  Label3.Move(0, 0, 555, 255);
  Label8.Move(0, 0, 795, 255);
  Label2.Move(0, 0, 555, 255);
  for (platform::Label* l : {&Label3, &Label8, &Label2}) {
    l->setAlignment(2);
    l->setFontBold(true);
  }
  Label3.Click = [this] { Label3_Click(); };
  Label8.Click = [this] { Label8_Click(); };
  Label2.Click = [this] { Label2_Click(); };
  // Each label's handlers capture its index, so one handler serves the whole array.
  Label1.forEach([this](int i, platform::Label& l) {
    l.DblClick = [this, i] { Label1_DblClick(i); };
    l.MouseDown = [this, i](Integer b, Integer, Single, Single) { Label1_MouseDown(i, b); };
  });
  Picture1.MouseDown = [this](Integer b, Integer, Single, Single) { Picture1_MouseDown(b); };
}

void Form8::Form_Load() {
  // The read time, the header, then the file lines in four groups of five.
  for (int i = 0; i <= HeaderLabel; ++i) {
    Single at = 540;
    if (i == 0) {
      at = 30;
    } else if (i == HeaderLabel) {
      at = 240;
    } else if (i > 1) {
      at =
          labelTop_[static_cast<std::size_t>(i - 1)] + ((i == 6 || i == 11 || i == 16) ? 300 : 210);
    }
    labelTop_[static_cast<std::size_t>(i)] = at;
    Label1(i).Move(0, at, 2490, 210);
  }
  // The list starts with the no-site header, so ListEmpty is true until ShowList runs.
  ClearList(CaptionNoSite);
  ApplyBold();
  const app::Settings& s = settings_;
  // Wide enough for its title from the start: a resize while the window is being framed would
  // undo a move the window manager makes meanwhile.
  const Single width = std::max(s.FilesWidth, std::min(TitleBarWidth(Caption()), MaxWidth));
  MoveToStoredPlace(s.FilesLeft, s.FilesTop, width, s.FilesHeight);
}

void Form8::Form_Activate() {
  // The tips are set only on the first activation.
  if (toolTipsSet_) return;
  toolTipsSet_ = true;
  F8ToolT();
}

void Form8::F8ToolT() {
  const bool off = settings_.ToolTipsOff != 0;
  const auto tip = [off](const char* text) { return off ? QString() : QString::fromLatin1(text); };
  Label1(0).setToolTipText(
      tip("Date-Time when Directory was read (dbl-click to browser nav to dir page)"));
  Label1(HeaderLabel)
      .setToolTipText(tip("Files Information (dbl-click to browser nav to dir page)"));
  for (int i = 1; i <= MaxLatestFiles; ++i)
    Label1(i).setToolTipText(tip("File Date-Time Stamps (right-click time format)"));
  Picture1.setToolTipText(tip("File Date-Time Stamps (right-click time format)"));
  Label3.setToolTipText(tip("Copy All To Clipboard"));
  Label8.setToolTipText(tip("Reload With Current Values (navs to NWS directory)"));
  Label2.setToolTipText(tip("Toggle between Bold/Regular Text"));
}

void Form8::Form_Resize() {
  // In window state 1, nothing is laid out or stored.
  if (WindowState() == 1) return;
  const bool bold = settings_.FilesBold != 0;
  // Bold text needs a wider client area and label block.
  const Single minClient = bold ? 2490 : 2100;
  const Single block = bold ? 2325 : 1950;
  Single width = Width();
  Single height = Height();
  // The window grows by the client area's shortfall, so the border's width is kept.
  if (ScaleWidth() < minClient) width += minClient - ScaleWidth();
  // Wide enough for its title: the site and the product are what tell two lists apart.
  width = std::max(width, TitleBarWidth(Caption()));
  height = std::max<Single>(height, 6000);
  width = std::min<Single>(width, MaxWidth);
  height = std::min<Single>(height, 9000);
  if (width != Width() || height != Height()) {
    // The new size comes back through this handler.
    Move(Left(), Top(), width, height);
    return;
  }
  const Single cw = ScaleWidth();
  const Single ch = ScaleHeight();
  // The picture box is inset 60 on each side and leaves 525 below it for the button row at ch −
  // 375.
  Picture1.Move(60, 60, std::max<Single>(cw - 120, 0), std::max<Single>(ch - 525, 0));
  // The label block is centred in the picture box (5190 is the block's height) and clamped at 0,
  // so a small box pins it to the top left.
  const Single x = std::max<Single>((Picture1.Width() - block) / 2, 0);
  const Single y = std::max<Single>((Picture1.Height() - 5190) / 2, 0);
  for (int i = 0; i <= HeaderLabel; ++i)
    Label1(i).Move(x, y + labelTop_[static_cast<std::size_t>(i)], block + 165, 210);
  const Single row = ch - 375;
  // Wide windows centre the buttons with 45 between them. For example, 555 + 795 + 555 + 90 =
  // 1995, and a client width of 3000 puts the buttons at 502.5, 1102.5 and 1942.5. Narrow windows
  // use fixed positions.
  if (cw > 2010) {
    Single left = (cw - (Label3.Width() + Label8.Width() + Label2.Width() + 90)) / 2;
    for (platform::Label* l : {&Label3, &Label8, &Label2}) {
      l->Move(left, row, l->Width(), l->Height());
      left += l->Width() + 45;
    }
  } else {
    Label3.Move(30, row, Label3.Width(), Label3.Height());
    Label8.Move(615, row, Label8.Width(), Label8.Height());
    Label2.Move(1455, row, Label2.Width(), Label2.Height());
  }
  // Each completed layout stores the rectangle.
  StoreRect();
}

void Form8::StoreRect() {
  // Only window state 0 is stored, so other states keep the last normal rectangle.
  if (WindowState() != 0) return;
  settings_.FilesLeft = Left();
  settings_.FilesTop = Top();
  settings_.FilesWidth = Width();
  settings_.FilesHeight = Height();
}

void Form8::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  StoreRect();
  // Closing from the control menu is cancelled and the window is hidden, so the form and its list
  // survive until the next show.
  if (UnloadMode == platform::vbFormControlMenu) {
    Cancel = 1;
    Hide();
  }
}

void Form8::ShowList(const LatestFilesList& list, const QString& siteId,
                     const QString& productCode) {
  // Clearing first leaves every time beyond list.count at 0, and FormatLines leaves those lines
  // blank.
  times_.fill(0);
  for (int i = 0; i <= HeaderLabel; ++i) Label1(i).setCaption(QString());
  times_[0] = list.readTime;
  for (int i = 1; i <= list.count; ++i)
    times_[static_cast<std::size_t>(i)] = list.times[static_cast<std::size_t>(i)];
  setCaption(LatestFilesCaption(siteId, productCode));
  Label1(HeaderLabel).setCaption(LatestFilesHeader(list.count, siteId));
  FormatLines();
  // A longer title widens the window through the resize handler.
  if (isLoaded() && WindowState() == 0 && Width() < std::min(TitleBarWidth(Caption()), MaxWidth)) {
    Form_Resize();
  }
}

// The file lines keep their old captions.
void Form8::ShowLoadError() { Label1(HeaderLabel).setCaption(CaptionLoadError); }

void Form8::ClearList(const QString& header) {
  times_.fill(0);
  for (int i = 0; i < HeaderLabel; ++i) Label1(i).setCaption(QString());
  Label1(HeaderLabel).setCaption(header);
}

bool Form8::ListEmpty() const {
  const QString header = Label1(HeaderLabel).Caption();
  // Empty is judged only by the header's text.
  return header == CaptionNoSite || header == CaptionCleared || header == CaptionLoadError;
}

void Form8::FormatLines() {
  const FilesTimeFormat format = FilesTimeFormatOf(settings_.FilesTimeFormat);
  // A time of 0 means no value, and its caption is left as it is.
  if (times_[0] != 0)
    Label1(0).setCaption(QStringLiteral("   ") + FormatReadTime(times_[0], format, UtcDateToLocal));
  for (int i = 1; i <= MaxLatestFiles; ++i) {
    const Date t = times_[static_cast<std::size_t>(i)];
    if (t != 0)
      Label1(i).setCaption(QStringLiteral("  ") + FormatFileTime(t, format, UtcDateToLocal));
  }
}

void Form8::CycleFilesTimeFormat() {
  settings_.FilesTimeFormat =
      static_cast<Integer>(NextFilesTimeFormat(FilesTimeFormatOf(settings_.FilesTimeFormat)));
  FormatLines();
}

void Form8::Label1_MouseDown(int Index, Integer Button) {
  // Only the file lines cycle the format; the read time and the header do not.
  if (Button == RightButton && Index >= 1 && Index <= MaxLatestFiles) CycleFilesTimeFormat();
}

void Form8::Picture1_MouseDown(Integer Button) {
  if (Button == RightButton) CycleFilesTimeFormat();
}

void Form8::Label1_DblClick(int Index) {
  // Only the read-time and header lines open the page.
  if (Index != 0 && Index != HeaderLabel) return;
  const QString url = LatestFilesDirPageUrl(process_);
  if (url.isEmpty()) return;
  const QString scheme = QUrl(url).scheme().toLower();
  // Only web pages go to the desktop's browser, never a local file or another scheme.
  if (scheme != u"http" && scheme != u"https") {
    qCWarning(lcRetrieval) << "not opening a directory page that is no web page:" << url;
    return;
  }
  if (hooks_.OpenInBrowser) hooks_.OpenInBrowser(url);
}

void Form8::ApplyBold() {
  for (int i = 0; i <= HeaderLabel; ++i) Label1(i).setFontBold(settings_.FilesBold != 0);
}

void Form8::Label2_Click() {
  // This toggles between 0 and -1.
  settings_.FilesBold = settings_.FilesBold != 0 ? 0 : -1;
  ApplyBold();
  // The resize runs again with the new text widths.
  setHeight(Height() + 15);
  setHeight(Height() - 15);
}

QString Form8::CopyText() const {
  QStringList labels;
  for (int i = 0; i <= HeaderLabel; ++i) labels << Label1(i).Caption();
  return LatestFilesCopyText(Caption(), labels);
}

void Form8::Label3_Click() {
  // If there is no clipboard, nothing is copied.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->clear();
    clipboard->setText(CopyText());
  }
}

void Form8::Label8_Click() {
  const QString url = LatestFilesDirPageUrl(process_);
  // An empty URL also covers a missing RadarImgBase.
  if (process_.SiteId.isEmpty() || process_.ProductCode.isEmpty() || url.isEmpty()) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nA Site Must Be Loaded In Order To\r\n"
                                    "Check Its Files List."),
                     0, this);
    return;
  }
  // Without the hook, Refresh does nothing.
  if (hooks_.NavigateDirPage) hooks_.NavigateDirPage(url);
}

}  // namespace retrieval
