#pragma once
// A loop of radar frames in the working store (frame n: a green bar at x = 30 + n), and its
// record as the loop's writer leaves it; layers: the radar only.
#include <QDir>

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "platform/graphics/gif.h"
#include "sets/logic/set_files.h"

namespace app {

inline sets::SetRecord SaveStoreLoop(int frames, const QString& site = QStringLiteral("ABC"),
                                     const QString& product = QStringLiteral("N0R")) {
  AppState& st = State();
  sets::SetRecord r;
  r.SiteUrl = QStringLiteral("http://h/ridge/?product=%1&site=%2").arg(product, site);
  r.SiteId = site;
  r.RefreshInterval = 7;
  r.ProcStage = static_cast<Integer>(frames);
  r.ImageCount = static_cast<Integer>(frames);
  r.NewestTime = 45000 + frames / 24.0;
  r.Carry20 = 1234;
  r.LayerOn = {0, 0, 1, 0, 0, 0, 0};
  for (int n = 1; n <= frames; ++n) {
    const QString dir = st.paths.LoopSetPath + QString::number(n);
    EXPECT_TRUE(QDir().mkpath(dir));
    platform::PictureSurface radar(600, 550, 0xFFFFFF);
    for (int y = 10; y < 30; ++y) radar.PSet(30 + n, y, 0x00FF00);
    EXPECT_TRUE(SaveGIF(radar, dir + "/file5.gif", false, 0));
    r.TabUsed[n] = 1;
    r.TabTimes[n] = 45000 + n / 24.0;
  }
  EXPECT_TRUE(sets::WriteSetRecordFile(st.paths.CurrSetRecPath, r));
  return r;
}

}  // namespace app
