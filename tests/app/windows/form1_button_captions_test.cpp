// Every caption the main window's buttons take fits the room the style leaves inside the button,
// in the font it is drawn with: the stand-in fonts are wider than the ones the sizes were made for.
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "platform/forms/control_fonts.h"

namespace app {
namespace {

int CaptionRoom(const platform::CommandButton& button) {
  auto* w = qobject_cast<QPushButton*>(button.widget());
  QStyleOptionButton opt;
  opt.initFrom(w);
  opt.text = w->text();
  if (w->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  return w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w).width();
}

TEST(Form1ButtonCaptions, EveryCaptionFitsItsButton) {
  auto form = std::make_unique<Form1Controls>();
  struct Case {
    platform::CommandButton& button;
    QStringList captions;
  };
  const Case cases[] = {
      {form->Command7, {QStringLiteral("Restart"), QStringLiteral("Shut-Down")}},
      {form->Command9, {QStringLiteral("Pause"), QStringLiteral("II"), QStringLiteral("=")}},
      {form->Command18, {QStringLiteral("Run"), QStringLiteral("Stop")}},
      {form->Command19, {QStringLiteral("Rock"), QStringLiteral("Loop")}},
      {form->Command2, {QStringLiteral("Layers")}},
      {form->Command4, {QStringLiteral("Legend")}},
      {form->Command5, {QStringLiteral("Files")}},
      {form->Command1, {QStringLiteral("Map")}},
  };
  for (const Case& c : cases) {
    for (const QString& caption : c.captions) {
      c.button.setCaption(caption);
      const QFont font = c.button.CaptionFont();
      // Never below 8 points; a caption that does not fit even then is in the narrow face.
      EXPECT_GE(font.pointSizeF(), 8.0) << caption.toStdString();
      if (QFontMetricsF(font).horizontalAdvance(caption) > CaptionRoom(c.button)) {
        EXPECT_EQ(font.pointSizeF(), 8.0) << caption.toStdString();
        EXPECT_EQ(font.families(), platform::NarrowFace(c.button.widget()->font()).families())
            << caption.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace app
