// What a new user reads at first sight: the "Fit" label and its check box clear of the menu
// button and of the collapse bar, the control frames' captions apart from one another, the
// side pane's home-page links drawn as links, the latest-files window's whole title, and the
// time-stamp box in its place after the options restore their defaults.
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWindow>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include "app/windows/form4_options.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/units.h"
#include "retrieval/logic/latest_files.h"
#include "shell/frame_objects.h"
#include "geo/windows/site_title_picture.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

QRect In(const QWidget& widget, const QWidget& ancestor) {
  return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
}

// Where a group box draws its caption's text, in `ancestor`'s coordinates.
QRect CaptionText(const QGroupBox& box, const QWidget& ancestor) {
  QStyleOptionGroupBox opt;
  opt.initFrom(&box);
  opt.text = box.title();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  opt.textAlignment = box.alignment();
  if (box.isFlat()) opt.features |= QStyleOptionFrame::Flat;
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
  const QFontMetrics fm(box.font());
  QRect text(label.topLeft(), QSize(fm.horizontalAdvance(box.title()), label.height()));
  text = text.intersected(box.rect());  // what the box cuts off is not shown
  return text.translated(box.mapTo(&ancestor, QPoint(0, 0)));
}

TEST(LayoutUnderWindowManager, TheControlPanelsWordsStandClearOfOneAnother) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  const QWidget& panel = *f.Picture1.widget();
  const QRect menu = In(*f.Command3.widget(), panel);
  const QRect fit = In(*f.Label3.widget(), panel);
  const QRect box = In(*f.Check5.widget(), panel);
  const QRect bar = In(*f.Command13.widget(), panel);
  const QFontMetrics fitMetrics(f.Label3.widget()->font());
  EXPECT_FALSE(fit.intersects(menu))
      << "the menu button ends at " << menu.bottom() << ", the label begins at " << fit.top()
      << " (text " << fitMetrics.height() << " high, ascent " << fitMetrics.ascent() << ", box "
      << f.Check5.widget()->sizeHint().height() << ")";
  EXPECT_FALSE(box.intersects(fit));
  EXPECT_LT(box.bottom() + 1, bar.top()) << "the check box ends on the collapse bar";
  EXPECT_GE(fit.height(), fitMetrics.height());

  // Each caption whole, and apart from the next one by more than a word's gap, in every order
  // the user can drag the frames into.
  const QFontMetrics fm(f.Frame1(1).widget()->font());
  std::array<Integer, 4> order = {0, 1, 2, 3};
  do {
    State().settings.FrameOrder = order;
    f.frame().ArrangeControlFrames();
    std::vector<std::pair<QRect, QString>> captions;
    for (int k = 1; k <= 3; ++k) {
      const auto& group = *static_cast<const QGroupBox*>(f.Frame1(k).widget());
      const QRect text = CaptionText(group, panel);
      EXPECT_EQ(text.width(), QFontMetrics(group.font()).horizontalAdvance(group.title()))
          << group.title().toStdString() << " is cut";
      captions.emplace_back(text, group.title());
    }
    std::sort(captions.begin(), captions.end(),
              [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    for (std::size_t i = 1; i < captions.size(); ++i) {
      const int gap = captions[i].first.left() - captions[i - 1].first.right() - 1;
      EXPECT_GE(gap, 3 * fm.horizontalAdvance(QLatin1Char(' ')))
          << captions[i - 1].second.toStdString() << " | " << captions[i].second.toStdString();
    }
  } while (std::next_permutation(order.begin() + 1, order.end()));
}

TEST(LayoutUnderWindowManager, HomePageLinksOfTheSidePaneAreDrawnAsLinks) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  // A long site title, centred in the pane, reaches far up and down it.
  f.siteTitle()->ShowSiteTitle(QStringLiteral("Sterling/Washington DC, VA"), 5);
  Settle();
  QWidget* pane = f.Picture12.widget();
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    platform::Image& link = f.nImage1(i);
    ASSERT_TRUE(link.Visible());
    EXPECT_EQ(link.widget()->cursor().shape(), Qt::PointingHandCursor);
    // As the pane shows it: words in a light link blue on its dark blue, each where a click
    // lands on the link, none under the site title.
    const QImage shot = pane->grab().toImage();
    const QRect at = In(*link.widget(), *pane);
    int words = 0;
    for (int y = at.top(); y <= at.bottom(); ++y) {
      for (int x = at.left(); x <= at.right(); ++x) {
        if (!shot.rect().contains(x, y)) continue;
        const QColor c = shot.pixelColor(x, y);
        if (c.blue() > 200 && c.blue() - c.red() > 60 && c.green() > 150) {
          ++words;
          EXPECT_EQ(pane->childAt(x, y), link.widget()) << x << "," << y;
          EXPECT_FALSE(In(*f.nImage4.widget(), *pane).contains(x, y)) << x << "," << y;
        }
      }
    }
    EXPECT_GT(words, 30);
  }
}

TEST(LayoutUnderWindowManager, TheLatestFilesWindowShowsItsWholeTitle) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  retrieval::Form8& files = *program.windows.form8;
  files.Show();
  ASSERT_TRUE(WaitForFrame(files));
  retrieval::LatestFilesList list;
  list.count = 0;
  files.ShowList(list, QStringLiteral("KLWX"), QStringLiteral("N0R"));
  Settle(10);
  const QString title = files.Caption();
  ASSERT_EQ(title, QStringLiteral("Latest KLWX Files - N0R"));
  // The window manager's bar: its title in a bold face, and the icon and three buttons beside
  // it, each about as wide as the bar is high.
  QFont bold = files.font();
  bold.setBold(true);
  const int bar = files.windowHandle()->frameMargins().top();
  ASSERT_GT(bar, 0);
  EXPECT_GE(files.frameGeometry().width(), QFontMetrics(bold).horizontalAdvance(title) + 5 * bar)
      << "bar " << bar;
  files.Hide();
}

TEST(LayoutUnderWindowManager, TheStampBoxKeepsItsPlaceAfterTheOptionsRestoreTheirDefaults) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  program.fitToLoopFrames();
  // The box hidden from the options, as the user left it.
  State().settings.StampBoxHidden = 1;
  f.ArrangeControls();
  Settle();
  const QRect tabs = In(*f.TabStrip1.widget(), f);
  f.mnuOptionsSett_Click();
  Form4* options = f.optionsWindow();
  ASSERT_TRUE(options);
  ASSERT_TRUE(WaitForFrame(*options));
  options->TabStrip1.setSelectedIndex(2);
  options->TabStrip1_Click();
  program.env.messages.Add(MsgAnswerYes);
  program.env.messages.Add(MsgAnswerOkay);
  options->Command5_Click();  // "Restore Defaults"
  options->Unload();          // applies them
  Settle();
  ASSERT_EQ(State().settings.StampBoxHidden, 0);
  const bool visible = f.Picture2.Visible();
  const QRect shown = In(*f.Picture2.widget(), f);
  // As a layout step (a zoom step, a resize) places it.
  f.ArrangeControls();
  Settle();
  EXPECT_EQ(f.Picture2.Visible(), visible);
  EXPECT_EQ(shown, In(*f.Picture2.widget(), f));
  if (visible) {
    EXPECT_FALSE(shown.intersects(tabs)) << "over the tab row";
  }
}

}  // namespace
}  // namespace app
