#pragma once
// The document of a page in the browser stand-in: its ready state, title, links and images,
// read from the page's HTML (libxml2's forgiving HTML parser, so tag soup reads as a browser
// would read it). No script, no style, no rendering: the view draws from this model.
#include "platform/system/types.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

namespace platform {

// One element of the page that the program reads.
struct HtmlElement {
  QString tagName;  // lower case: "a", "area", "img"; "body" for the default active element
  QString href;     // a link's address, made absolute against the page (or its <base>)
  QString alt;      // alternative text, as written (not trimmed)
  QString target;   // a link's target frame name, e.g. "_blank"; empty for the same window
  QString text;     // text inside an <a>, blanks simplified
  QString mapName;  // <area>: name of the <map> it belongs to
  QString shape;    // <area>: "rect", "circle", "poly", "default" (lower case as written)
  QString coords;   // <area>: as written
  QString src;      // <img>: absolute address
  QString useMap;   // <img>: as written, e.g. "#sites"
  int width = -1;   // <img>: width and height attributes in pixels, -1 when absent or not a number
  int height = -1;
};

class HtmlDocument {
 public:
  // An empty document that has loaded nothing (ReadyState uninitialized).
  HtmlDocument() = default;
  // An empty document of a page now loading from url.
  explicit HtmlDocument(const QUrl& url);

  // Reads the page: its HTML as received from url (the base of relative addresses). The
  // document is interactive afterwards, until complete(). Bytes that are not HTML give a
  // document without links.
  void load(const QByteArray& html, const QUrl& url);
  // Ends the load. A load that brought nothing (failed, stopped, replaced) ends here too, with
  // what the document has, so that nobody waits on it for ever.
  void complete();

  // READYSTATE_* value.
  Long ReadyState() const { return readyState_; }
  // The same as text: "uninitialized", "loading", "interactive" or "complete".
  QString readyState() const;

  const QUrl& url() const { return url_; }
  // Text of the first <title>, blanks simplified; empty when the page has none.
  const QString& title() const { return title_; }
  // Every <a href> and <area href>, in page order.
  const std::vector<HtmlElement>& links() const { return links_; }
  // Every <img>, in page order.
  const std::vector<HtmlElement>& images() const { return images_; }
  // The page's bytes as received.
  const QByteArray& source() const { return source_; }

  // The element last clicked (a link); before any click, an empty "body" element.
  HtmlElement activeElement() const;
  // Makes link linkIndex the active element; false (and no change) when there is no such link.
  bool setActiveElement(int linkIndex);

  // True for the local pages that only warm the cache ("Orig5img.htm", "Ref3img.htm"): they
  // are read but never rendered, and their images are not fetched.
  bool cacheWarmingOnly() const;
  static bool isCacheWarmingPage(const QUrl& url);

 private:
  QUrl url_;
  Long readyState_ = 0;
  QString title_;
  std::vector<HtmlElement> links_;
  std::vector<HtmlElement> images_;
  QByteArray source_;
  int active_ = -1;
};

}  // namespace platform
