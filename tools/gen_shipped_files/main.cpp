// Writes the files that ship beside the program into one folder: the site scale data
// "SiteDataMiLat.ini", the three national selector pages with their map picture, the side
// pane's map picture "Images/NWSGmap.gif", and the pages "StartBlank.htm", "AppClose.htm" and
// "CumulorHelp.htm".
//
//   gen_shipped_files <output folder> <state lines file> <folder of the fixed pages>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "platform/graphics/gif.h"
#include "site_data_file.h"
#include "site_pages.h"
#include "us_map.h"

namespace {

constexpr int kSelectorMarkerRadius = 3;
constexpr int kSelectorAreaRadius = 6;
const QString kSelectorPicture = QStringLiteral("SiteMap.gif");
const QString kSidePanePicture = QStringLiteral("NWSGmap.gif");

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "gen_shipped_files: %s\n", qPrintable(message));
  std::exit(1);
}

// Whole or not at all: a failed write leaves no half file behind.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

void WriteGif(const QString& path, const QImage& image) {
  platform::GIF writer;
  if (!writer.SaveGIF(image, path, false, 0)) Fail(QStringLiteral("cannot write %1").arg(path));
}

void CopyPage(const QString& pagesDir, const QString& outDir, const QString& name) {
  QFile in(QDir(pagesDir).filePath(name));
  if (!in.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString()));
  WriteFile(QDir(outDir).filePath(name), in.readAll());
}

}  // namespace

int main(int argc, char* argv[]) {
  // Text on the map picture needs the font machinery of a GUI application; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4) {
    std::fprintf(stderr,
                 "usage: gen_shipped_files <output folder> <state lines file> <pages folder>\n");
    return 2;
  }
  const QDir out(args.at(1));
  if (!out.mkpath(QStringLiteral("Images")))
    Fail(QStringLiteral("cannot create %1").arg(out.filePath(QStringLiteral("Images"))));

  QString error;
  const auto lines = shipped::ReadPolylines(args.at(2), &error);
  if (!lines) Fail(error);

  WriteFile(out.filePath(QStringLiteral("SiteDataMiLat.ini")), shipped::SiteDataFileBytes());

  const shipped::UsMapLayout selector = shipped::SelectorMapLayout();
  const auto markers = shipped::PlaceSites(selector, &error);
  if (!markers) Fail(error);
  WriteGif(out.filePath(QStringLiteral("Images/") + kSelectorPicture),
           shipped::DrawUsMap(selector, *lines, *markers, true, kSelectorMarkerRadius));
  for (const shipped::SelectorPage& page : shipped::SelectorPages()) {
    WriteFile(out.filePath(page.fileName),
              shipped::SelectorPageHtml(page, kSelectorPicture, selector.size, *markers,
                                        kSelectorAreaRadius));
  }

  // The side pane's picture: the lower 48 with a dot per site; the sites of the insets are left
  // out of this small picture.
  const shipped::UsMapLayout pane = shipped::SidePaneMapLayout();
  std::vector<shipped::SiteMarker> paneMarkers;
  for (const retrieval::RadarSite& site : retrieval::RadarSiteTable()) {
    if (const shipped::MapRegion* region = shipped::RegionOf(pane, site.lat, site.lon))
      paneMarkers.push_back({&site, region->project(site.lat, site.lon).toPoint()});
  }
  WriteGif(out.filePath(QStringLiteral("Images/") + kSidePanePicture),
           shipped::DrawUsMap(pane, *lines, paneMarkers, false, 0));

  for (const char* name : {"StartBlank.htm", "AppClose.htm", "CumulorHelp.htm"})
    CopyPage(args.at(3), out.path(), QString::fromLatin1(name));
  return 0;
}
