// The help page and the README say what the program does: the names it gives to buttons and menu
// entries are the program's own, and what it says of the image tabs, the zoom box and the loop at
// start holds in the running program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "retrieval/windows/frm_msg_wind_nav.h"
#include "start_up_fixture.h"

namespace app {

namespace {

QString HelpPage() {
  QFile file(QStringLiteral(CUMULOR_SHIPPED_DATA "/CumulorHelp.htm"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  return QString::fromUtf8(file.readAll()).simplified();
}

// A menu entry's caption as the menu shows it ("&&" an ampersand, "&" the key mark).
QString Shown(const QString& caption) {
  QString shown = caption;
  shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  shown.remove(QLatin1Char('&'));
  shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return shown;
}

}  // namespace

using HelpPageTest = StartUpFixture;

// The page told to press "OK" in the navigate window (its button is "Yes") and named a menu
// entry that does not exist.
TEST_F(HelpPageTest, ButtonsAndMenuEntriesAreNamedAsTheProgramShowsThem) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  const QString page = HelpPage();
  retrieval::frmMsgWindNav nav;
  EXPECT_TRUE(page.contains(
      QStringLiteral("Press <b>%1</b> to start loading").arg(nav.Command1.Caption())));
  EXPECT_TRUE(page.contains(QStringLiteral("<b>%1</b> to leave").arg(nav.Command2.Caption())));

  // Menu entries are written in italics, each exactly as the pop-up menu shows it.
  QStringList entries;
  for (int i = 0; i < form1().mnuPop1.Count(); ++i)
    entries << Shown(form1().mnuPop1.Item(i).Caption());
  const QRegularExpression italic(QStringLiteral("<i>(.*?)</i>"));
  int named = 0;
  for (auto it = italic.globalMatch(page); it.hasNext(); ++named) {
    const QString name = it.next().captured(1);
    EXPECT_TRUE(entries.contains(name)) << name.toStdString();
  }
  EXPECT_GE(named, 5);
  // The image's own right click clears the measurement; the refresh entries are the menu's.
  EXPECT_FALSE(page.contains(QStringLiteral("right-click menu of the image")));
  // The zoom box only shows the factor; the page used to say to type one into it.
  EXPECT_TRUE(form1().Text12.Locked());
  EXPECT_FALSE(page.contains(QStringLiteral("type a factor")));
}

// The page put the tabs under the image, and promised the loop back at the next start.
TEST_F(HelpPageTest, TabsLieAboveTheImageAndTheLoopComesBackByTheMenu) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  const QString page = HelpPage();
  const QWidget* image = f.Picture4.widget();
  const QWidget* skipBox = f.Check4(1).widget();
  EXPECT_LT(skipBox->mapTo(&f, QPoint(0, 0)).y(), image->mapTo(&f, QPoint(0, 0)).y());
  EXPECT_TRUE(page.contains(QStringLiteral("numbered tab above the image")));
  EXPECT_FALSE(page.contains(QStringLiteral("tab under the image")));

  // A start shows no loop, whatever the working store holds; the menu's reload brings it.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(State().process.TabUsed[n], 0);
  EXPECT_FALSE(page.contains(QStringLiteral("there again when you next start")));
  EXPECT_TRUE(page.contains(QStringLiteral("<i>%1</i> from the menu to bring the last loop back")
                                .arg(Shown(f.mnuReOpenCurrSet.Caption()))));
}

// The page sent the user to a 2-pixel "free part" of the control panel for the menu, and told
// them to read the Ctrl readout's heading from the start to the end; the readout gives the
// heading from the end point back to the start (the measurement's own tests hold it to that),
// and a right click on any part of the panel but a control opens the menu (FrameObjectsTest).
TEST(HelpPage, SaysWhereTheMenuOpensAndWhichWayTheCtrlHeadingReads) {
  const QString page = HelpPage();
  EXPECT_FALSE(page.contains(QStringLiteral("free part of the control panel")));
  EXPECT_TRUE(page.contains(
      QStringLiteral("right click anywhere on the control panel but on its buttons and boxes")));
  const qsizetype ctrl = page.indexOf(QStringLiteral("<b>Distance and heading:</b>"));
  ASSERT_GE(ctrl, 0);
  const QString item = page.mid(ctrl, page.indexOf(QStringLiteral("</li>"), ctrl) - ctrl);
  EXPECT_TRUE(
      item.contains(QStringLiteral("heading from the end point back to the starting point")))
      << item.toStdString();
}

// The README said the weather service's server was "not reachable from here", as if the program
// would reach it elsewhere; that service no longer serves this layout at all.
TEST(Readme, SaysOnceWhichServersTheProgramWorksWith) {
  QFile file(QDir::cleanPath(QStringLiteral(CUMULOR_TEST_DATA "/../../../README.md")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QString readme = QString::fromUtf8(file.readAll()).simplified();
  EXPECT_FALSE(readme.contains(QStringLiteral("not reachable from here")));
  EXPECT_EQ(readme.count(QStringLiteral("no longer serves radar images")), 1);
  EXPECT_TRUE(readme.contains(QStringLiteral("any server that serves the same layout")));
  // The stand-in it names is the server the shipped map page points at.
  QFile map(QStringLiteral(CUMULOR_SHIPPED_DATA "/DopplerSites.htm"));
  ASSERT_TRUE(map.open(QIODevice::ReadOnly));
  EXPECT_TRUE(map.readAll().contains("http://127.0.0.1:8088/ridge/"));
  EXPECT_TRUE(readme.contains(QStringLiteral("--port 8088")));
}

}  // namespace app
