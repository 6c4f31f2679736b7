/*
 * Maps a layer's file number to its name, store path and "disregard missing" entry, picks the tab
 * the next image pass writes, builds the step's missing-file and shut-down messages, and checks
 * fetched files. IsWholePicture and IsLayerPicture share one path: a single bounded read of the
 * file, QImageReader naming the format and size from the bytes, and PictureDataComplete confirming
 * the body is not cut off.
 */
#include "retrieval/logic/download_step.h"

#include <QBuffer>
#include <QImageReader>
#include <array>
#include <optional>

#include "app/logic/working_store.h"
#include "platform/graphics/load_picture.h"
#include "platform/graphics/picture_completeness.h"
#include "platform/system/bounded_read.h"
#include "platform/system/dates.h"
#include "retrieval/logic/product_table.h"

namespace retrieval {

QString LayerFileName(int fileNo) {
  static const std::array<const char*, 8> names{"Topo",   "Rivers", "Counties", "Highways",
                                                "Cities", "Radar",  "Warnings", "Legend"};
  // The bounds test comes before the array index, so any number outside 0 to 7 gives an empty name
  // instead of reading past the table.
  if (fileNo < 0 || fileNo > 7) return QString();
  return QString::fromLatin1(names[static_cast<size_t>(fileNo)]);
}

QString LayerTargetPath(const app::Paths& paths, int fileNo, int tab) {
  return app::WorkingStoreFile(paths, fileNo, tab);
}

int NextFrameTab(const app::ProcessState& process) {
  const int stage = process.ProcStage;
  // A stage outside 1 to MaxFrames never indexes TabUsed or TabTime and simply moves on one tab.
  if (stage < 1 || stage > app::MaxFrames) return stage + 1;
  if (process.TabUsed[stage] != 1) return stage + 1;
  // Compared to the second, as the directory page's times are.
  const auto held = platform::DateToSeconds(process.TabTime[stage]);
  const auto pending = platform::DateToSeconds(process.PendingImageTime);
  // When either time fails to convert to seconds, the two Date values are compared exactly
  // instead. Example: ProcStage 3, TabUsed[3] is 1 and TabTime[3] falls in the same second as
  // PendingImageTime gives 3; any other second gives 4.
  const bool same =
      held && pending ? *held == *pending : process.TabTime[stage] == process.PendingImageTime;
  return same ? stage : stage + 1;
}

int DisregardEntry(int fileNo) {
  // Indexed by fileNo and holding the entry, e.g. fileNo 5 (Radar) gives entry 2 and fileNo 2
  // (Counties) gives entry 3.
  static const std::array<int, 8> entry{0, 1, 3, 4, 5, 2, 6, 7};
  if (fileNo < 0 || fileNo > 7) return -1;
  return entry[static_cast<size_t>(fileNo)];
}

namespace {

// The line before the names of the missing files: a frame's tab, or the overlay pass's files,
// which belong to no tab.
QString MissingLine(int tab) {
  if (tab < 1) return QStringLiteral("These Basic Files Are Missing:\r\n");
  return QStringLiteral("Tab %1 Is Missing Image Files:\r\n").arg(tab);
}

}  // namespace

QString MissingFilesText(int tab, const QString& layerText) {
  return QStringLiteral(
             "Some Of This Set's Files Were Not Available For\r\n"
             "Download..The Radar Site May Be Down For Maint.\r\n") +
         MissingLine(tab) + layerText;
}

QString UnsavedFilesText(int tab, const QString& layerText, LocalCause cause,
                         const QString& folder) {
  // Any cause other than DiskFull reads as a folder that is not writable.
  const QString why = cause == LocalCause::DiskFull ? QStringLiteral("The Disk Is Full")
                                                    : QStringLiteral("The Folder Is Not Writable");
  return QStringLiteral(
             "Some Of This Set's Files Could Not Be Saved:\r\n"
             "%1 (%2)\r\n")
             .arg(why, folder) +
         MissingLine(tab) + layerText;
}

QString MissingStatusText(bool overlayPass, int got) {
  return overlayPass ? QStringLiteral("Of 6 New Basic Files, Only Got %1").arg(got)
                     : QStringLiteral("Of 3 New Radar Data Files, Only Got %1").arg(got);
}

QString StepShutDownText(const QString& status) {
  return QStringLiteral("\r\n") + status +
         QStringLiteral(
             "...Error...T-3 Process Will Be Shut-Down.\r\n"
             "Then, You Can Use The Map To Navigate\r\n"
             "And Start A New Process, Or The Restart\r\n"
             "Button To Restart An Existing Process.");
}

namespace {

// The size of a whole GIF or JPEG picture in `data`; nothing for anything else.
std::optional<QSize> WholePictureSize(const QByteArray& data) {
  if (data.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  // No format is set on the reader, so it judges the format from the content rather than from a
  // file name.
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg") return std::nullopt;
  const QSize size = reader.size();
  // An unreadable header gives an invalid size, and a zero width or height gives an empty one;
  // both are refused.
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  // A picture whose header is whole but whose body is cut off still has a valid size, so the
  // completeness check is needed as well.
  if (!platform::PictureDataComplete(data, format)) return std::nullopt;
  return size;
}

// The fetched file, read once: the store's own file, never a link, a pipe or more than the
// largest picture read.
std::optional<QSize> FetchedPictureSize(const QString& path) {
  const platform::Result<QByteArray> data =
      platform::ReadWholeFile(path, platform::kMaxPictureFileBytes);
  if (!data) return std::nullopt;
  return WholePictureSize(*data);
}

}  // namespace

bool IsWholePicture(const QString& path) { return FetchedPictureSize(path).has_value(); }

bool IsLayerPicture(const QString& path, int fileNo) {
  const std::optional<QSize> size = FetchedPictureSize(path);
  if (!size) return false;
  // File numbers below the overlays or from ImageLast up skip the size test. Example: fileNo 7
  // (Legend) passes at any size, while fileNo 5 (Radar) must be exactly 600 by 550.
  if (fileNo < OverlayFirst || fileNo >= ImageLast) return true;
  return *size == QSize(LayerPictureWidth, LayerPictureHeight);
}

}  // namespace retrieval
