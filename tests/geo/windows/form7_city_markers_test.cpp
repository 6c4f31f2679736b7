#include "geo/windows/form7_city_markers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QTest>
#include <unistd.h>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/graphics/gif.h"
#include "platform/graphics/load_picture.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace geo {

namespace {

constexpr Integer kLeft = 1;
constexpr Integer kRight = 2;
constexpr Integer kCtrl = 2;

QImage Black() {
  QImage picture(kOverlayWidth, kOverlayHeight, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 0));
  return picture;
}

// A marker as the window draws it, stamped on `overlay` for a press at (x, y).
void Expect(QImage& overlay, const QString& name, Single x, Single y) {
  StampMarker(overlay, Form7::MarkerPicture(QStringLiteral("+") + name), MarkerOrigin(x, y));
}

class Form7Test : public ::testing::Test {
 protected:
  Form7Test() {
    app::AppState& st = scoped.state();
    st.paths.UserAppDir = dir.path();
    QDir(dir.path()).mkpath(QStringLiteral("OpCities"));
    QDir(dir.path()).mkpath(QStringLiteral("Loop Images"));
    st.process.SiteId = QStringLiteral("ATX");
    st.process.ProductCode = QStringLiteral("N0R");
    st.process.TabUsed[1] = 1;
    st.geo.WorldTopLat = 49.5f;
    st.geo.WorldLeftLon = -125.5f;
    st.geo.WorldDegPerPixel = 0.01f;
    // A counties picture (a grey line, white see-through) and a cities picture (one white dot,
    // black see-through) in the store, as the server sends them.
    QImage counties(kOverlayWidth, kOverlayHeight, QImage::Format_RGB32);
    counties.fill(qRgb(255, 255, 255));
    for (int x = 0; x < kOverlayWidth; ++x) counties.setPixel(x, 400, qRgb(128, 128, 128));
    EXPECT_TRUE(
        platform::GIF().SaveGIF(counties, dir.file("Loop Images/file2.gif"), true, 0xFFFFFF));
    QImage cities = Black();
    cities.setPixel(20, 20, qRgb(255, 255, 255));
    EXPECT_TRUE(platform::GIF().SaveGIF(cities, dir.file("Loop Images/file4.gif"), true, 0));
  }

  // Opens a window as the menu command does.
  Form7& Open(GifWriter writer = {}) {
    app::AppState& st = scoped.state();
    CityMarkersHooks hooks;
    hooks.DirectNSEW = [](Integer h) {
      return h == 90 ? QStringLiteral("E") : QStringLiteral("?");
    };
    hooks.CitiesSaved = [this] { ++saves; };
    hooks.WriteGif = std::move(writer);
    form = std::make_unique<Form7>(CityMarkersState{st.paths, st.process, st.geo, st.settings},
                                   std::move(hooks));
    form->Show();
    QCoreApplication::processEvents();  // the first activation draws the map
    return *form;
  }

  QString overlay(const char* site = "ATX") const {
    return dir.file(QStringLiteral("OpCities/zOpCityN0R%1.gif").arg(QLatin1String(site)));
  }

  // The overlay file as decoded, flattened over black.
  QImage OnDisk() const {
    const platform::LoadedPicture read = platform::LoadPictureFile(overlay(), 0);
    EXPECT_TRUE(read.ok()) << qPrintable(read.error);
    return read.image;
  }

  void ExpectOnDisk(const QImage& expected) const {
    const QImage got = OnDisk();
    ASSERT_EQ(got.size(), expected.size());
    int differ = 0;
    for (int y = 0; y < got.height(); ++y) {
      for (int x = 0; x < got.width(); ++x) {
        if ((got.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) ++differ;
      }
    }
    EXPECT_EQ(differ, 0) << "pixels that differ from the markers expected";
  }

  void AddCity(const QString& name, Single x, Single y) {
    form->Text1.setText(name);
    form->Command1_Click();
    ASSERT_TRUE(form->Activated());
    form->Picture1_MouseDown(kLeft, 0, x, y);
  }

  void Outline(Single x1, Single y1, Single x2, Single y2) {
    form->Picture1_MouseDown(kLeft, kCtrl, x1, y1);
    form->Picture1_MouseMove(kLeft, kCtrl, x2, y2);
    form->Picture1_MouseUp(kLeft, kCtrl, x2, y2);
  }

  app::ScopedAppState scoped;
  testsupport::TempDir dir;
  std::unique_ptr<Form7> form;
  int saves = 0;
};

}  // namespace

TEST_F(Form7Test, AddMoveDeleteAndDeleteAllLeaveExactlyTheMarkersInTheFile) {
  app::ScopedMsgScript answers{app::MsgAnswerYes, app::MsgAnswerYes};  // the two deletions
  app::AppState& st = scoped.state();
  Open();
  EXPECT_EQ(st.process.CitiesOpen, 1);
  EXPECT_EQ(form->CityOverlayFile(), overlay());

  // Add.
  AddCity(QStringLiteral("Seattle"), 200, 150);
  EXPECT_FALSE(form->Activated()) << "one press adds one marker";
  QImage expected = Black();
  Expect(expected, QStringLiteral("Seattle"), 200, 150);
  ExpectOnDisk(expected);
  EXPECT_EQ(st.process.CitiesChanged, 1);
  EXPECT_EQ(saves, 1);
  // The file is GIF89a with black transparent, so the compositor's key drops the background.
  const QByteArray bytes = testsupport::readAll(overlay());
  EXPECT_EQ(bytes.left(6), QByteArray("GIF89a"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[787]), platform::TransIndexOf(0));

  AddCity(QStringLiteral("Tacoma"), 210, 300);
  Expect(expected, QStringLiteral("Tacoma"), 210, 300);
  ExpectOnDisk(expected);

  // The map shows the counties, the cities and both markers.
  const QImage map = form->Picture1.Picture();
  EXPECT_EQ(map.pixel(20, 20), qRgb(255, 255, 255));
  EXPECT_EQ(map.pixel(50, 400), qRgb(128, 128, 128));
  const QPoint plus = MarkerOrigin(210, 300);
  int white = 0;
  for (int y = plus.y(); y < plus.y() + 14; ++y) {
    for (int x = plus.x(); x < plus.x() + 60; ++x) white += map.pixel(x, y) == qRgb(255, 255, 255);
  }
  EXPECT_GT(white, 20);

  // Move Seattle: outline it (dragged up and left from below its end), delete, add elsewhere.
  const QImage seattle = Form7::MarkerPicture(QStringLiteral("+Seattle"));
  const QPoint at = MarkerOrigin(200, 150);
  Outline(at.x() + seattle.width() + 3, at.y() + seattle.height() + 3, at.x() - 1, at.y() - 1);
  EXPECT_TRUE(form->OutlinePresent());
  form->mnu2DeleteSel_Click();
  EXPECT_FALSE(form->OutlinePresent());
  EXPECT_FALSE(form->Shape1.Visible());
  expected = Black();
  Expect(expected, QStringLiteral("Tacoma"), 210, 300);
  ExpectOnDisk(expected);
  AddCity(QStringLiteral("Seattle"), 400, 100);
  Expect(expected, QStringLiteral("Seattle"), 400, 100);
  ExpectOnDisk(expected);
  EXPECT_EQ(saves, 4);

  // Delete All removes the file and marks the markers changed, so the frames are rebuilt.
  st.process.CitiesChanged = 0;
  form->mnu2DeleteAll_Click();
  EXPECT_FALSE(QFileInfo::exists(overlay()));
  EXPECT_EQ(st.process.CitiesChanged, 1);
  EXPECT_EQ(saves, 5);
  EXPECT_EQ(form->Picture1.Picture().pixel(at.x() + 2, at.y() + 8), qRgb(0, 0, 0));
  // The questions: two deletions asked with message 15.
  int asked15 = 0;
  for (const app::MsgCall& call : answers.calls()) asked15 += call.msgId == app::MsgDeleteCity;
  EXPECT_EQ(asked15, 2);

  form->Unload();
  EXPECT_EQ(st.process.CitiesOpen, 0);
}

TEST_F(Form7Test, AMarkerAtTheImagesEdgeIsCutNotSmeared) {
  app::ScopedMsgScript answers;
  Open();
  AddCity(QStringLiteral("Edge"), 595, 548);
  QImage expected = Black();
  Expect(expected, QStringLiteral("Edge"), 595, 548);
  ExpectOnDisk(expected);
  // Column 599 holds the marker's own column there: a smear would fill it from the columns
  // beyond, which all have white somewhere in the text.
  const QImage marker = Form7::MarkerPicture(QStringLiteral("+Edge"));
  const QPoint at = MarkerOrigin(595, 548);
  const QImage disk = OnDisk();
  for (int y = at.y(); y < kOverlayHeight; ++y) {
    EXPECT_EQ(disk.pixel(599, y) & 0xFFFFFF, marker.pixel(599 - at.x(), y - at.y()) & 0xFFFFFF);
  }
}

TEST_F(Form7Test, AFailedSaveKeepsTheOldFileAndSaysSo) {
  app::ScopedMsgScript answers;
  bool fail = false;
  Open([&fail](const QImage& pic, const QString& path, bool useTrans, Long trans) {
    if (fail) return false;  // as a full disk would
    return platform::GIF().SaveGIF(pic, path, useTrans, trans);
  });
  AddCity(QStringLiteral("Everett"), 300, 100);
  const QByteArray before = testsupport::readAll(overlay());
  ASSERT_FALSE(before.isEmpty());
  scoped.state().process.CitiesChanged = 0;
  saves = 0;

  fail = true;
  AddCity(QStringLiteral("Olympia"), 100, 400);
  EXPECT_EQ(testsupport::readAll(overlay()), before) << "the old markers are kept";
  ASSERT_FALSE(answers.calls().empty());
  EXPECT_TRUE(answers.calls().back().text.contains("Could Not Be Saved"));
  EXPECT_TRUE(answers.calls().back().text.contains("Kept"));
  EXPECT_EQ(scoped.state().process.CitiesChanged, 0);
  EXPECT_EQ(saves, 0);
  // The map shows what the file holds: Olympia is not on it.
  const QPoint at = MarkerOrigin(100, 400);
  int white = 0;
  const QImage map = form->Picture1.Picture();
  for (int x = at.x(); x < at.x() + 40; ++x)
    white += map.pixel(x, at.y() + 6) == qRgb(255, 255, 255);
  EXPECT_EQ(white, 0);

  // An outlined deletion that cannot be saved keeps the file too.
  answers.Add(app::MsgAnswerYes);
  Outline(290, 80, 420, 130);
  form->mnu2DeleteSel_Click();
  EXPECT_EQ(testsupport::readAll(overlay()), before);
  EXPECT_TRUE(answers.calls().back().text.contains("Could Not Be Saved"));
}

// Run as an ordinary user whoever runs the tests: folder permissions do not bind root.
TEST_F(Form7Test, ASaveIntoAnUnwritableFolderKeepsTheOldFileAndSaysSo) {
  app::ScopedMsgScript answers;
  Open();
  AddCity(QStringLiteral("Everett"), 300, 100);
  const QByteArray before = testsupport::readAll(overlay());
  ASSERT_FALSE(before.isEmpty());
  ASSERT_TRUE(testsupport::GiveToOrdinaryUser(dir.path()));
  const QString folder = dir.file(QStringLiteral("OpCities"));
  {
    const testsupport::ScopedOrdinaryFiles asUser;
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    AddCity(QStringLiteral("Olympia"), 100, 400);
    ASSERT_TRUE(
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  EXPECT_EQ(testsupport::readAll(overlay()), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            QStringList{QFileInfo(overlay()).fileName()})
      << "no temporary is left";
  ASSERT_FALSE(answers.calls().empty());
  EXPECT_TRUE(answers.calls().back().text.contains("Could Not Be Saved"));
}

TEST_F(Form7Test, ASiteChangeWhileOpenWritesNothingUnderTheNewSite) {
  app::ScopedMsgScript answers;
  app::AppState& st = scoped.state();
  Open();
  AddCity(QStringLiteral("Seattle"), 200, 150);
  const QByteArray before = testsupport::readAll(overlay());

  // A new process for another site starts while the window stays open.
  st.process.SiteId = QStringLiteral("OTX");
  AddCity(QStringLiteral("Spokane"), 300, 300);
  EXPECT_FALSE(QFileInfo::exists(overlay("OTX")));
  EXPECT_EQ(testsupport::readAll(overlay()), before);
  EXPECT_FALSE(form->isLoaded()) << "the window closes";
  EXPECT_EQ(st.process.CitiesOpen, 0);
  EXPECT_TRUE(answers.calls().back().text.contains("Changed"));

  // The same for a change of range and for Delete All.
  st.process.SiteId = QStringLiteral("ATX");
  Open();
  st.process.ProductCode = QStringLiteral("N0Z");
  answers.Add(app::MsgAnswerYes);
  form->mnu2DeleteAll_Click();
  EXPECT_EQ(testsupport::readAll(overlay()), before);
  EXPECT_FALSE(form->isLoaded());

  // Told by the main window, the window closes at once.
  st.process.ProductCode = QStringLiteral("N0R");
  Open();
  form->SiteChanged();
  EXPECT_FALSE(form->isLoaded());
  EXPECT_EQ(st.process.CitiesOpen, 0);
}

// Nothing queued behind the user's press runs while the marker is drawn and saved.
TEST_F(Form7Test, NoEventRunsWhileAMarkerIsDrawn) {
  app::ScopedMsgScript answers;
  Open();
  form->Text1.setText(QStringLiteral("Renton"));
  form->Command1_Click();
  bool ran = false;
  bool fileThere = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        ran = true;
        fileThere = QFileInfo::exists(overlay());
        form->Picture1_MouseDown(kLeft, 0, 50, 50);  // a second press, after the first one
      },
      Qt::QueuedConnection);
  form->Picture1_MouseDown(kLeft, 0, 300, 300);
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(fileThere);
  QImage expected = Black();
  Expect(expected, QStringLiteral("Renton"), 300, 300);
  ExpectOnDisk(expected);  // the second press found the map deactivated: no second marker
}

TEST_F(Form7Test, AnEmptyNameIsAskedAbout) {
  app::ScopedMsgScript answers{app::MsgAnswerNo};
  Open();
  AddCity(QString(), 100, 100);
  EXPECT_TRUE(form->Activated()) << "No leaves the map activated";
  EXPECT_FALSE(QFileInfo::exists(overlay()));
  ASSERT_EQ(answers.calls().size(), 1u);
  EXPECT_EQ(answers.calls()[0].msgId, app::MsgAddCity);
  EXPECT_EQ(answers.calls()[0].text,
            "\r\n\r\n\r\nDo You Want To Add A City Marker\r\nWith No City Name?");

  answers.Add(app::MsgAnswerYes);
  form->Picture1_MouseDown(kLeft, 0, 100, 100);
  QImage expected = Black();
  Expect(expected, QString(), 100, 100);
  ExpectOnDisk(expected);

  // Silenced: no question.
  scoped.state().settings.MsgStopFlags[app::MsgAddCity - 1] = u'1';
  AddCity(QString(), 300, 300);
  EXPECT_EQ(answers.calls().size(), 2u);
  Expect(expected, QString(), 300, 300);
  ExpectOnDisk(expected);
}

TEST_F(Form7Test, DeletionMessagesAndSilencedQuestion) {
  app::ScopedMsgScript answers;
  Open();
  form->mnu2DeleteSel_Click();
  ASSERT_EQ(answers.calls().size(), 1u);
  EXPECT_TRUE(answers.calls()[0].text.startsWith("\r\nNo City Was Outlined To Delete."));

  AddCity(QStringLiteral("Kent"), 100, 100);
  scoped.state().settings.MsgStopFlags[app::MsgDeleteCity - 1] = u'1';
  form->mnu2DeleteAll_Click();
  EXPECT_FALSE(QFileInfo::exists(overlay()));
  EXPECT_EQ(answers.calls().size(), 1u) << "silenced: deleted without a question";
}

// The outline follows the pointer in every direction and stops at the map's edges; what it
// covers is what an outlined deletion erases.
TEST_F(Form7Test, OutlineDragsInAllDirectionsAndAtTheEdges) {
  app::ScopedMsgScript answers;
  scoped.state().settings.MsgStopFlags[app::MsgDeleteCity - 1] = u'1';
  Open();
  struct Case {
    const char* way;
    Single x1, y1, x2, y2;
    QRect box;  // pixels
  };
  const Case cases[] = {
      {"right and down", 100, 100, 160, 130, {100, 100, 60, 30}},
      {"left and up", 160, 130, 100, 100, {100, 100, 60, 30}},
      {"right and up", 100, 130, 160, 100, {100, 100, 60, 30}},
      {"left and down", 160, 100, 100, 130, {100, 100, 60, 30}},
      {"past the left edge", 40, 200, -25, 220, {0, 200, 40, 20}},
      {"past the top edge", 300, 30, 320, -40, {300, 0, 20, 30}},
      {"past the right edge", 560, 200, 640, 230, {560, 200, 40, 30}},
      {"past the bottom edge", 300, 520, 330, 580, {300, 520, 30, 30}},
  };
  for (const Case& c : cases) {
    Outline(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(form->Shape1.Visible()) << c.way;
    EXPECT_EQ(form->Shape1.Left(), c.box.x() * 15.0f) << c.way;
    EXPECT_EQ(form->Shape1.Top(), c.box.y() * 15.0f) << c.way;
    EXPECT_EQ(form->Shape1.Width(), c.box.width() * 15.0f) << c.way;
    EXPECT_EQ(form->Shape1.Height(), c.box.height() * 15.0f) << c.way;
    // After the release the outline stays where it is.
    form->Picture1_MouseMove(0, 0, 5, 5);
    EXPECT_EQ(form->Shape1.Width(), c.box.width() * 15.0f) << c.way;

    // An overlay all white, then the outlined deletion: exactly the box turns black.
    QImage white(kOverlayWidth, kOverlayHeight, QImage::Format_RGB32);
    white.fill(qRgb(255, 255, 255));
    ASSERT_TRUE(platform::GIF().SaveGIF(white, overlay(), true, 0));
    form->DrawCitiesMap();
    form->mnu2DeleteSel_Click();
    QImage expected = white;
    EraseArea(expected, c.box);
    ExpectOnDisk(expected);
    EXPECT_FALSE(form->Shape1.Visible()) << c.way;
  }
  // A second Ctrl press removes an outline; Ctrl with Shift is no outline press.
  Outline(10, 10, 50, 50);
  form->Picture1_MouseDown(kLeft, kCtrl, 200, 200);
  EXPECT_FALSE(form->OutlinePresent());
  form->Picture1_MouseDown(kLeft, kCtrl | 1, 200, 200);
  EXPECT_FALSE(form->OutlinePresent());
  // Activating removes it as well.
  Outline(10, 10, 50, 50);
  form->Command1_Click();
  EXPECT_FALSE(form->OutlinePresent());
  EXPECT_EQ(form->Label2.BackColor(), kLampOn);
  form->Command1_Click();
  EXPECT_EQ(form->Label2.BackColor(), kLampOff);
}

TEST_F(Form7Test, MeasuresDistanceAndHeadingAndShowsThePosition) {
  Open();
  Form7& f = *form;
  f.Picture1_MouseMove(0, 0, 50, 50);
  EXPECT_EQ(f.Text3.Text(), FormatLatLon(49.0f, -125.0f, 0));
  f.Picture1_MouseDown(kLeft, 0, 100, 100);  // the first point
  f.Picture1_MouseMove(0, 0, 150, 100);      // straight east
  EXPECT_TRUE(f.Text2.Text().endsWith(QStringLiteral("  90") + QChar(kDegreeSign) + " E"))
      << qPrintable(f.Text2.Text());
  EXPECT_TRUE(f.Text2.Text().contains(" mi  "));
  f.Picture1_MouseDown(kLeft, 0, 150, 100);  // the second point
  EXPECT_TRUE(f.Text2.Text().isEmpty());
  EXPECT_TRUE(f.Line1.Visible());
  EXPECT_TRUE(f.Shape2.Visible());
  EXPECT_EQ(f.Shape2.Left(), 148 * 15.0f);
  for (int i = 0; i < 3; ++i) {
    f.Picture1_MouseDown(kLeft, 0, 10, 10);
    f.Picture1_MouseDown(kLeft, 0, 20, 20 + i);
  }
  EXPECT_TRUE(f.Line2.Visible());
  EXPECT_TRUE(f.Line3.Visible());
  EXPECT_EQ(f.Line3.Y2(), 21 * 15.0f) << "the fourth segment draws nothing";
  // The same pixel twice: heading 0, distance 0.
  f.Picture1_MouseDown(kLeft, 0, 30, 30);
  f.Picture1_MouseMove(0, 0, 30, 30);
  EXPECT_TRUE(f.Text2.Text().startsWith(QStringLiteral("0 mi  0") + QChar(kDegreeSign)))
      << qPrintable(f.Text2.Text());
  // The right button clears.
  f.Picture1_MouseDown(kRight, 0, 30, 30);
  EXPECT_FALSE(f.Line1.Visible());
  EXPECT_FALSE(f.Line3.Visible());
  EXPECT_FALSE(f.Shape2.Visible());
  EXPECT_TRUE(f.Text2.Text().isEmpty());
}

// The pointer over the map, no button held: the position readout follows it.
TEST_F(Form7Test, ThePositionFollowsThePointerWithoutAButton) {
  Open();
  QTest::mouseMove(form->Picture1.widget(), QPoint(50, 50));
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Text3.Text(), FormatLatLon(49.0f, -125.0f, 0));
}

TEST_F(Form7Test, TooltipsFollowTheOption) {
  Open();
  EXPECT_EQ(form->Label2.ToolTipText(), "Red = Activated");
  scoped.state().settings.ToolTipsOff = 1;
  form->F7ToolT();
  EXPECT_TRUE(form->Command1.ToolTipText().isEmpty());
  EXPECT_TRUE(form->Text3.ToolTipText().isEmpty());
}

TEST_F(Form7Test, TheMenuCommandRefusesWithoutFrames) {
  app::ScopedMsgScript answers;
  app::ProcessState& p = scoped.state().process;
  EXPECT_TRUE(CitiesMayOpen(p, nullptr));
  p.TabUsed[1] = 0;
  EXPECT_FALSE(CitiesMayOpen(p, nullptr));
  ASSERT_EQ(answers.calls().size(), 1u);
  EXPECT_EQ(answers.calls()[0].text,
            "\r\n\r\nYou Can Add Cities To Any Specific Radar Site\r\nMap But First You Must "
            "Navigate To The Site\r\nSo Its Images Are Loaded In Cumulor.");
}

}  // namespace geo
