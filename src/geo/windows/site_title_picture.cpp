/*
 * Makes the title picture by having WriteSiteLabelGif draw and write it through the writer, then
 * reading the written file back and showing that in nImage4. ShowSiteTitle keeps the record's
 * choice in record_, and FitToPane later refits it to the pane's height, drawing again only when
 * the fitted choice differs from drawn_. MakeSiteLabelGif and FitToPane both end in Centre when
 * they do anything. Any error text goes to lastError_ and the log.
 */
#include "geo/windows/site_title_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <utility>

#include "platform/graphics/gif.h"
#include "platform/graphics/load_picture.h"
#include "platform/system/bounded_read.h"
#include "platform/system/twips.h"
#include "geo/logic/geo_log.h"

namespace geo {

namespace {

bool WriteWithProgramWriter(const QImage& picture, const QString& path, bool useTrans,
                            Long transColor) {
  // A new GIF writer is made for each call.
  platform::GIF writer;  // one writer per picture
  return writer.SaveGIF(picture, path, useTrans, transColor);
}

// The file as written: a transparent pixel stays transparent, so the pane shows through.
QImage ReadBack(const QString& path, QString* error) {
  platform::Result<QByteArray> bytes =
      platform::ReadWholeFile(path, platform::kMaxPictureFileBytes);
  if (!bytes) {
    *error = QStringLiteral("the title picture could not be read back: %1").arg(bytes.error());
    return {};
  }
  QByteArray data = std::move(bytes).value();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The format is taken from the bytes, not from the file name.
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    *error =
        QStringLiteral("the title picture could not be read back: %1").arg(reader.errorString());
    return {};
  }
  // Converted to ARGB32, so the alpha of transparent pixels is kept.
  return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

SiteTitlePicture::SiteTitlePicture(platform::Image& nImage4, platform::PictureBox& Picture12,
                                   const app::Paths& paths)
    : nImage4_(nImage4), Picture12_(Picture12), paths_(paths), writer_(WriteWithProgramWriter) {}

QString SiteTitlePicture::SiteLabelPath() const {
  return paths_.UserAppDir + u'/' + QLatin1String(kSiteLabelFileName);
}

void SiteTitlePicture::ShowSiteTitle(const std::optional<QString>& recordTitle,
                                     int recordPosition) {
  record_ = SiteTitleForRecord(recordTitle, recordPosition);
  MakeSiteLabelGif(FitSiteTitle(*record_, PaneLength()));
}

int SiteTitlePicture::PaneLength() const {
  // The pane's height in twips divided by twips per pixel, truncated to whole pixels.
  return static_cast<int>(Picture12_.Height() / platform::TwipsPerPixel);
}

// The pane shows either the title or the national map; only the title is a strip as narrow as
// the title's height.
bool SiteTitlePicture::ShowsTitle() const {
  // A control with no picture does not count as showing the title, whatever its width.
  return nImage4_.Width() == platform::PixelsToTwips(kTitleStripHeight) &&
         !nImage4_.Picture().isNull();
}

void SiteTitlePicture::FitToPane() {
  if (!record_ || !ShowsTitle()) return;
  const SiteTitleChoice fitted = FitSiteTitle(*record_, PaneLength());
  // The same choice as last drawn is only centred again; nothing is written.
  if (fitted == drawn_) {
    Centre();
  } else {
    MakeSiteLabelGif(fitted);
  }
}

void SiteTitlePicture::MakeSiteLabelGif(const SiteTitleChoice& choice) {
  // Cleared first, so it is empty after a success.
  lastError_.clear();
  drawn_ = choice;
  QImage shown;
  // The file is read back only when the writer gave a non-null image.
  if (!WriteSiteLabelGif(choice, SiteLabelPath(), writer_, &lastError_).isNull()) {
    shown = ReadBack(SiteLabelPath(), &lastError_);
  }
  if (shown.isNull()) {
    qCWarning(lcGeo).noquote() << "no site title picture:" << lastError_;
    nImage4_.setPicture(QImage());
  } else {
    // The control takes the size of its picture, as an image control that does not stretch.
    nImage4_.setStretch(false);
    nImage4_.setWidth(platform::PixelsToTwips(shown.width()));
    nImage4_.setHeight(platform::PixelsToTwips(shown.height()));
    nImage4_.setPicture(shown);
  }
  Centre();
}

void SiteTitlePicture::Centre() {
  // A pane of 3000 twips and an image of 600 gives a top of 1200; an image of 3600 gives 0.
  nImage4_.setTop(std::max((Picture12_.Height() - nImage4_.Height()) / 2, Single(0)));
}

}  // namespace geo
