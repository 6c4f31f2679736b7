// The real program closed once by the window manager while a start or a pass waits for a file
// that the server holds back (each overlay, the world file and each picture of a frame), at
// several moments: as the start begins, while the file is waited for, right after Esc gave the
// wait up (the pass moves on), and as the question about the missing files opens. One close is
// enough: the program is gone within 5 s with its settings written and its loop whole. The
// table runs again beside busy cores, where closes were lost before. Each row is a ctest entry
// with a desktop of its own, so the rows run side by side.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/logic/settings_file.h"
#include "real-program/busy_cores.h"
#include "real-program/loop_on_disk.h"
#include "real-program/program_on_desktop.h"

namespace realprogram {
namespace {

enum class Moment {
  AsTheStartBegins,    // right after the navigate window's Yes
  IntoTheWait,         // the held-back file waited for a few seconds
  RightAfterEsc,       // Esc gave the wait up; the pass moves on
  AsTheQuestionOpens,  // Esc gave the wait up; the missing-files question has just opened
};

struct Row {
  const char* stalled;  // the stand-in's kind of file held back
  Moment moment;
  bool loaded;  // every core busy beside the program
};

constexpr int kEndBoundMs = 5000;
constexpr quint32 kKeyEscape = 0xff1b;

bool IsPicture(const char* kind) {
  const QString k = QString::fromLatin1(kind);
  return k == u"radar" || k == u"warnings" || k == u"legend";
}

std::string NameOf(const Row& r) {
  static const char* const moments[] = {"AsTheStartBegins", "IntoTheWait", "RightAfterEsc",
                                        "AsTheQuestionOpens"};
  return std::string(r.stalled) + "_" + moments[int(r.moment)] + (r.loaded ? "_Loaded" : "");
}

void PrintTo(const Row& r, std::ostream* out) { *out << NameOf(r); }

class CloseWhileStalled : public ::testing::TestWithParam<Row> {};

TEST_P(CloseWhileStalled, OneCloseEndsTheProgramWithItsSettingsWrittenAndItsLoopWhole) {
  const Row row = GetParam();
  const std::string name = NameOf(row);
  std::optional<BusyCores> load;
  if (row.loaded) load.emplace(4, 90000);
  ProgramOnDesktop p({QStringLiteral("--fault-stall"), QString::fromLatin1(row.stalled)});
  QString why;
  ASSERT_TRUE(p.start(&why)) << why.toStdString();
  ASSERT_TRUE(p.startASite(&why)) << why.toStdString();
  if (row.moment != Moment::AsTheStartBegins) {
    // A picture is asked for once the overlays and the directory page are in.
    if (IsPicture(row.stalled)) {
      ASSERT_TRUE(p.waitForFirstFrame(&why)) << why.toStdString();
    }
    QThread::msleep(3000);
  }
  if (row.moment == Moment::RightAfterEsc || row.moment == Moment::AsTheQuestionOpens) {
    p.desktop().key(p.mainWindow(), kKeyEscape);
    if (row.moment == Moment::RightAfterEsc) {
      QThread::msleep(100);
    } else {
      // The question comes unless the settings disregard the file that did not come.
      (void)p.waitForMessage(5000);
    }
  }
  // What is on disk afterwards was written on the way out.
  QFile::remove(p.settingsFile());

  p.desktop().askToClose(p.mainWindow());
  const qint64 took = p.waitForEnd(kEndBoundMs);
  if (took < 0) p.saveScreen(QString::fromStdString(name));
  ASSERT_GE(took, 0) << name << ": still running " << kEndBoundMs << " ms after one close";
  const platform::Result<app::SettingsAsRead> settings = app::ReadSettingsFile(p.settingsFile());
  EXPECT_TRUE(settings) << name << ": " << (settings ? "" : settings.error().toStdString());
  ExpectLoopWhole(p.userDir(), name);
}

std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (const bool loaded : {false, true}) {
    for (const char* kind : {"topo", "world", "rivers", "counties", "highways", "cities", "radar",
                             "warnings", "legend"}) {
      for (const Moment m : {Moment::AsTheStartBegins, Moment::IntoTheWait, Moment::RightAfterEsc,
                             Moment::AsTheQuestionOpens}) {
        rows.push_back({kind, m, loaded});
      }
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(StalledFilesAndMoments, CloseWhileStalled, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<Row>& p) { return NameOf(p.param); });

}  // namespace
}  // namespace realprogram
