#pragma once
// The folders a set change works in, made in a scratch folder of the test's own: the working
// store with its twenty frame folders, the sets folder, the user's home and the data folder
// where the journals go.
#include <QDir>
#include <QString>

#include "support/temp_dir.h"

namespace setstest {

struct SetFolders {
  SetFolders() {
    for (const QString& dir : {root, home, journals}) QDir().mkpath(dir);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
  }

  testsupport::TempDir tmp;
  QString store = tmp.file("Loop Images");
  QString root = tmp.file("Saved Image Sets");
  QString home = tmp.file("home");
  QString journals = tmp.file("data");
};

}  // namespace setstest
