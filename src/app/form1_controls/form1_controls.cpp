#include "app/form1_controls/form1_controls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include "app/logic/main_layout.h"
#include "app/state/frames.h"
#include "platform/forms/units.h"

namespace app {

namespace {

// The four refresh-mode pictures: off, on, paused, auto-connect.
QImage ModePicture(QColor fill) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(fill);
  painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  return picture;
}

void Borderless(platform::PictureBox& box) { box.setBorderStyle(0); }

// A picture that shows `text` as a link is drawn: underlined, in a link colour that reads on
// the side pane's dark blue, at the top or the bottom of the control (`edge`), where the pane's
// other pictures leave it free; the pointer over it is the pointing hand. The link lies above
// the pane's other pictures, so that a click on its words is its own.
void DrawAsLink(platform::Image& image, const QString& text, Qt::Alignment edge) {
  const QSize size(platform::TwipsToPixels(image.Width()), platform::TwipsToPixels(image.Height()));
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QFont font = QGuiApplication::font();
  font.setPointSizeF(9);
  font.setBold(true);
  font.setUnderline(true);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(QColor(0x9c, 0xcc, 0xff));
  painter.drawText(QRect(QPoint(0, 0), size).adjusted(0, 1, 0, -2), Qt::AlignHCenter | edge, text);
  painter.end();
  image.setStretch(false);
  image.setPicture(picture);
  if (QWidget* w = image.widget()) {
    w->setCursor(Qt::PointingHandCursor);
    w->raise();
  }
}

// A picture box as the container of another (not a copy of it).
platform::Container& In(platform::PictureBox& box) { return box; }

}  // namespace

Form1Controls::Form1Controls()
    : Picture1(*this),
      Command3(Picture1),
      Label3(Picture1),
      Check5(Picture1),
      Frame1(1, 3, Picture1),
      Command7(Frame1(1)),
      Command9(Frame1(1)),
      Command20(Frame1(1)),
      Text4(Frame1(1)),
      Command21(Frame1(1)),
      Text2(Frame1(1)),
      Picture18(Frame1(2)),
      Command50(Picture18),
      Command51(Picture18),
      Text12(Picture18),
      Command18(Frame1(3)),
      Command19(Frame1(3)),
      Command40(Frame1(3)),
      Text11(Frame1(3)),
      Command41(Frame1(3)),
      Frame4(Picture1),
      Picture15(Frame4),
      Command2(Picture15),
      Command4(Picture15),
      Command5(Picture15),
      Command1(Picture15),
      Frame6(Picture1),
      Text5(Frame6),
      Command13(Picture1),
      Picture3(*this),
      TabStrip1(Picture3),
      Check4(1, 20, Picture3),
      Label1(Picture3),
      Picture2(In(Picture3)),
      Picture8(1, 20, Picture2),
      Command30(Picture3),
      Command31(Picture3),
      Command60(Picture3),
      Command61(Picture3),
      Check1(Picture3),
      Text7(Picture3),
      Text1(Picture3),
      Text3(Picture3),
      Picture4(In(Picture3)),
      Image1(1, 20, Picture4),
      Image2(1, 4, Picture4),
      Line1(Picture4),
      Line2(Picture4),
      HScroll1(Picture4),
      VScroll1(Picture4),
      Picture5(In(Picture4)),
      Picture12(*this),
      nImage1(0, 2, Picture12),
      nImage2(Picture12),
      nImage3(Picture12),
      nImage4(Picture12),
      StatusBar1(*this),
      ProgressBar1(*this),
      WebBrowser1(*this),
      WebBrowser2(*this),
      WebBrowser3(*this),
      Picture9(*this),
      Label6(Picture9),
      Label5(Picture9),
      Image4(0, 4, Picture9),
      Picture10(*this),
      Label7(Picture10),
      Label4(Picture10),
      Check3(0, 6, Picture10),
      Label10(0, 6, Picture10),
      Text6(0, 6, Picture10),
      Label12(0, 1, Picture10),
      Label8(Picture10),
      Label9(Picture10),
      Picture13(*this),
      Label11(0, 5, Picture13),
      Option1(0, 2, Picture13),
      Label13(Picture13),
      Picture11(*this),
      Picture7(*this),
      Timer1(0, false),
      Timer2(1000, true),
      Timer3(0, false),
      Timer4(50, false),
      Timer6(600, false),
      Timer7(0, false),
      Timer8(0, false),
      Timer9(0, false),
      mnuReOpenCurrSet(mnuPop1.Add(QStringLiteral("&Reload Last Current Image Set"))),
      mnuSep096(mnuPop1.Add(QStringLiteral("-"))),
      mnuOpenSetWind(mnuPop1.Add(QStringLiteral("&Image Sets Window (open-save-delete)"))),
      mnuSave(mnuPop1.Add(QStringLiteral("&Save"))),
      mnuSep097(mnuPop1.Add(QStringLiteral("-"))),
      mnuOpenSet(mnuPop1.Add(QStringLiteral("&Open A Saved Image Set"))),
      mnuSaveSet(mnuPop1.Add(QStringLiteral("&Save Current Image Set As"))),
      mnuDeleteSet(mnuPop1.Add(QStringLiteral("&Delete A Saved Image Set"))),
      mnuSep098(mnuPop1.Add(QStringLiteral("-"))),
      mnuRefresh(mnuPop1.Add(QStringLiteral("&Refresh Manually (next image)"))),
      mnuReplace(mnuPop1.Add(QStringLiteral("&Replace (refresh) Last Image"))),
      mnuSep099(mnuPop1.Add(QStringLiteral("-"))),
      mnuDelete(mnuPop1.Add(QStringLiteral("[  ] &Delete Checked Images (and pack)"))),
      mnuReset(mnuPop1.Add(QStringLiteral(".... &Delete All Above The Selected Tab"))),
      mnuSep100(mnuPop1.Add(QStringLiteral("-"))),
      mnuChekAll(mnuPop1.Add(QStringLiteral("&Check All Loaded (except 2)"))),
      mnuUnChekAll(mnuPop1.Add(QStringLiteral("&UnCheck All"))),
      mnuSep101(mnuPop1.Add(QStringLiteral("-"))),
      mnuOptionsSett(mnuPop1.Add(QStringLiteral("&Cumulor Options Settings"))),
      mnuIEnetOptions(mnuPop1.Add(QStringLiteral("&Windows Internet Options"))),
      mnuAddCities(mnuPop1.Add(QStringLiteral("&Add Your Own -Cities- Image Layer"))),
      mnuSep103(mnuPop1.Add(QStringLiteral("-"))),
      mnuStatusBar(mnuPop1.Add(QStringLiteral("Status&Bar"))),
      mnuShowNWSGraphics(mnuPop1.Add(QStringLiteral("Show NWS Graphics"))),
      mnuNaZoomMarks(mnuPop1.Add(QStringLiteral("&Don't Zoom Markers"))),
      mnuSep104(mnuPop1.Add(QStringLiteral("-"))),
      mnuHelp(mnuPop1.Add(QStringLiteral("&Help"))),
      mnuHelpUpdates(mnuPop1.Add(QStringLiteral("&Upgrades Info Page"))),
      mnuSep105(mnuPop1.Add(QStringLiteral("-"))),
      mnuInetConnect(mnuPop1.Add(QStringLiteral("&Internet Connection"))),
      mnuAutoConnect(mnuPop1.Add(QStringLiteral("&Auto Connect && Hang-Up"))),
      mnuSep106(mnuPop1.Add(QStringLiteral("-"))),
      mnuOffline(mnuPop1.Add(QStringLiteral("&Work Offline"))),
      mnuClosWind(mnuPop1.Add(QStringLiteral("&Close"))) {
  setCaption(QStringLiteral("Cumulor"));
  setKeyPreview(true);
  place();
}

Form1Controls::~Form1Controls() = default;

void Form1Controls::StopAllTimers() {
  for (platform::Timer* timer :
       {&Timer1, &Timer2, &Timer3, &Timer4, &Timer6, &Timer7, &Timer8, &Timer9}) {
    timer->setEnabled(false);
  }
}

void Form1Controls::place() {
  // Control panel.
  Borderless(Picture1);
  Picture1.Move(0, 0, 10365, 675);
  // The menu button, the "Fit" label and its check box share the 21 pixels left of the frames,
  // one below the other, each clear of the next and the box clear of the collapse bar (570).
  Command3.Move(15, 15, 285, 165);
  Command3.setCaption(QStringLiteral("\u2261"));
  Command3.setFontSize(10);
  // Tall enough for 8 points, the smallest text drawn; it ends where the check box begins.
  Label3.Move(15, 180, 285, 180);
  Label3.setCaption(QStringLiteral("Fit"));
  Label3.setAlignment(2);
  Label3.setFontSize(8);
  Check5.Move(75, 360, 195, 195);
  const char* frameCaptions[] = {"Refresh Controls", "Zoom Controls", "Loop Controls"};
  // Tight round their rows, so that the note box at the panel's end has room for its words.
  const float frameLefts[] = {315, 3180, 4305};
  const float frameWidths[] = {2850, 1110, 1995};
  for (int k = 1; k <= 3; ++k) {
    Frame1(k).Move(frameLefts[k - 1], 0, frameWidths[k - 1], 540);
    Frame1(k).setCaption(QString::fromLatin1(frameCaptions[k - 1]));
    // Centred: the zoom frame's caption fills its width, and beside a caption that starts at
    // its frame's edge it read as one phrase ("Zoom Controls Loop Controls"), in any order.
    if (auto* group = qobject_cast<QGroupBox*>(Frame1(k).widget())) {
      group->setAlignment(Qt::AlignHCenter);
    }
  }
  // Refresh controls: the row below the frame's caption.
  // Wide enough for "Shut-Down" at 8 points in the narrow face.
  Command7.Move(60, 195, 765, 300);
  Command7.setCaption(QStringLiteral("Restart"));
  Command7.setFontSize(7);
  Command9.Move(840, 195, 540, 300);
  Command9.setCaption(QStringLiteral("Pause"));
  Command20.Move(1395, 195, 225, 300);
  Command20.setCaption(QStringLiteral("<"));
  Text4.Move(1620, 195, 375, 300);
  Text4.setAlignment(2);
  // Only the buttons beside it change the interval: typing would show a value never used.
  Text4.setLocked(true);
  Command21.Move(1995, 195, 225, 300);
  Command21.setCaption(QStringLiteral(">"));
  // Wide enough for "3:00:00" at 8 points: the count-down of the longest interval.
  Text2.Move(2235, 195, 555, 300);
  Text2.setAlignment(2);
  Text2.setLocked(true);
  // Zoom controls.
  Borderless(Picture18);
  Picture18.Move(30, 180, 1050, 330);
  Command50.Move(30, 15, 225, 285);
  Command50.setCaption(QStringLiteral("<"));
  Command50.setFontBold(true);
  Command51.Move(255, 15, 225, 285);
  Command51.setCaption(QStringLiteral(">"));
  Command51.setFontBold(true);
  Text12.Move(495, 15, 390, 285);
  Text12.setText(QStringLiteral("1"));
  Text12.setFontName(QStringLiteral("Arial"));
  Text12.setAlignment(2);
  Text12.setLocked(true);
  // Loop controls.
  Command18.Move(60, 195, 480, 300);
  Command18.setCaption(QStringLiteral("Run"));
  Command19.Move(555, 195, 480, 300);
  Command19.setCaption(QStringLiteral("Rock"));
  Command40.Move(1065, 195, 225, 300);
  Command40.setCaption(QStringLiteral("<"));
  Text11.Move(1290, 195, 420, 300);
  Text11.setText(QStringLiteral("200"));
  Text11.setAlignment(2);
  Text11.setLocked(true);
  Command41.Move(1710, 195, 225, 300);
  Command41.setCaption(QStringLiteral(">"));
  // "Misc." group.
  Frame4.Move(6315, 0, 2055, 540);
  Frame4.setCaption(QStringLiteral("Misc."));
  if (auto* group = qobject_cast<QGroupBox*>(Frame4.widget()))
    group->setAlignment(Qt::AlignHCenter);
  Borderless(Picture15);
  Picture15.Move(30, 165, 1995, 330);
  Command2.Move(30, 15, 540, 300);
  Command2.setCaption(QStringLiteral("Layers"));
  Command4.Move(570, 15, 600, 300);
  Command4.setCaption(QStringLiteral("Legend"));
  Command5.Move(1170, 15, 405, 300);
  Command5.setCaption(QStringLiteral("Files"));
  Command1.Move(1575, 15, 390, 300);
  Command1.setCaption(QStringLiteral("Map"));
  Frame6.Move(8385, 0, 1530, 540);
  Text5.Move(NoteBoxInset, 150, 1530 - 2 * NoteBoxInset, 315);
  Text5.setText(QStringLiteral("Loading"));
  Text5.setLocked(true);
  Text5.setVisible(false);
  Command13.Move(15, 570, 9810, 105);

  // Main pane.
  Borderless(Picture3);
  Picture3.Move(45, 690, 9795, 6240);
  TabStrip1.Move(0, 0, 9795, 6240);
  TabStrip1.setTabsLeft(60);
  TabStrip1.setTabFixedWidth(390);
  TabStrip1.setTabFixedHeight(285);
  TabStrip1.setFontName(QStringLiteral("Arial"));
  for (int n = 1; n <= app::MaxFrames; ++n) {
    TabStrip1.AddTab(QString::number(n));
    Check4(n).Move(120 + 390 * static_cast<float>(n - 1), 300, 210, 225);
    Check4(n).setEnabled(false);
  }
  Label1.Move(7740, 300, 165, 195);  // ends where the tab row's buttons may begin
  Label1.setCaption(QStringLiteral("1"));
  Label1.setAlignment(2);
  Borderless(Picture2);
  Picture2.Move(7890, 30, 1890, 225);
  Picture2.setVisible(false);
  for (int n = 1; n <= app::MaxFrames; ++n) {
    Borderless(Picture8(n));
    Picture8(n).Move(0, 0, 1785, 225);
    Picture8(n).setVisible(n == 1);
  }
  Command30.Move(8085, 285, 225, 210);
  Command30.setCaption(QStringLiteral("-"));
  Command31.Move(8310, 285, 225, 210);
  Command31.setCaption(QStringLiteral("+"));
  Command60.Move(8595, 285, 225, 225);
  Command60.setCaption(QStringLiteral("<"));
  Command61.Move(8820, 285, 225, 225);
  Command61.setCaption(QStringLiteral(">"));
  Check1.Move(9105, 300, 645, 210);
  Check1.setCaption(QStringLiteral("click"));
  for (platform::TextBox* box : {&Text7, &Text1, &Text3}) {
    box->setFontName(QStringLiteral("Arial"));
    box->setLocked(true);
    box->setAlignment(2);
  }
  Text7.Move(120, 525, 2445, 210);
  Text7.setText(QStringLiteral("Cleared"));
  Text1.Move(3270, 525, 3105, 210);
  Text1.setText(QStringLiteral("Cleared"));
  Text3.Move(7875, 525, 1800, 210);
  Borderless(Picture4);
  Picture4.Move(105, 750, 9600, 5385);
  Picture4.setBackColor(0x808080);
  for (int n = 1; n <= app::MaxFrames; ++n) {
    Image1(n).Move(0, 0, 9300, n == app::MaxFrames ? 5295 : 5300);
    Image1(n).setVisible(n == 1);
  }
  for (int n = 1; n <= 4; ++n) {
    Image2(n).Move(0, 0, 135, 135);
    Image2(n).setVisible(false);
  }
  Line1.setVisible(false);
  Line2.setVisible(false);
  HScroll1.Move(0, 5280, 9300, 240);
  HScroll1.setMin(0);
  VScroll1.Move(9300, 0, 240, 5300);
  VScroll1.setMin(0);
  Borderless(Picture5);
  Picture5.Move(9300, 5300, 240, 240);

  // Side pane.
  Borderless(Picture12);
  Picture12.Move(9855, 30, 1770, 6915);
  // The weather-service graphics this pane held are not here: a dark pane keeps the white
  // site title readable.
  Picture12.setBackColor(0x00603010);
  nImage1(1).Move(420, 60, 930, 930);
  nImage1(0).Move(60, 1500, 1650, 3915);
  nImage1(2).Move(420, 5415, 930, 930);
  DrawAsLink(nImage1(1), QStringLiteral("NOAA"), Qt::AlignTop);
  // At its foot: the site title, centred in the pane, may reach down over its top.
  DrawAsLink(nImage1(2), QStringLiteral("NWS"), Qt::AlignBottom);
  nImage3.Move(60, 5685, 1650, 600);
  nImage2.Move(60, 2400, 1650, 900);
  nImage4.Move(60, 2400, 1650, 1650);

  // Status bar and the progress bar over it.
  StatusBar1.Move(0, 6975, 13335, 270);
  StatusBar1.AddPanel(9160);  // panel 1 follows the window's width
  StatusBar1.AddPanel(390);
  StatusBar1.AddPanel(425);   // nothing at run time
  StatusBar1.AddPanel(2600);  // the clock: "12/31/2026  23:59:59 UTC" in full
  StatusBar1.AddPanel(760, QStringLiteral("NWS"));
  ProgressBar1.Move(1755, 7020, 1065, 210);
  ProgressBar1.setVisible(false);

  // Browsers: parked right of the window until the layout places them.
  WebBrowser1.Move(15000, 750, 9600, 5385);
  WebBrowser2.Move(15000, 1440, 9600, 5385);
  WebBrowser3.Move(15000, 750, 9600, 5385);

  // Legend panel.
  Picture9.Move(6900, 1560, 2235, 4860);
  Picture9.setVisible(false);
  Label6.Move(600, 45, 1095, 255);
  Label6.setCaption(QStringLiteral("Legend"));
  // Centred, so that the title stays clear of the scale strip's heading ("dBZ") at its left.
  Label6.setAlignment(2);
  Label5.Move(1890, 45, 270, 270);
  Label5.setCaption(QStringLiteral("X"));
  Label5.setAlignment(2);
  Image4(0).Move(210, 105, 690, 4635);
  for (int i = 1; i <= 4; ++i) Image4(i).Move(210, 735, 570, 3330);
  for (int i = 0; i <= 4; ++i) Image4(i).setVisible(false);

  // Layer panel.
  Picture10.Move(3495, 2850, 2175, 3495);
  Picture10.setVisible(false);
  Label7.Move(315, 90, 1395, 255);
  Label7.setCaption(QStringLiteral("Image Layers"));
  Label4.Move(1785, 45, 270, 270);
  Label4.setCaption(QStringLiteral("X"));
  Label4.setAlignment(2);
  const char* layerNames[] = {"Topography", "Rivers", "Radar Data", "Counties",
                              "Highways",   "Cities", "Warnings"};
  for (int i = 0; i <= 6; ++i) {
    const float row = 450 + 300 * static_cast<float>(i);
    Check3(i).Move(285, row, 225, 225);
    Label10(i).Move(540, row, 1005, 225);
    Label10(i).setCaption(QString::fromLatin1(layerNames[i]));
    Text6(i).Move(1575, row, 270, 225);
    Text6(i).setText(QString::number(i + 1));
    Text6(i).setAlignment(2);
  }
  Text6(0).setLocked(true);
  Label12(0).Move(210, 2610, 795, 285);
  Label12(0).setCaption(QStringLiteral("Color >"));
  Label12(1).Move(1125, 2610, 780, 285);
  Label8.Move(210, 3015, 780, 285);
  Label8.setCaption(QStringLiteral("Apply"));
  Label9.Move(1125, 3015, 780, 285);
  Label9.setCaption(QStringLiteral("Cancel"));

  // Alternate selector panel.
  Picture13.Move(180, 1245, 3060, 2190);
  Picture13.setVisible(false);
  Label11(0).Move(120, 60, 2520, 255);
  Label11(0).setCaption(QStringLiteral("Alternate Selector Map"));
  Label11(1).Move(120, 300, 2820, 225);
  Label11(1).setCaption(QStringLiteral("(applied at next app boot - see help)"));
  Label11(2).Move(120, 525, 2820, 225);
  Label11(2).setCaption(QStringLiteral("(alternate base links for weather sites)"));
  for (int i = 0; i <= 2; ++i) {
    const float row = 915 + 390 * static_cast<float>(i);
    Option1(i).Move(120, row, 255, 255);
    Label11(i + 3).Move(420, row, 2520, 255);
  }
  Label13.Move(2730, 45, 270, 270);
  Label13.setCaption(QStringLiteral("X"));
  Label13.setAlignment(2);

  // Work surfaces, out of sight.
  Picture11.Move(-20000, 0, 9000, 8250);
  Picture11.setVisible(false);
  Picture7.Move(-20000, 0, 9000, 8250);
  Picture7.setVisible(false);

  ImageList1.Add(ModePicture(QColor(160, 160, 160)));
  ImageList1.Add(ModePicture(QColor(220, 30, 30)));
  ImageList1.Add(ModePicture(QColor(240, 200, 40)));
  ImageList1.Add(ModePicture(QColor(40, 170, 60)));
}

}  // namespace app
