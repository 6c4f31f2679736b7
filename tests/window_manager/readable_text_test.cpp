// No text of the main window is drawn below 8 points: a caption too wide for its button takes
// the family's narrow face before a smaller size, and small labels have room for 8 points.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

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
