// Form4's controls at their design places (twips inside their containers).
#include "app/windows/form4_options.h"

namespace app {

// Fixes caption, client size, window style and every control's place in twips relative to its own
// container. The constructor calls it before wire(), and Form_Load replaces the caption with one
// that includes the title.
void Form4::place() {
  setCaption(QStringLiteral("Options Settings"));
  setClientSize(6630, 5040);
  setKeyPreview(true);
  // Title bar and close box only, with no minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  TabStrip1.Move(75, 75, 6480, 4890);
  TabStrip1.setFontName(QStringLiteral("Arial"));
  TabStrip1.AddTab(QStringLiteral("General"));
  TabStrip1.AddTab(QStringLiteral("Dist/Dir/Speed/ETA"));
  // Both tabs end before the OnTop box over the tab row.
  TabStrip1.setTabFixedWidth(1680);
  TabStrip1.setTabFixedHeight(300);
  // Both frames have the same place; TabStrip1_Click shows one, and Form_Load enlarges both under
  // the classic theme.
  for (platform::Frame* frame : {&Frame1, &Frame2}) {
    frame->Move(195, 465, 6210, 4365);
    frame->setCaption(QString());
  }
  // Check4 and Command5 are children of the form itself, so they stay in view on both tabs, over
  // the tab row.
  Check4.Move(3540, 105, 975, 240);
  Check4.setCaption(QStringLiteral("OnTop"));
  Command5.Move(4605, 60, 1560, 300);
  Command5.setCaption(QStringLiteral("Restore Defaults"));
  for (platform::Label* head : {&Label2, &Label9}) {
    head->setFontName(QStringLiteral("Arial"));
    head->setFontBold(true);
  }

  // First tab.
  Label2.Move(165, 255, 5820, 285);
  Label2.setCaption(QStringLiteral("General Options Settings"));
  Check1.Move(405, 810, 1740, 240);
  Check1.setCaption(QStringLiteral("Disable ToolTips"));
  Label13.Move(2295, 810, 270, 255);
  Label13.setToolTipText(QStringLiteral("If Red, You Have Disabled Some Messages"));
  Picture4.Move(2610, 765, 3270, 300);
  Picture4.setBorderStyle(0);
  Command1.Move(0, 0, 3135, 300);
  Command1.setCaption(QStringLiteral("Re-Enable All Delete && Warn. Messages"));
  Picture1.Move(615, 1290, 1155, 825);
  Picture1.setBorderStyle(0);
  // Inside Picture1 each row holds the < and > buttons followed by the value box: the first-image
  // delay on the row at 0, the last-image delay on the row at 435.
  Text15.Move(465, 0, 585, 300);
  Command70.Move(0, 0, 225, 300);
  Command71.Move(225, 0, 225, 300);
  Text16.Move(465, 435, 585, 300);
  Command80.Move(0, 435, 225, 300);
  Command81.Move(225, 435, 225, 300);
  // Locked, so the delays change only through the spinners.
  for (platform::TextBox* box : {&Text15, &Text16}) box->setLocked(true);
  for (platform::CommandButton* b : {&Command70, &Command80, &Command20}) {
    b->setCaption(QStringLiteral("<"));
  }
  for (platform::CommandButton* b : {&Command71, &Command81, &Command21}) {
    b->setCaption(QStringLiteral(">"));
  }
  Label1.Move(1800, 1350, 4200, 270);
  Label1.setCaption(QStringLiteral("First Image Additional Loop Delay  (ms, 1000 = 1sec.)"));
  Label3.Move(1800, 1770, 3930, 270);
  Label3.setCaption(QStringLiteral("Last Image Additional Loop Delay  (ms, 1000 = 1sec.)"));
  Check10.Move(405, 2280, 5670, 240);
  Check10.setCaption(
      QStringLiteral("Use Cumulor Custom Image Sizes (applies when next set is loaded)"));
  Check11.Move(405, 2655, 5085, 240);
  Check11.setCaption(QStringLiteral("Allow Zoom Button Factors Less Than 1 (0.6 min)"));
  Frame5.Move(270, 3030, 5700, 1080);
  Frame5.setCaption(QString());
  Label7.Move(120, 0, 4000, 240);
  Label7.setCaption(QStringLiteral("Disregard Missing Images When Downloading"));
  // Captions follow Check2's indices, which Check2_Click uses as DisregardMissing indices.
  static const char* const missingNames[] = {
      "Topography", "Rivers", "Radar",    "Counties",
      "Highways",   "Cities", "Warnings", "Legend (invisible)"};
  static const float lefts[] = {270, 1635, 2670, 3930};
  static const float widths[] = {1300, 1000, 1200, 1700};
  // Two rows of four columns. Example: i = 5 gives column 1, left 1635, width 1000 and top 675; i
  // = 4 sits at 690.
  for (int i = 0; i <= 7; ++i) {
    const int col = i % 4;
    const float top = i < 4 ? 300 : (i == 4 ? 690 : 675);
    Check2(i).Move(lefts[col], top, widths[col], 240);
    Check2(i).setCaption(QString::fromLatin1(missingNames[i]));
  }

  // Second tab.
  Label9.Move(165, 255, 5820, 285);
  Label9.setCaption(QStringLiteral("Distance/Direction/Speed/ETA Settings"));
  Frame4.Move(150, 570, 5865, 1380);
  Frame4.setCaption(QString());
  Picture6.Move(135, 225, 5625, 330);
  Picture6.setBorderStyle(0);
  Option2(0).Move(0, 60, 900, 240);
  Option2(0).setCaption(QStringLiteral("Latitude"));
  Option2(1).Move(2910, 60, 1050, 240);
  Option2(1).setCaption(QStringLiteral("Longitude"));
  // Each pair is a factor box and a distance box, to the right of its option: latitude on the
  // left, longitude on the right.
  Text2(0).Move(915, 0, 780, 300);
  Text2(1).Move(1725, 0, 780, 300);
  Text4(0).Move(3960, 0, 780, 300);
  Text4(1).Move(4785, 0, 780, 300);
  Text2(0).setToolTipText(QStringLiteral("factor X distance per degree latitude"));
  Text2(1).setToolTipText(
      QStringLiteral("distance per degree of latitude at latitude of last site (or 38 deg)"));
  Text4(0).setToolTipText(QStringLiteral("factor X distance per degree longitude"));
  Text4(1).setToolTipText(
      QStringLiteral("distance per degree of longitude at latitude of last site (or 38 deg)"));
  for (int i = 0; i <= 1; ++i) {
    for (platform::TextBox* box : {&Text2(i), &Text4(i)}) {
      box->setFontName(QStringLiteral("Arial"));
      box->setLocked(true);  // only the spinners change the factors
      box->setAlignment(1);
    }
  }
  Picture2.Move(345, 645, 510, 375);
  Picture2.setBorderStyle(0);
  Command20.Move(0, 0, 225, 300);
  Command21.Move(225, 0, 225, 300);
  Label5.Move(975, 615, 4800, 240);
  Label5.setCaption(QStringLiteral("Dec./Inc. Distance Per Degree Adjustment Factors"));
  Label8.Move(975, 810, 4800, 240);
  Label8.setCaption(
      QStringLiteral("Mouse ..Left = .001, ..Right = .01, Left+Ctrl = .1, Right+Ctrl = 1.0"));
  Label6.Move(645, 1080, 5100, 240);
  Label6.setCaption(
      QStringLiteral("(see help file before adjusting the distance per degree settings)"));
  Check6.Move(30, 1005, 5535, 240);
  Check6.setCaption(
      QStringLiteral("Don't Show Time-Stamp Image Box and (+) (-) Buttons On Main Window"));
  Check6.setVisible(false);
  Check3.Move(30, 1500, 4605, 240);
  Check3.setCaption(QStringLiteral("Don't Show Latitude - Longitude Box On Main Window"));
  Check3.setVisible(false);
  Frame3.Move(150, 1980, 5865, 720);
  Frame3.setCaption(QString());
  Picture3.Move(60, 120, 5745, 540);
  Picture3.setBorderStyle(0);
  Label4.Move(120, 165, 1200, 240);
  Label4.setCaption(QStringLiteral("ETA Method"));
  // Screen order differs from index order: Continuous (2) is leftmost, then One-Click (0) and
  // Two-Click (1). The index is what Option3_Click casts to EtaMethodKind.
  Option3(0).Move(2910, 165, 1300, 240);
  Option3(0).setCaption(QStringLiteral("One-Click"));
  Option3(1).Move(4350, 165, 1300, 240);
  Option3(1).setCaption(QStringLiteral("Two-Click"));
  Option3(2).Move(1440, 165, 1400, 240);
  Option3(2).setCaption(QStringLiteral("Continuous"));
  Check5.Move(315, 2835, 4400, 240);
  Check5.setCaption(QStringLiteral("Consider Direction (0-359 deg.) In ETA Calculations"));
  Label10.Move(315, 3225, 2400, 240);
  Label10.setCaption(QStringLiteral("Use Pop-Up Window To Display:"));
  Check8.Move(2745, 3225, 1050, 240);
  Check8.setCaption(QStringLiteral("ETA  List"));
  Check9.Move(3840, 3225, 2100, 240);
  Check9.setCaption(QStringLiteral("Distance/Direction  List"));
  Picture5.Move(300, 3705, 5640, 300);
  Picture5.setBorderStyle(0);
  Label11.Move(0, 30, 570, 240);
  Label11.setCaption(QStringLiteral("Use..."));
  static const char* const unitNames[] = {"Miles", "Kilometers", "Nautical Miles"};
  static const float unitLefts[] = {585, 1500, 2715};
  static const float unitWidths[] = {900, 1200, 1500};
  // Captions follow Option1's indices, which Option1_Click and Form_Load cast to DistanceUnit.
  for (int i = 0; i <= 2; ++i) {
    Option1(i).Move(unitLefts[i], 30, unitWidths[i], 240);
    Option1(i).setCaption(QString::fromLatin1(unitNames[i]));
  }
  Label12.Move(4275, 30, 1350, 240);
  Label12.setCaption(QStringLiteral("...In Calculations"));
}

}  // namespace app
