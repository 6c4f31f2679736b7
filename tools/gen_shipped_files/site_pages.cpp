/*
 * Builds the national selector pages. SelectorPages lists each page file with the server root and
 * path its links use. SiteLink joins a page and a site id into a loop link. SelectorPageHtml
 * writes a static page that shows the map picture under an image map, with one circular clickable
 * area per site marker, each linking through SiteLink.
 */
#include "site_pages.h"

namespace shipped {

std::vector<SelectorPage> SelectorPages() {
  const QString weatherService = QStringLiteral("http://radar.weather.gov/");
  return {{QStringLiteral("DopplerSites.htm"), QStringLiteral("http://127.0.0.1:8088/"),
           QStringLiteral("ridge/radar.php")},
          {QStringLiteral("DopplerSites1.htm"), weatherService, QStringLiteral("ridge/radar.php")},
          {QStringLiteral("DopplerSites2.htm"), weatherService, QStringLiteral("radar.php")}};
}

QString SiteLink(const SelectorPage& page, const QString& siteId) {
  return page.serverRoot + page.linkPath + QStringLiteral("?rid=") + siteId.toLower() +
         QStringLiteral("&product=N0R&loop=yes");
}

QByteArray SelectorPageHtml(const SelectorPage& page, const QString& pictureName, QSize pictureSize,
                            const std::vector<SiteMarker>& markers, int areaRadius) {
  QString html;
  html += QStringLiteral(
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\" />\n"
      "<title>Radar Sites - National Selector Map</title>\n"
      "<style>\n"
      "body { margin: 0; background: #ffffff; font-family: sans-serif; font-size: 12px; }\n"
      "p { margin: 4px 8px; }\n"
      "img { border: 0; display: block; }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n");
  // The root is escaped because it lands in page text.
  html += QStringLiteral(
              "<p>Click a radar site (a red dot) to start its loop. Images come from %1</p>\n")
              .arg(page.serverRoot.toHtmlEscaped());
  // The picture is declared at its own pixel size, so the area coordinates, which are picture
  // pixels, fall on the drawn markers.
  html += QStringLiteral(
              "<img src=\"Images/%1\" width=\"%2\" height=\"%3\" usemap=\"#RadarSites\" "
              "alt=\"Map of the radar sites of the United States\" />\n")
              .arg(pictureName)
              .arg(pictureSize.width())
              .arg(pictureSize.height());
  html += QStringLiteral("<map name=\"RadarSites\" id=\"RadarSites\">\n");
  for (const SiteMarker& m : markers) {
    const QString caption = m.site->caption.toHtmlEscaped();
    // %5 appears twice, so the one escaped caption fills both alt and title. The final
    // two-argument arg fills %4 and %5. Escaping the link turns its & separators into &amp; inside
    // the attribute.
    html += QStringLiteral(
                "<area shape=\"circle\" coords=\"%1,%2,%3\" href=\"%4\" alt=\"%5\" "
                "title=\"%5\" />\n")
                .arg(m.centre.x())
                .arg(m.centre.y())
                .arg(areaRadius)
                .arg(SiteLink(page, m.site->id).toHtmlEscaped(), caption);
  }
  html += QStringLiteral("</map>\n</body>\n</html>\n");
  // UTF-8 to agree with the charset declared in the head.
  return html.toUtf8();
}

}  // namespace shipped
