// No text of the main window is drawn below 8 points: a caption too wide for its button takes
// the family's narrow face before a smaller size, and small labels have room for 8 points.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <iterator>
#include <vector>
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
  shell::Form1& f = program.main();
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
void SetPaneHeight(shell::Form1& f, Single pane) {
  f.setHeight(f.Height() + pane - f.Picture12.Height());
  wmtest::Settle();
}

TEST(TextUnderWindowManager, SiteTitleEndsInsideTheSidePaneAsItNowIs) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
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

namespace app {
namespace {

// The room a push button gives its caption, as its style lays it out.
int CaptionRoom(const QPushButton& button) {
  QStyleOptionButton opt;
  opt.initFrom(&button);
  opt.text = button.text();
  if (button.isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  if (button.autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button).width();
}

// The room a one-line box gives its text, frame and text margins off.
int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame opt;
  opt.initFrom(&edit);
  opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  return edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit).width() - 4;
}

// The visible children of a group lie inside it and apart from one another.
void ExpectApart(const QWidget& group, const char* what) {
  std::vector<QRect> seen;
  for (const QObject* child : group.children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (!w || !w->isVisible()) continue;
    EXPECT_TRUE(group.rect().contains(w->geometry()))
        << what << ": " << w->metaObject()->className() << " leaves its group";
    for (const QRect& other : seen) {
      EXPECT_FALSE(other.intersects(w->geometry())) << what << ": " << w->metaObject()->className();
    }
    seen.push_back(w->geometry());
  }
}

TEST(TextUnderWindowManager, ControlPanelWordsAreWholeAtEightPointsInTheFittedWindow) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  program.fitToLoopFrames();
  ASSERT_EQ(f.Picture4.Width(), 9000.0f);

  auto* shutDown = static_cast<QPushButton*>(f.Command7.widget());
  for (const char* caption : {"Shut-Down", "Restart"}) {
    f.Command7.setCaption(QString::fromLatin1(caption));
    const QFont font = f.Command7.CaptionFont();
    EXPECT_GE(font.pointSizeF(), 8.0) << caption;
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(caption)),
              CaptionRoom(*shutDown))
        << caption << " is cut";
  }
  // The note shown during a load.
  ASSERT_TRUE(f.Frame6.Visible());
  f.Text5.setVisible(true);
  auto* note = static_cast<QLineEdit*>(f.Text5.widget());
  for (const char* text : {"Navigating", "Loading"}) {
    f.Text5.setText(QString::fromLatin1(text));
    EXPECT_GE(note->font().pointSizeF(), 8.0) << text;
    EXPECT_LE(QFontMetricsF(note->font()).horizontalAdvance(QString::fromLatin1(text)),
              TextRoom(*note))
        << text << " is cut";
  }
  // The count-down, for every interval up to three hours: "m:ss" and "h:mm:ss".
  auto* countDown = static_cast<QLineEdit*>(f.Text2.widget());
  for (const char* text : {"59:59", "1:33:50", "3:00:00"}) {
    f.Text2.setText(QString::fromLatin1(text));
    EXPECT_GE(countDown->font().pointSizeF(), 8.0) << text;
    EXPECT_LE(QFontMetricsF(countDown->font()).horizontalAdvance(QString::fromLatin1(text)),
              TextRoom(*countDown))
        << text << " is cut";
  }
  Settle();
  // Nothing overlaps: the groups across the panel, and the controls in each group.
  const QWidget* groups[] = {f.Frame1(1).widget(), f.Frame1(2).widget(), f.Frame1(3).widget(),
                             f.Frame4.widget(), f.Frame6.widget()};
  for (size_t i = 0; i < std::size(groups); ++i) {
    EXPECT_TRUE(f.Picture1.widget()->rect().contains(groups[i]->geometry())) << i;
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(groups[i]->geometry().intersects(groups[j]->geometry())) << i << " " << j;
    }
  }
  for (int k = 1; k <= 3; ++k) ExpectApart(*f.Frame1(k).widget(), "group");
  ExpectApart(*f.Picture15.widget(), "Misc.");
  ExpectApart(*f.Picture18.widget(), "zoom");
  ExpectApart(*f.Frame6.widget(), "note");
}

}  // namespace
}  // namespace app
