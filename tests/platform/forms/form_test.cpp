/*
 * Tests a form's events and geometry through LoggingForm, which writes each event it handles to
 * log as a line of text; the tests compare these lines or count them by prefix. Load runs once and
 * first, however often the window is shown, and geometry is held in twips at 15 per pixel.
 * QueryUnload can cancel a close from the close box or from Unload, and ShowModal returns once the
 * form hides or unloads. With KeyPreview on, the form sees each key before the focused text box
 * and can swallow it.
 */
#include "platform/forms/form.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/text_box.h"

namespace platform {

namespace {

class LoggingForm : public Form {
 public:
  // The text box is built on the already constructed Form base and placed 10 pixels in from the
  // corner.
  LoggingForm() : Box(*this) { Box.Move(150, 150, 1500, 315); }

  TextBox Box;
  std::vector<std::string> log;
  Integer cancelQuery = 0;
  Integer swallowKeyCode = 0;  // KeyDown sets KeyCode 0 for this code

 protected:
  void Form_Load() override { log.push_back("Load"); }
  void Form_Activate() override { log.push_back("Activate"); }
  void Form_Resize() override { log.push_back("Resize " + std::to_string(ScaleWidth())); }
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override {
    log.push_back("QueryUnload " + std::to_string(UnloadMode));
    // A nonzero Cancel keeps the form loaded and shown.
    Cancel = cancelQuery;
  }
  void Form_Unload(Integer&) override { log.push_back("Unload"); }
  void Form_KeyDown(Integer& KeyCode, Integer Shift) override {
    log.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    // Setting KeyCode to 0 stops the key: neither KeyPress nor the text box sees it.
    if (KeyCode == swallowKeyCode) KeyCode = 0;
  }
  void Form_KeyPress(Integer& KeyAscii) override {
    log.push_back("KeyPress " + std::to_string(KeyAscii));
  }
};

int Count(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  // rfind from position 0 matches only at the start, so the prefix "Load" does not count "Unload".
  for (const auto& line : log) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace

TEST(Form, LoadsOnceAndActivatesOnceOnFirstShow) {
  LoggingForm form;
  EXPECT_FALSE(form.isLoaded());
  form.Show();
  form.Hide();
  form.Show();
  // Activation arrives through the event loop, so the test waits for it rather than checking at
  // once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.wasActivated(); }));
  QApplication::processEvents();
  EXPECT_EQ(Count(form.log, "Load"), 1);
  EXPECT_EQ(Count(form.log, "Activate"), 1);
  ASSERT_FALSE(form.log.empty());
  EXPECT_EQ(form.log.front(), "Load");
}

TEST(Form, GeometryIsKeptInTwipsAndTheClientSizeFollowsIt) {
  LoggingForm form;
  form.setClientSize(4950, 3750);
  form.setLeft(1000);  // 66.7 pixels: the stored value stays as set
  form.setTop(1000);
  form.Show();
  QApplication::processEvents();
  EXPECT_EQ(form.Left(), 1000.0f);
  EXPECT_EQ(form.Top(), 1000.0f);
  EXPECT_EQ(form.ScaleWidth(), 4950.0f);
  EXPECT_EQ(form.ScaleHeight(), 3750.0f);
  // 4950 and 3750 twips divided by 15 give 330 by 250 pixels.
  EXPECT_EQ(form.size(), QSize(330, 250));
  form.log.clear();
  form.setWidth(form.Width() + 1500);
  EXPECT_EQ(form.ScaleWidth(), 4950.0f + 1500.0f);
  // The width grows by 1500 twips, the client width grows by the same, and Resize runs once with
  // the new width.
  EXPECT_EQ(Count(form.log, "Resize 6450"), 1);
}

TEST(Form, ResizeRunsOnMinimizeAndRestore) {
  LoggingForm form;
  form.Move(0, 0, 4500, 3000);
  form.Show();
  QApplication::processEvents();
  form.log.clear();
  // 1 minimizes the window and 0 restores it; each must raise at least one Resize.
  form.setWindowState(1);
  EXPECT_EQ(form.WindowState(), 1);
  EXPECT_GE(Count(form.log, "Resize"), 1);
  form.log.clear();
  form.setWindowState(0);
  EXPECT_GE(Count(form.log, "Resize"), 1);
}

TEST(Form, QueryUnloadCancelKeepsTheWindowForCloseBoxAndCode) {
  struct Case {
    const char* how;
    Integer mode;
  };
  const Case cases[] = {{"close box", vbFormControlMenu}, {"Unload", vbFormCode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    LoggingForm form;
    form.Show();
    form.cancelQuery = 1;
    if (c.mode == vbFormControlMenu) {
      form.close();
    } else {
      EXPECT_FALSE(form.Unload());
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.log.back(), "QueryUnload " + std::to_string(c.mode));

    form.cancelQuery = 0;
    bool unloadedSignal = false;
    // Connected only now, so it records the unload of the second attempt alone.
    QObject::connect(&form, &Form::unloaded, [&] { unloadedSignal = true; });
    if (c.mode == vbFormControlMenu) {
      form.close();
    } else {
      EXPECT_TRUE(form.Unload());
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(unloadedSignal);
    EXPECT_EQ(form.log.back(), "Unload");
  }
}

TEST(Form, ModalShowReturnsWhenTheWindowHidesOrUnloads) {
  struct Case {
    const char* how;
    bool unload;
  };
  for (const Case& c : {Case{"Hide", false}, Case{"Unload", true}}) {
    SCOPED_TRACE(c.how);
    LoggingForm owner;
    owner.Show();
    LoggingForm dialog;
    bool sawModal = false;
    // The timer fires inside the event loop that ShowModal starts, while the dialog is modal and
    // shown.
    QTimer::singleShot(0, [&] {
      sawModal = dialog.isModal() && dialog.isVisible();
      if (c.unload) {
        dialog.Unload();
      } else {
        dialog.Hide();
      }
    });
    dialog.ShowModal(&owner);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    // Hide leaves the dialog loaded; Unload does not.
    EXPECT_EQ(dialog.isLoaded(), !c.unload);
  }
}

TEST(Form, KeyPreviewSeesKeysBeforeTheFocusedControl) {
  LoggingForm form;
  form.setKeyPreview(true);
  form.swallowKeyCode = 66;  // B
  form.Show();
  form.Box.SetFocus();
  QApplication::processEvents();
  form.log.clear();

  QTest::keyClick(form.Box.widget(), Qt::Key_A);
  QTest::keyClick(form.Box.widget(), Qt::Key_B);
  QTest::keyClick(form.Box.widget(), 'A', Qt::ShiftModifier);
  // Esc is not used by the text box, and still reaches the window once, not once per parent.
  QTest::keyClick(form.Box.widget(), Qt::Key_Escape);

  // A gives KeyPress 97, the lower-case a the box shows. B is swallowed and gives no KeyPress.
  // Shift with A first gives a KeyDown for Shift itself (16), then 65 with Shift 1 and KeyPress 65
  // for the capital.
  const std::vector<std::string> expected = {"KeyDown 65 0", "KeyPress 97",  "KeyDown 66 0",
                                             "KeyDown 16 1", "KeyDown 65 1", "KeyPress 65",
                                             "KeyDown 27 0", "KeyPress 27"};
  EXPECT_EQ(form.log, expected);
  EXPECT_EQ(form.Box.Text().toStdString(), "aA");  // B swallowed

  form.setKeyPreview(false);
  form.log.clear();
  QTest::keyClick(form.Box.widget(), Qt::Key_C);
  // With preview off, the form logs nothing and the key goes straight to the box.
  EXPECT_TRUE(form.log.empty());
  EXPECT_EQ(form.Box.Text().toStdString(), "aAc");
}

TEST(Form, TopMostKeepsPositionAndSizeAndShowsTheWindow) {
  LoggingForm form;
  form.Move(1500, 1200, 4500, 3000);
  // Setting TopMost on a hidden form shows it, and so loads it once.
  form.setTopMost(true);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.TopMost());
  const QSize size = form.size();
  form.setTopMost(false);
  EXPECT_FALSE(form.TopMost());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.size(), size);
  EXPECT_EQ(form.Left(), 1500.0f);
  EXPECT_EQ(form.Top(), 1200.0f);
  EXPECT_EQ(Count(form.log, "Load"), 1);
}

}  // namespace platform
