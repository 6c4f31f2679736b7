#pragma once
// The visible part of the browser stand-in: shows the document of a WebBrowser and lets the
// user click its links. An HTML page is shown as text in a simple flow (headings, paragraphs,
// links as underlined text) with its pictures; a picture with an image map has its areas
// (rect, circle, poly, default) clickable. A text document (a world file, a plain text page)
// is shown as text. The page scrolls when it is larger than the view.
//
// Over a link the pointer is a hand; over an area its alternative text is the tooltip, and
// StatusText reports the area's alternative text (a word link's address), and "" when the
// pointer leaves it. A left click (press and release on the same link) calls
// WebBrowser::clickElement: the link becomes the document's activeElement and the browser
// raises BeforeNavigate2 with its address.
//
// Pictures: a page that came over the network shows only pictures of its own server (http or
// https, the same host and port as the page), fetched in the background (the page is laid out
// again when one arrives); never a local file. A local page (the program's own) shows its local
// pictures, each read at once and only when it is a regular file (no link, pipe or device), and
// pictures from servers. At most MaxPagePictures pictures of a page are loaded; the others keep
// their place and alternative text. Pages that only warm the cache are not shown and their
// pictures are not fetched.
//
// A page is read into blocks, laid out and its pictures loaded only when some of the view is
// seen (shown and not outside its window, as the map browser is while it is moved aside): a page
// no one sees costs the window nothing. What is not seen yet reads as an empty layout.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/system/event.h"
#include "platform/web/page_content.h"
#include "platform/web/page_layout.h"

class QNetworkAccessManager;

namespace platform {

class HtmlDocument;
class PageRequest;
class WebBrowser;

// The most pictures of one page that are loaded.
inline constexpr int MaxPagePictures = 32;

class PageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);
  ~PageView() override;

  // The browser whose document is shown (may be null: a blank page). The view follows the
  // browser's documentChanged; the browser may be destroyed first.
  void setBrowser(WebBrowser* browser);
  WebBrowser* browser() const { return browser_; }

  // The link under a point of the viewport; -1 none.
  int linkAt(const QPoint& viewportPoint) const;
  // A point of the viewport inside link `link` (an area's centre); nothing when the link is
  // not laid out or is scrolled out of sight.
  std::optional<QPoint> pointOfLink(int link) const;
  // Scrolls so that link `link` is in sight.
  void ensureLinkVisible(int link);

  // The link under the pointer (-1 none) and its tooltip.
  int hoveredLink() const { return hovered_; }
  QString toolTipOf(int link) const;
  // The status text for a link: an area's alternative text, else its address.
  QString statusTextOf(int link) const;

  // The document is shown as text (not as a page).
  bool showsText() const { return showsText_; }
  // The words shown, in order, for tests and accessibility.
  QString shownText() const;
  QSize pageSize() const { return layout_.size; }
  const PageLayout& layout() const { return layout_; }

  // The status text of the link under the pointer ("" when none): one owner, the map.
  Event<void(const QString& Text)> StatusText;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void documentChanged();
  // Some of the view is on the screen (or would be, with a screen): not hidden, not clipped away.
  bool seen() const;
  // Reads the document into blocks, loads its pictures and lays it out, once per document.
  void prepare();
  void loadPictures();
  void loadLocalPicture(size_t index, const QUrl& url);
  void pictureArrived(int index, const QByteArray& bytes);
  void relayout();
  void updateScrollBars();
  void setHovered(int link);
  QPoint offset() const;
  std::optional<HtmlElement> linkElement(int link) const;

  QPointer<WebBrowser> browser_;
  QMetaObject::Connection connection_;
  std::shared_ptr<HtmlDocument> document_;
  std::vector<PageBlock> blocks_;
  std::vector<QImage> pictures_;
  std::vector<QSize> pictureSizes_;
  PageLayout layout_;
  bool showsText_ = false;
  bool prepared_ = false;
  bool prepareQueued_ = false;
  int hovered_ = -1;
  int pressed_ = -1;
  QNetworkAccessManager* manager_ = nullptr;
  std::vector<PageRequest*> requests_;
};

}  // namespace platform
