#pragma once
// The site-title picture in the main window's side pane: MakeSiteLabelGif draws the title strip,
// writes "NWSGsite.gif" in UserAppDir with the GIF writer and shows the written file in the
// image control (nImage4), centred vertically in the side pane (Picture12) and, as far as a
// title of 8 points or more can, inside it. The loop and the
// measurements do not depend on it: any failure only leaves the image control empty (and is
// logged).
#include <QImage>
#include <QString>
#include <optional>

#include "app/state/paths.h"
#include "geo/logic/site_title.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"

namespace geo {

class SiteTitlePicture {
 public:
  // The image control, the pane it lies in and the paths (UserAppDir); all must outlive this
  // object.
  SiteTitlePicture(platform::Image& nImage4, platform::PictureBox& Picture12,
                   const app::Paths& paths);

  // Chooses the title text and font size from the site's record (nothing = no record matched;
  // recordPosition from 1) by SiteTitleForRecord, fits it to the pane as it is (FitSiteTitle),
  // then calls MakeSiteLabelGif.
  void ShowSiteTitle(const std::optional<QString>& recordTitle, int recordPosition = 0);

  // After the pane's size changed: while the image control shows the title, the title is drawn
  // again when the pane now fits another size of it (smaller, or back to the record's own), and
  // the control is centred in the pane as it now is.
  void FitToPane();

  // Draws, writes and shows the title picture, then centres the image control in the pane:
  // its top = (inner height of the pane - its height) / 2, and 0 for a strip longer than the
  // pane, whose start then stays readable.
  void MakeSiteLabelGif(const SiteTitleChoice& choice);

  // Path of the picture file.
  QString SiteLabelPath() const;

  // Why the last title picture is missing; empty after a success.
  const QString& lastError() const { return lastError_; }

  // Stands in another writer (tests); the default is the program's GIF writer.
  void setWriter(GifWriter writer) { writer_ = std::move(writer); }

 private:
  void Centre();
  int PaneLength() const;  // the pane's inner height in pixels
  bool ShowsTitle() const;

  platform::Image& nImage4_;
  platform::PictureBox& Picture12_;
  const app::Paths& paths_;
  GifWriter writer_;
  QString lastError_;
  std::optional<SiteTitleChoice> record_;  // the title of the site, as its record asks
  SiteTitleChoice drawn_;                  // the title as last drawn and written
};

}  // namespace geo
