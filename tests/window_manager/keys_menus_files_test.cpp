// Keyboard, pop-up menus and file dialogs as a user meets them: Esc closes the result list and
// the image-sets window, the result list's menu opens at the pointer, a file dialog opens in a
// folder that fits and a text export named without extension gets ".txt".
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/logic/message_flags.h"
#include "app/state/messages.h"
#include "platform/dialogs/file_dialog.h"
#include "sets/windows/set_commands.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

TEST(KeysUnderWindowManager, EscClosesTheResultListAndTheImageSetsWindow) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  geo::Form9& list = *program.windows.form9;
  ASSERT_TRUE(program.showResultListWithARow());
  list.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &list; }));
  // The key goes to the focused widget, or to the list itself when nothing has focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &list,
                  Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(list.isVisible());
  // Pressing Esc hides the list but keeps it loaded.
  EXPECT_TRUE(list.isLoaded());  // hidden as its close box hides it, rows kept

  bool closedByEsc = false;
  // mnuOpenSetWind_Click does not return while its modal window is open, so the Escape is queued
  // first and runs inside that loop. It waits for the modal widget, its frame and its activation,
  // then presses Escape. If Esc left the window open, it closes the window itself so the handler
  // can return.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = nullptr;
    WaitUntil([&] { return (dialog = QApplication::activeModalWidget()) && dialog->isVisible(); });
    if (!dialog) return;
    WaitForFrame(*dialog);
    WaitUntil([&] { return QApplication::activeWindow() == dialog; }, 2000);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                    Qt::Key_Escape);
    Settle();
    closedByEsc = !dialog->isVisible();
    if (!closedByEsc) dialog->close();
  });
  program.main().sets().mnuOpenSetWind_Click();
  EXPECT_TRUE(closedByEsc);
}

TEST(KeysUnderWindowManager, RightClickOnAReadoutLeavesTheFocusWhereItWas) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  f.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &f; }));
  QWidget* focused = f.Command4.widget();
  focused->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), focused);
  // Right-clicking each visible readout must leave focus on Command4 and no text selected in any
  // of the three boxes. Hidden boxes are skipped.
  for (platform::TextBox* box : {&f.Text1, &f.Text7, &f.Text3}) {
    if (!box->widget()->isVisible()) continue;
    QTest::mouseClick(box->widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    Settle(3);
    EXPECT_EQ(QApplication::focusWidget(), focused) << box->widget()->objectName().toStdString();
    for (platform::TextBox* other : {&f.Text1, &f.Text7, &f.Text3}) {
      EXPECT_FALSE(static_cast<QLineEdit*>(other->widget())->hasSelectedText());
    }
  }
}

TEST(MenusUnderWindowManager, ResultListMenuOpensAtThePointer) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  geo::Form9& list = *program.windows.form9;
  ASSERT_TRUE(program.showResultListWithARow());
  Settle();
  QWidget* rows = list.ListView1.tree()->viewport();
  const QPoint click(40, 30);
  QPoint menuAt;
  // The timer is armed before the click so it fires while the menu is open. It records the menu's
  // position and closes it. If no menu is active, menuAt stays a null point and the check below
  // fails.
  QTimer::singleShot(300, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      menuAt = menu->pos();
      menu->close();
    }
  });
  QTest::mouseClick(rows, Qt::RightButton, Qt::NoModifier, click);
  Settle();
  // For example, a click at (40, 30) in a viewport whose origin is at global (200, 150) must put
  // the menu at (240, 180).
  EXPECT_EQ(menuAt, rows->mapToGlobal(click));
}

// Answers the file dialog that opens: notes its folder, types `name` and accepts it.
struct DialogAnswer {
  // The folder the dialog showed when it was answered; it stays empty if no file dialog appeared.
  QString folder;
  void TypeAndAccept(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      QFileDialog* dialog = nullptr;
      WaitUntil([&] {
        return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) &&
               dialog->isVisible();
      });
      if (!dialog) return;
      Settle();
      folder = dialog->directory().absolutePath();
      auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      // An empty name, or a dialog lacking the fileNameEdit line, rejects the dialog, so no file
      // is chosen.
      if (!line || name.isEmpty()) {
        dialog->reject();
        return;
      }
      line->setText(name);
      // accept is invoked directly, so the typed name is taken as if the user confirmed it.
      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
  }
};

TEST(FilesUnderWindowManager, DialogsOpenInAFittingFolderAndAnExportGetsItsExtension) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  // The user's documents folder, in the scratch tree.
  testsupport::TempDir home;
  const QByteArray oldHome = qgetenv("HOME");
  // HOME points at a scratch tree holding a Documents folder, so the documents location resolves
  // inside it. The old HOME is restored at the end.
  qputenv("HOME", home.path().toUtf8());
  QDir(home.path()).mkpath(QStringLiteral("Documents"));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

  geo::Form9& list = *program.windows.form9;
  ASSERT_TRUE(program.showResultListWithARow());
  // With no stored save folder, the export dialog must open in the documents folder.
  State().settings.ListSaveDir.clear();
  DialogAnswer answer;
  answer.TypeAndAccept(QStringLiteral("storm"));
  list.mnuSaveList_Click();
  EXPECT_EQ(answer.folder, QDir(documents).absolutePath());
  // "storm", typed without an extension, must be saved as storm.txt, and no bare "storm" file may
  // exist.
  EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/storm.txt")));
  EXPECT_FALSE(QFileInfo::exists(documents + QStringLiteral("/storm")));

  // The sets' dialogs open in the sets' root.
  const QString setsRoot = State().paths.SetsRoot;
  QDir().mkpath(setsRoot);
  // With no stored sets folder, the open-set dialog must open in SetsRoot.
  State().settings.SetsDir.clear();
  SilenceMessage(State().settings, MsgOpenSetHelp);  // no help message first
  DialogAnswer open;
  // An empty name only records the dialog's folder; the dialog is then rejected.
  open.TypeAndAccept(QString());
  program.main().sets().mnuOpenSet_Click();
  EXPECT_EQ(open.folder, QDir(setsRoot).absolutePath());
  qputenv("HOME", oldHome);
}

}  // namespace
}  // namespace app
