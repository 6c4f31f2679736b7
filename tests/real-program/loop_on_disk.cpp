/*
 * Checks that a close left the loop whole. It scans the data folder, the loop folder and Set1 to
 * Set20 for leftover files and for .gif or .jpg pictures that fail to load. Then, if the set
 * record exists, it reads the record and expects file5.gif in each frame's folder that the record
 * marks as used.
 */
#include "real-program/loop_on_disk.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "app/logic/store_leftovers.h"
#include "sets/logic/set_files.h"

namespace realprogram {

void ExpectLoopWhole(const QString& userDir, const std::string& name) {
  const QString loop = userDir + QStringLiteral("/Loop Images");
  QStringList folders{userDir, loop};
  // Sets are numbered 1 to 20, the same range the record's TabUsed is read over below.
  for (int n = 1; n <= 20; ++n) folders << loop + QStringLiteral("/Set%1").arg(n);
  for (const QString& folder : folders) {
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
      EXPECT_FALSE(app::IsLeftoverFileName(file))
          << name << ": " << (folder + u'/' + file).toStdString();
      if (file.endsWith(u".gif") || file.endsWith(u".jpg")) {
        EXPECT_FALSE(QImage(folder + u'/' + file).isNull())
            << name << ": " << (folder + u'/' + file).toStdString();
      }
    }
  }
  const QString record = loop + QStringLiteral("/CurrSetRec.sis");
  // With no record there are no frames to check, so only the file scan above applies.
  if (!QFile::exists(record)) return;
  const platform::Result<sets::SetRecord> read = sets::ReadSetRecordFile(record);
  // A failed read ends the function here, since ASSERT_TRUE returns from a void function, so no
  // frame is checked against a record that could not be read.
  ASSERT_TRUE(read) << name << ": " << read.error().toStdString();
  for (int n = 1; n <= 20; ++n) {
    if (read->TabUsed[n] != 1) continue;
    EXPECT_TRUE(QFile::exists(loop + QStringLiteral("/Set%1/file5.gif").arg(n)))
        << name << ": frame " << n;
  }
}

}  // namespace realprogram
