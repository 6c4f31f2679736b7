// The image sets as the program runs them on the user's disk: the user's own folders are never
// replaced by a set.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "platform/dialogs/file_dialog.h"
#include "sets/set_tree.h"
#include "sets/windows/form10_image_sets.h"
#include "start_up_fixture.h"
#include "store_loop.h"

namespace app {

namespace {

class SetSafetyTest : public StartUpFixture {
 protected:
  // Starts the program and reloads a loop of `frames` frames from the store.
  void StartWithLoop(int frames) {
    ASSERT_EQ(start(), shell::MainResult::Shown);
    SaveStoreLoop(frames);
    settings().MsgStopFlags = QString(100, '1');  // confirmations answered Yes
    form1().mnuReOpenCurrSet.Trigger();
    clock_.advance(600);
    ASSERT_EQ(State().process.TabUsed[frames], 1);
  }
  QString sets() const { return userDir() + QStringLiteral("/Saved Image Sets"); }
};

}  // namespace

// "Save Current Image Set As" onto the user's folders: the dialog's name, and the image-sets
// window's name, each naming a folder that holds other files. The folders keep every file, and
// the message names the folder.
TEST_F(SetSafetyTest, SaveAsOntoAFolderWithTheUsersFilesKeepsThem) {
  StartWithLoop(3);
  const QString home = data_.path() + QStringLiteral("/home");
  setstest::Put(home + "/mydocs/letter.odt", "dear");
  setstest::Put(home + "/mydocs/Set1/file5.gif", "looks like a frame");
  setstest::Put(sets() + "/Storm/Storm.sis", "not a record");
  setstest::Put(sets() + "/Storm/plan.txt", "mine");
  const auto homeBefore = setstest::Tree(home);
  const auto setsBefore = setstest::Tree(sets());

  const QString targets[] = {home + "/mydocs.sis", userDir() + "/Saved Image Sets.sis"};
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    const std::size_t shown = messages_.calls().size();
    platform::ScopedFileDialogScript dialog({target});
    form1().mnuSaveSet.Trigger();
    ASSERT_EQ(messages_.calls().size(), shown + 1);
    const QString text = messages_.calls().back().text;
    EXPECT_TRUE(text.contains("An Error Occurred Saving The Image Set")) << text.toStdString();
    const QString folder = target.left(target.size() - 4);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
  }
  EXPECT_EQ(setstest::Tree(home), homeBefore);
  EXPECT_EQ(setstest::Tree(sets()), setsBefore);

  // The image-sets window's "Save As" with the name of a folder that is no set.
  const std::size_t shown = messages_.calls().size();
  bool saw = false;
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<sets::Form10*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    window->Text1.setText(QStringLiteral("Storm"));
    window->Command3_Click();
    saw = true;
    window->Unload();
  });
  form1().mnuOpenSetWind.Trigger();
  EXPECT_TRUE(saw);
  ASSERT_EQ(messages_.calls().size(), shown + 1);
  EXPECT_TRUE(messages_.calls().back().text.contains(QDir::toNativeSeparators(sets() + "/Storm")));
  EXPECT_EQ(setstest::Tree(sets()), setsBefore);
  closeMainWindow();
}

}  // namespace app
