#pragma once
// The document of a page in the browser stand-in: its ready state, title, links and images,
// read from the page's HTML (libxml2's forgiving HTML parser, so tag soup reads as a browser
// would read it). No script, no style, no rendering: the view draws from this model.
//
// Memory: the page is read as a stream, never as a tree, and its links and pictures are kept
// packed (HtmlElements). A document keeps the page's bytes and about half their size again for a
// directory page of radar files, at most their size again for a page of nothing but links; the
// read takes little more (the parser holds a piece or two of the page). With the browser's cap on
// a page (MaxPageBytes, 64 MiB) a loaded document keeps at most about 110 MB, and the whole load
// peaks at about 2.5 times the page (dir_page_memory_bench).
#include "platform/system/types.h"
#include "platform/web/html_elements.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>

namespace platform {

class HtmlDocument {
 public:
  // An empty document that has loaded nothing (ReadyState uninitialized).
  HtmlDocument() = default;
  // An empty document of a page now loading from url.
  explicit HtmlDocument(const QUrl& url);

  // Reads the page: its HTML as received from url (the base of relative addresses). The
  // document is interactive afterwards, until complete(). Bytes that are not HTML give a
  // document without links. A stop that turns true (from another thread) ends the read at its
  // next piece, with what was read so far.
  void load(const QByteArray& html, const QUrl& url, const std::atomic<bool>* stop = nullptr);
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
  const HtmlElements& links() const { return links_; }
  // Every <img>, in page order.
  const HtmlElements& images() const { return images_; }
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
  HtmlElements links_;
  HtmlElements images_;
  QByteArray source_;
  int active_ = -1;
};

}  // namespace platform
