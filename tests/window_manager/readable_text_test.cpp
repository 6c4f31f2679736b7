// No text of the main window is drawn below 8 points: a caption too wide for its button takes
// the family's narrow face before a smaller size, and small labels have room for 8 points.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "geo/logic/site_title.h"
#include "geo/windows/site_title_picture.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

TEST(TextUnderWindowManager, CaptionsAndNotesAreDrawnAtEightPointsOrMore) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  Form1& f = program.main();
  for (const char* caption : {"Shut-Down", "Restart"}) {
    f.Command7.setCaption(QString::fromLatin1(caption));
    const QFont font = f.Command7.CaptionFont();
    EXPECT_GE(font.pointSizeF(), 8.0) << caption;
  }
  // The "Fit" label beside its check box: 8 points, whole.
  const QFont fit = f.Label3.widget()->font();
  EXPECT_GE(fit.pointSizeF(), 8.0);
  const QFontMetrics fm(fit);
  EXPECT_GE(f.Label3.widget()->height(), fm.height());
  EXPECT_GE(f.Label3.widget()->width(), fm.horizontalAdvance(QStringLiteral("Fit")));
  // The status note.
  f.Text5.setText(QStringLiteral("Navigating..."));
  EXPECT_GE(f.Text5.widget()->font().pointSizeF(), 8.0);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The main window's outer height that gives the side pane `pane` twips.
void SetPaneHeight(Form1& f, Single pane) {
  f.setHeight(f.Height() + pane - f.Picture12.Height());
  wmtest::Settle();
}

TEST(TextUnderWindowManager, SiteTitleEndsInsideTheSidePaneAsItNowIs) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  Form1& f = program.main();
  geo::SiteTitlePicture& title = *f.siteTitle();
  const QString site = QStringLiteral("Sterling/Washington DC, VA");
  title.ShowSiteTitle(site, 5);
  const geo::SiteTitleChoice record = geo::SiteTitleForRecord(site, 5);
  const Single full = geo::SiteTitleWidth(record.Text, record.FontSize) * 15.0f;
  const Single smallest = geo::SiteTitleWidth(record.Text, 8) * 15.0f;
  ASSERT_EQ(f.nImage4.Height(), full);
  ASSERT_GT(f.Picture12.Height(), full + 3000);  // centred well down the pane

  struct Case {
    const char* what;
    Single pane;  // twips
    bool whole;   // the record's own title fits
  };
  const Case cases[] = {
      {"a little taller than the title", full + 900, true},
      {"shorter than the title", 320 * 15.0f, false},
      {"tall again", full + 4500, true},
  };
  for (const Case& c : cases) {
    SetPaneHeight(f, c.pane);
    const Single pane = f.Picture12.Height();
    ASSERT_NEAR(pane, c.pane, 15.0f) << c.what;
    ASSERT_TRUE(f.nImage4.Visible()) << c.what;
    EXPECT_GE(f.nImage4.Top(), 0) << c.what;
    EXPECT_LE(f.nImage4.Top() + f.nImage4.Height(), pane) << c.what;
    EXPECT_NEAR(f.nImage4.Top(), (pane - f.nImage4.Height()) / 2, 15.0f) << c.what;
    EXPECT_GE(f.nImage4.Height(), smallest) << c.what << ": not below 8 points";
    if (c.whole) {
      EXPECT_EQ(f.nImage4.Height(), full) << c.what;
    }
  }
}

}  // namespace
}  // namespace app
