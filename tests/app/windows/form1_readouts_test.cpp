// The main window's readout boxes: the program writes them, the user cannot type into them.
#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/form1_controls/form1_controls.h"

namespace app {
namespace {

// The refresh interval box took typing ("abc", "9") and showed it while the process ran on
// the interval it had; like the other readouts it only shows what the buttons set.
TEST(Form1Readouts, TheReadoutBoxesTakeNoTyping) {
  auto form = std::make_unique<Form1Controls>();
  form->show();
  struct Case {
    const char* name;
    platform::TextBox& box;
  };
  const Case cases[] = {
      {"refresh interval (Text4)", form->Text4},
      {"count-down (Text2)", form->Text2},
      {"loop delay (Text11)", form->Text11},
      {"zoom factor (Text12)", form->Text12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.box.setText(QStringLiteral("5"));
    c.box.SetFocus();
    QTest::keyClicks(c.box.widget(), QStringLiteral("abc9"));
    QTest::keyClick(c.box.widget(), Qt::Key_Backspace);
    EXPECT_EQ(c.box.Text(), QStringLiteral("5"));
  }
}

}  // namespace
}  // namespace app
