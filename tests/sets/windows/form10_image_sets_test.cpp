#include "sets/windows/form10_image_sets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>
#include <sys/stat.h>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "sets/logic/set_record.h"
#include "sets/bounded_child.h"
#include "sets/record_faults.h"
#include "sets/set_tree.h"
#include "support/ordinary_user.h"
#include "support/double_click.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Link;
using setstest::Put;
using setstest::Tree;

struct Form10Fixture : ::testing::Test {
  app::ScopedAppState scoped;
  app::AppState& st = scoped.state();
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  QString root;

  Form10Fixture() {
    root = tmp.file("Saved Image Sets");
    QDir().mkpath(root);
    st.paths.SetsRoot = root;
    for (int i = 0; i < 29; ++i)
      Make(QStringLiteral("Set %1").arg(i), i % 20 + 1, 40000 + (i * 11) % 29);
    Make("Damaged", 40, 40000);
  }
  void Make(const QString& name, int count, Date first) {
    SetRecord r;
    r.ImageCount = static_cast<Integer>(count);
    r.SiteId = "ABC";
    r.SiteUrl = "http://h/?product=N0R";
    r.RefreshInterval = 5;
    r.ProcStage = static_cast<Integer>(std::min(count, 20));
    for (int n = 1; n <= std::min(count, 20); ++n) {
      r.TabUsed[n] = 1;
      r.TabTimes[n] = first + n / 24.0;
    }
    Put(root + "/" + name + "/" + name + ".sis", EncodeSetRecord(r));
  }
  std::unique_ptr<Form10> Open(const QString& loaded = {}) {
    auto f = std::make_unique<Form10>(
        SetStateParts{st.process, st.settings, st.sets, st.paths, st.form1},
        [](const QString& id) { return "Site " + id; },
        [](const QString&) { return QString("Base Reflectivity"); }, setstest::KnownSite, loaded,
        disk, nullptr);
    f->Load();
    return f;
  }
  int RowOf(const Form10& f, const QString& name) {
    for (std::size_t i = 0; i < f.rows().size(); ++i)
      if (f.rows()[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(Form10Fixture, ListsEverySetWithTheDamagedOneAndSortsByEachColumn) {
  auto f = Open(root + "/Set 3");
  ASSERT_EQ(f->ListView1.Count(), 30);
  const int damaged = RowOf(*f, "Damaged");
  ASSERT_GE(damaged, 0);
  EXPECT_EQ(f->ListView1.Text(damaged + 1, 1), "Damaged");
  EXPECT_TRUE(f->ListView1.Text(damaged + 1, 2).contains("Image Count 40"));
  EXPECT_TRUE(f->rows()[static_cast<std::size_t>(RowOf(*f, "Set 3"))].loaded);
  // The damaged row in dark red with its damage as the tooltip; the loaded set in bold.
  const int normal = RowOf(*f, "Set 5") + 1;
  EXPECT_EQ(f->ListView1.CellForeColor(damaged + 1, 1), 0x0000A0);
  EXPECT_NE(f->ListView1.CellForeColor(normal, 1), 0x0000A0);
  EXPECT_TRUE(f->ListView1.CellToolTip(damaged + 1, 0).contains("Image Count 40"));
  EXPECT_TRUE(f->ListView1.RowBold(RowOf(*f, "Set 3") + 1));
  EXPECT_FALSE(f->ListView1.RowBold(normal));
  EXPECT_EQ(f->ListView1.Text(normal, 3), "6");

  for (int column = 0; column < 6; ++column) {
    SCOPED_TRACE(column);
    f->ListView1_ColumnClick(column);
    EXPECT_EQ(st.settings.SetsSortColumn, column);
    const bool desc = st.settings.SetsSortOrder != 0;
    const auto& rows = f->rows();
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const SetRow& a = rows[desc ? i : i - 1];
      const SetRow& b = rows[desc ? i - 1 : i];
      if (column == 3 && b.count >= 0) {
        EXPECT_LE(a.count, b.count);
      }
      if (column == 4 && b.first > 0) {
        EXPECT_LE(a.first, b.first);
      }
      if (column == 0) {
        EXPECT_LE(a.name.compare(b.name, Qt::CaseInsensitive), 0);
      }
    }
    // The shown rows follow the sorted ones.
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(f->ListView1.Text(static_cast<int>(i) + 1, 0), rows[i].name);
  }
  // "No." sorts as a number: 2 before 10.
  st.settings.SetsSortColumn = 0;
  f->ListView1_ColumnClick(3);
  if (st.settings.SetsSortOrder != 0) f->ListView1_ColumnClick(3);
  EXPECT_EQ(f->ListView1.Text(1, 3), "1");
  EXPECT_EQ(f->ListView1.Text(2, 3), "1");
  EXPECT_EQ(f->ListView1.Text(4, 3), "2");
}

TEST_F(Form10Fixture, RenameTheLoadedSetFollowsItAndATakenNameIsRefused) {
  st.sets.CurrSetPath = root + "/Set 3.sis";
  st.sets.CurrSetFile = "Set 3.sis";
  auto f = Open(root + "/Set 3");
  f->SelectRow(RowOf(*f, "Set 3"));
  // The user's edit of the label, as the list reports it.
  f->ListView1.setText(RowOf(*f, "Set 3") + 1, 0, "Storm");
  ASSERT_TRUE(f->ListView1.AfterLabelEdit);
  f->ListView1.AfterLabelEdit(RowOf(*f, "Set 3") + 1, "Storm");
  EXPECT_TRUE(QFile::exists(root + "/Storm/Storm.sis"));
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Storm.sis");
  EXPECT_EQ(st.sets.CurrSetFile, "Storm.sis");

  const auto before = Tree(root);
  app::ScopedMsgScript msgs;
  f->SelectRow(RowOf(*f, "Storm"));
  f->ListView1_AfterLabelEdit("Set 4");
  f->ListView1_AfterLabelEdit("../outside");
  ASSERT_EQ(msgs.calls().size(), 2u);
  EXPECT_TRUE(msgs.calls()[0].text.contains("Already Exists (dir)"));
  EXPECT_EQ(Tree(root), before);
  EXPECT_EQ(f->ListView1.Text(RowOf(*f, "Storm") + 1, 0), "Storm");
}

TEST_F(Form10Fixture, DeleteRemovesTheSetAndTheRowAndRequestsLeaveTheWindow) {
  auto f = Open();
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  f->SelectRow(RowOf(*f, "Damaged"));
  f->Command2_Click();
  EXPECT_FALSE(QDir(root + "/Damaged").exists());
  EXPECT_EQ(f->ListView1.Count(), 29);
  EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 29);

  st.settings.MsgStopFlags = QString(100, '1');
  f->SelectRow(RowOf(*f, "Set 7"));
  f->Command1_Click();
  EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::Open);
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Set 7/Set 7.sis");

  auto g = Open();
  st.sets.SetsLoaded = 1;
  st.sets.SetRequest = app::SetRequestKind::None;
  for (const QString bad : {".hidden", "a/b", "../up"}) {
    g->Text1.setText(bad);
    g->Command3_Click();
    EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::None);
  }
  g->Text1.setText("  New One ");
  g->Command3_Click();
  EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::SaveAs);
  EXPECT_EQ(st.sets.CurrSetPath, root + "/New One.sis");
}

// The sets window's numbered questions are asked under their own numbers, and once silenced the
// window goes on as if the user had answered Yes.
TEST_F(Form10Fixture, EachNumberedQuestionIsAskedUnderItsNumberAndSkippedOnceSilenced) {
  struct Case {
    Integer msgId;
    std::function<void(Form10&)> act;
    std::function<bool()> wentOn;
  };
  const Case cases[] = {
      {app::MsgDeleteSet,
       [&](Form10& f) {
         f.SelectRow(RowOf(f, "Set 4"));
         f.Command2_Click();
       },
       [&] { return !QDir(root + "/Set 4").exists(); }},
      {app::MsgOpenSet,
       [&](Form10& f) {
         f.SelectRow(RowOf(f, "Set 7"));
         f.Command1_Click();
       },
       [&] { return st.sets.SetRequest == app::SetRequestKind::Open; }},
      {app::MsgSaveSetAs,
       [&](Form10& f) {
         st.sets.SetsLoaded = 1;
         f.Text1.setText("Fresh");
         f.Command3_Click();
       },
       [&] { return st.sets.SetRequest == app::SetRequestKind::SaveAs; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msgId);
    QString flags(100, QChar('0'));
    st.settings.MsgStopFlags = flags;
    st.sets.SetRequest = app::SetRequestKind::None;
    {
      app::ScopedMsgScript msgs;  // answered No
      c.act(*Open());
      ASSERT_EQ(msgs.calls().size(), 1u);
      EXPECT_EQ(msgs.calls()[0].msgId, c.msgId);
      EXPECT_EQ(msgs.calls()[0].kind, app::MsgYesNoStop);
      EXPECT_FALSE(c.wentOn());
    }
    flags[c.msgId - 1] = QChar('1');
    st.settings.MsgStopFlags = flags;
    app::ScopedMsgScript msgs;
    c.act(*Open());
    EXPECT_TRUE(msgs.calls().empty());
    EXPECT_TRUE(c.wentOn());
  }
}

// A set received with a link to another set's frame folder and one to a file elsewhere: the
// window lists it as damaged and says why, refuses to open it, and its delete removes the links
// themselves: the other set and the file stay byte for byte.
TEST_F(Form10Fixture, AReceivedSetWithLinksIsListedDamagedAndItsDeleteKeepsWhatTheyLeadTo) {
  st.paths.UserAppDir = tmp.path();
  Put(root + "/Set 2/Set1/file5.gif", "a frame of Set 2");
  const QString elsewhere = tmp.file("elsewhere");
  Put(elsewhere + "/.secret", "the user's secret");
  Make("received", 3, 40000);
  ASSERT_TRUE(Link("../Set 2/Set1", root + "/received/Set1"));
  ASSERT_TRUE(Link(elsewhere + "/.secret", root + "/received/file0.jpg"));
  const auto other = Tree(root + "/Set 2");
  const auto outside = Tree(elsewhere);
  auto f = Open();
  const int row = RowOf(*f, "received");
  ASSERT_GE(row, 0);
  EXPECT_EQ(f->ListView1.Text(row + 1, 1), "Damaged");
  EXPECT_TRUE(f->ListView1.CellToolTip(row + 1, 0).contains("Link"))
      << f->ListView1.CellToolTip(row + 1, 0).toStdString();
  {
    // Refused before the question whether to open it.
    app::ScopedMsgScript msgs({app::MsgAnswerYes, app::MsgAnswerOkay});
    f->SelectRow(row);
    f->Command1_Click();
    EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::None);
    ASSERT_EQ(msgs.calls().size(), 1u);
    EXPECT_TRUE(msgs.calls()[0].text.contains("The Set Could Not Be Opened"));
  }
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  f->SelectRow(RowOf(*f, "received"));
  f->Command2_Click();
  EXPECT_EQ(msgs.calls().size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(root + "/received"));
  EXPECT_FALSE(QFileInfo(root + "/received").isSymLink());
  EXPECT_EQ(RowOf(*f, "received"), -1);
  EXPECT_EQ(Tree(root + "/Set 2"), other);
  EXPECT_EQ(Tree(elsewhere), outside);
  EXPECT_TRUE(QDir(tmp.path()).entryList({"*.journal"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A set whose record lost "product=" (a damaged site address): listed as damaged with the
// reason, so that a Save As onto its name, which is refused, says to delete it first; after the
// delete the name saves again.
TEST_F(Form10Fixture, ASetWhoseRecordLostItsProductIsListedDamagedAndCanBeDeleted) {
  st.paths.UserAppDir = tmp.path();
  SetRecord r = *DecodeSetRecord(testsupport::readAll(root + "/Set 5/Set 5.sis"));
  r.SiteUrl = "http://h/?site=ABC";
  Put(root + "/Lost/Lost.sis", EncodeSetRecord(r));
  Put(root + "/Lost/Set1/file5.gif", "a frame");
  auto f = Open();
  const int row = RowOf(*f, "Lost");
  ASSERT_GE(row, 0);
  EXPECT_EQ(f->ListView1.Text(row + 1, 1), "Damaged");
  EXPECT_TRUE(f->ListView1.CellToolTip(row + 1, 0).contains("Names No Radar Product"))
      << f->ListView1.CellToolTip(row + 1, 0).toStdString();
  st.settings.MsgStopFlags = QString(100, '1');
  st.sets.SetsLoaded = 1;
  {
    app::ScopedMsgScript msgs({app::MsgAnswerYes, app::MsgAnswerYes});
    f->Text1.setText("Lost");
    f->Command3_Click();
    EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::None);
    ASSERT_EQ(msgs.calls().size(), 1u);
    EXPECT_TRUE(msgs.calls()[0].text.contains("Listed As Damaged"))
        << msgs.calls()[0].text.toStdString();
  }
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  f->SelectRow(RowOf(*f, "Lost"));
  f->Command2_Click();
  EXPECT_FALSE(QFileInfo::exists(root + "/Lost"));
  EXPECT_EQ(RowOf(*f, "Lost"), -1);
  f->Text1.setText("Lost");
  f->Command3_Click();
  EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::SaveAs);
  EXPECT_EQ(st.sets.CurrSetPath, root + "/Lost.sis");
}

// A sparse record of 6 GiB (see kHugeFileBytes) in the sets folder: the window opens, in a child
// that may take 1 GiB more than it holds, and lists it as a damaged set.
TEST_F(Form10Fixture, AHugeRecordIsListedDamagedWithoutReadingItWhole) {
  QDir().mkpath(root + "/big");
  ASSERT_TRUE(setstest::Sparse(root + "/big/big.sis", setstest::kHugeFileBytes));
  const int rc = setstest::InBoundedChild([this]() -> int {
    auto f = Open();
    const int row = RowOf(*f, "big");
    if (row < 0) return 1;
    if (f->ListView1.Count() != 31) return 2;
    return f->ListView1.Text(row + 1, 1) == "Damaged" ? 0 : 3;
  });
  EXPECT_EQ(rc, 0);
}

// A link in the sets folder in the place of a set's folder, leading to a set elsewhere: listed as
// damaged, never renamed through (the record it leads to keeps its name), and deleted as a link.
TEST_F(Form10Fixture, ALinkInThePlaceOfASetIsNeitherRenamedNorDeletedThrough) {
  st.paths.UserAppDir = tmp.path();
  const QString elsewhere = tmp.file("elsewhere");
  Put(elsewhere + "/away/away.sis", testsupport::readAll(root + "/Set 5/Set 5.sis"));
  Put(elsewhere + "/away/Set1/file5.gif", "a frame kept elsewhere");
  ASSERT_TRUE(Link(elsewhere + "/away", root + "/away"));
  const auto outside = Tree(elsewhere);
  auto f = Open();
  ASSERT_GE(RowOf(*f, "away"), 0);
  EXPECT_EQ(f->ListView1.Text(RowOf(*f, "away") + 1, 1), "Damaged");
  {
    app::ScopedMsgScript msgs;
    f->SelectRow(RowOf(*f, "away"));
    f->ListView1_AfterLabelEdit("renamed");
    ASSERT_EQ(msgs.calls().size(), 1u);
    EXPECT_TRUE(msgs.calls()[0].text.contains("Could Not Be Renamed"));
  }
  EXPECT_TRUE(QFileInfo(root + "/away").isSymLink());
  EXPECT_FALSE(QFileInfo::exists(root + "/renamed"));
  EXPECT_EQ(Tree(elsewhere), outside);
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  f->SelectRow(RowOf(*f, "away"));
  f->Command2_Click();
  EXPECT_FALSE(QFileInfo(root + "/away").isSymLink());
  EXPECT_EQ(RowOf(*f, "away"), -1);
  EXPECT_EQ(Tree(elsewhere), outside);
}

// A set with a frame folder the user may not change is refused before anything of it goes, and
// stays listed whole. Run as an ordinary user, whoever runs the tests: folder permissions do not
// bind root.
TEST_F(Form10Fixture, ADeleteThatCannotRemoveEveryFileLeavesTheSetWholeAndListed) {
  st.paths.UserAppDir = tmp.path();  // the journals go there
  for (int n = 1; n <= 3; ++n)
    for (const char* file : {"file5.gif", "file6.gif", "file7.gif"})
      Put(QStringLiteral("%1/Set 5/Set%2/%3").arg(root).arg(n).arg(QLatin1String(file)), "frame");
  const auto before = Tree(root);
  ASSERT_TRUE(testsupport::GiveToOrdinaryUser(tmp.path()));
  const QByteArray frame = QFile::encodeName(root + "/Set 5/Set2");
  auto f = Open();
  app::ScopedMsgScript msgs({app::MsgAnswerYes});
  {
    const testsupport::ScopedOrdinaryFiles asUser;
    ASSERT_EQ(::chmod(frame.constData(), 0555), 0);
    f->SelectRow(RowOf(*f, "Set 5"));
    f->Command2_Click();
    EXPECT_EQ(::chmod(frame.constData(), 0755), 0);
  }
  const QString text = msgs.calls().empty() ? QString() : msgs.calls().back().text;
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(root + "/Set 5/Set2"))) << text.toStdString();
  EXPECT_TRUE(text.contains("Permission denied")) << text.toStdString();
  EXPECT_TRUE(text.contains("The Set Is Whole")) << text.toStdString();
  EXPECT_EQ(Tree(root), before);
  EXPECT_NE(RowOf(*f, "Set 5"), -1);
  EXPECT_EQ(f->ListView1.Count(), 30);
}

}  // namespace
}  // namespace sets

namespace sets {
namespace {

// A double-click from the mouse on any cell of a row, its name's cell too, whether the row was
// selected before or not, asks as "Open" does, then asks the main window to open that set and
// closes the window.
TEST_F(Form10Fixture, ADoubleClickOnARowOpensItsSetAfterTheQuestion) {
  for (const int column : {0, 1, 3}) {
    for (const bool selectedBefore : {false, true}) {
      SCOPED_TRACE("column " + std::to_string(column) + (selectedBefore ? ", selected" : ""));
      auto f = Open();
      f->Show();
      QApplication::processEvents();
      st.sets.SetRequest = app::SetRequestKind::None;
      st.settings.MsgStopFlags = QString(100, '0');
      QTreeWidget* tree = f->ListView1.tree();
      if (selectedBefore) f->ListView1.setSelectedItem(3);
      const QString name = f->ListView1.Text(3, 0);
      app::ScopedMsgScript msgs({app::MsgAnswerYes});
      const QRect row = tree->visualItemRect(tree->topLevelItem(2));
      testsupport::DoubleClickOn(
          tree->viewport(),
          QPoint(tree->header()->sectionViewportPosition(column) + 5, row.center().y()));
      ASSERT_EQ(msgs.calls().size(), 1u) << "no question";
      EXPECT_TRUE(msgs.calls()[0].text.contains("Do You Want To Open And Load This Set"))
          << msgs.calls()[0].text.toStdString();
      EXPECT_EQ(st.sets.SetRequest, app::SetRequestKind::Open);
      EXPECT_EQ(st.sets.CurrSetPath, root + "/" + name + "/" + name + ".sis");
      EXPECT_FALSE(f->isVisible()) << "the window stays open";
    }
  }
}

}  // namespace
}  // namespace sets
