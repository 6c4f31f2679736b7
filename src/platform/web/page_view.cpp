/*
 * Draws the HtmlDocument of a WebBrowser in a scrolling viewport and turns link clicks into
 * WebBrowser::clickElement. documentChanged resets all per-page state, then prepares at once if
 * the view is seen; otherwise the first paint queues prepare. prepare reads the blocks, sizes
 * pictures_ and pictureSizes_ to the document's images, starts picture loads and lays out. Network
 * pictures come back through PageRequest callbacks into pictureArrived, which lays out again, as
 * does a resize. Hover, tooltips, status text and clicks all map viewport points to link indexes
 * through the layout and the scroll offset.
 */
#include "platform/web/page_view.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

#include "platform/forms/control_fonts.h"
#include "platform/inet/server_request.h"
#include "platform/system/bounded_read.h"
#include "platform/web/html_document.h"
#include "platform/web/page_request.h"
#include "platform/web/web_browser.h"

namespace platform {
namespace {

constexpr qint64 kPictureTimeoutMs = 30000;
// Pictures larger than this are not decoded (a broken or hostile file must not eat the memory).
constexpr int kMaxPictureSide = 8000;
// The largest picture of a page taken, from a server or the disk.
constexpr qint64 kMaxPagePictureBytes = 16 * 1024 * 1024;

const QColor kLinkColor(0, 0, 0xEE);
const QColor kHoverOutline(0, 0x40, 0xC0);

// The header size is checked before any pixels are decoded, so 9000x100 is refused; a picture
// whose size the header does not give is still decoded.
QImage decodePicture(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)) {
    return QImage();
  }
  return reader.read();
}

// The buffer and reader live only within this call, which is all the decoding needs.
QImage decodePicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return decodePicture(reader);
}

bool isServerScheme(const QString& scheme) {
  return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(p);
  viewport()->setBackgroundRole(QPalette::Base);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  document_ = std::make_shared<HtmlDocument>();
}

// Cancelled first so that no request calls back into a view that is being destroyed.
PageView::~PageView() {
  for (PageRequest* r : requests_) r->cancel();
  if (browser_) disconnect(connection_);
}

void PageView::setBrowser(WebBrowser* browser) {
  if (browser_ == browser) return;
  // Dropping the old connection stops a previous browser's documentChanged from replacing this
  // browser's page.
  if (browser_) disconnect(connection_);
  browser_ = browser;
  if (browser_) {
    connection_ = connect(browser_, &WebBrowser::documentChanged, this, &PageView::documentChanged);
  }
  // Also runs for a null browser, which shows a fresh, empty HtmlDocument.
  documentChanged();
}

std::optional<HtmlElement> PageView::linkElement(int link) const {
  const HtmlElements& links = document_->links();
  // -1 (no link) and indexes past the document's links both give nothing.
  if (link < 0 || link >= static_cast<int>(links.size())) return std::nullopt;
  return links[static_cast<size_t>(link)];
}

void PageView::documentChanged() {
  // Pending fetches belong to the old page; they are cancelled so their callbacks cannot write the
  // new page's pictures_ by a stale index.
  for (PageRequest* r : requests_) {
    r->cancel();
    r->deleteLater();
  }
  requests_.clear();
  document_ = browser_ ? browser_->Document() : std::make_shared<HtmlDocument>();
  blocks_.clear();
  pictures_.clear();
  pictureSizes_.clear();
  showsText_ = false;
  prepared_ = false;
  pressed_ = -1;
  hovered_ = -1;
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // While unseen, the layout stays empty until paintEvent queues prepare.
  if (seen()) {
    prepare();
  } else {
    // Read when some of the view comes into sight (its first paint).
    layout_ = PageLayout{};
    updateScrollBars();
    viewport()->update();
  }
  // The pointer may now stand over another link of the new page, or over none.
  setHovered(underMouse() ? linkAt(viewport()->mapFromGlobal(QCursor::pos())) : -1);
}

bool PageView::seen() const { return isVisible() && !viewport()->visibleRegion().isEmpty(); }

void PageView::prepare() {
  if (prepared_) return;
  prepared_ = true;
  const QByteArray& source = document_->source();
  // A cache-warming document gets no blocks and lays out empty.
  if (!document_->cacheWarmingOnly() && !source.isEmpty()) {
    showsText_ = IsTextDocument(source, document_->url());
    blocks_ = showsText_ ? TextPageBlocks(source) : ReadPageBlocks(source, document_->url());
  }
  // Sized to every image even when none is loaded, because paintEvent and the layout index these
  // vectors by image number.
  pictures_.assign(document_->images().size(), QImage());
  pictureSizes_.assign(document_->images().size(), QSize());
  if (!showsText_ && !document_->cacheWarmingOnly()) loadPictures();
  relayout();
}

void PageView::loadPictures() {
  const QUrl& page = document_->url();
  const bool localPage = page.isLocalFile();
  // Pages of any other scheme, such as about:, load no pictures.
  if (!localPage && !isServerScheme(page.scheme())) return;
  const auto& images = document_->images();
  int taken = 0;
  // taken counts only the pictures actually started, so skipped addresses use none of the
  // MaxPagePictures quota: of 40 pictures from the same server, the first 32 load.
  for (size_t i = 0; i < images.size() && taken < MaxPagePictures; ++i) {
    // StrictMode rejects malformed addresses. A relative src has no scheme, so it matches neither
    // branch below and is skipped.
    const QUrl url(images[i].src, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) continue;
    if (url.isLocalFile()) {
      // Only the program's own pages show files of this machine.
      if (!localPage) continue;
      ++taken;
      loadLocalPicture(i, url);
      continue;
    }
    if (!isServerScheme(url.scheme())) continue;
    // A page from a server makes no requests to other servers, nor is a picture's request
    // redirected to one (the program's own pages: none but the picture's).
    if (!localPage && !SameOrigin(url, page)) continue;
    ++taken;
    // Made on the first network picture and kept as a child of the view.
    if (!manager_) manager_ = new QNetworkAccessManager(this);
    const int index = static_cast<int>(i);
    // The last argument is the redirect origin. For a server page it is the page itself; for a
    // local page it is the picture's own address, which keeps each redirect on the picture's
    // server.
    auto* request = new PageRequest(
        *manager_, url, kPictureTimeoutMs, nullptr,
        [this, index](const PageRequest::Outcome& out) {
          // A failure leaves the slot null, so the box keeps its alternative text.
          if (out.status == 0) pictureArrived(index, out.body);
        },
        this, kMaxPagePictureBytes, localPage ? url : page);
    requests_.push_back(request);
  }
}

void PageView::loadLocalPicture(size_t index, const QUrl& url) {
  // Read synchronously. No relayout is needed here because prepare lays out after loadPictures
  // returns. A failed read or an undecodable file leaves the slot empty.
  const Result<QByteArray> read = ReadWholeFile(url.toLocalFile(), kMaxPagePictureBytes);
  if (!read) return;
  const QImage picture = decodePicture(*read);
  if (picture.isNull()) return;
  pictures_[index] = picture;
  pictureSizes_[index] = picture.size();
}

void PageView::pictureArrived(int index, const QByteArray& bytes) {
  // The index is checked against the current vectors before anything is written.
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  const QImage picture = decodePicture(bytes);
  if (picture.isNull()) return;
  pictures_[static_cast<size_t>(index)] = picture;
  pictureSizes_[static_cast<size_t>(index)] = picture.size();
  // Laid out again because the picture's real size replaces the size assumed for an empty slot.
  relayout();
}

void PageView::relayout() {
  const QFont base = MakeFont(QStringLiteral("Arial"), 9, false);
  // Laid out to the viewport's width, so line breaks depend on it; resizeEvent calls this again.
  layout_ = LayOutPage(blocks_, *document_, pictureSizes_, viewport()->width(), base);
  updateScrollBars();
  viewport()->update();
}

void PageView::updateScrollBars() {
  const QSize vp = viewport()->size();
  // Each range is how far the page overhangs the view: a page 1200 high in a 500-high view gives
  // 0..700, and a smaller page gives 0..0.
  horizontalScrollBar()->setRange(0, std::max(0, layout_.size.width() - vp.width()));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setRange(0, std::max(0, layout_.size.height() - vp.height()));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(20);
}

QPoint PageView::offset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (prepared_) relayout();
}

void PageView::scrollContentsBy(int, int) {
  viewport()->update();
  // Scrolling moves the page under a still pointer, so the hovered link is found again.
  if (underMouse()) setHovered(linkAt(viewport()->mapFromGlobal(QCursor::pos())));
}

int PageView::linkAt(const QPoint& viewportPoint) const {
  // Points outside the viewport hit no link. Points inside move to page coordinates by adding the
  // scroll offset.
  if (!viewport()->rect().contains(viewportPoint)) return -1;
  return LinkAt(layout_, viewportPoint + offset());
}

std::optional<QPoint> PageView::pointOfLink(int link) const {
  const auto page = PointOfLink(layout_, link);
  if (!page) return std::nullopt;
  const QPoint p = *page - offset();
  if (!viewport()->rect().contains(p)) return std::nullopt;
  return p;
}

void PageView::ensureLinkVisible(int link) {
  const auto page = PointOfLink(layout_, link);
  if (!page) return;
  const QSize vp = viewport()->size();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // Scrolls only along an axis where the point is out of sight, then centres it. A link at y 2000
  // in a 500-high view sets 1750; the scroll bar clamps a negative value to 0.
  if (page->x() < h->value() || page->x() >= h->value() + vp.width())
    h->setValue(page->x() - vp.width() / 2);
  if (page->y() < v->value() || page->y() >= v->value() + vp.height())
    v->setValue(page->y() - vp.height() / 2);
}

QString PageView::toolTipOf(int link) const {
  const std::optional<HtmlElement> e = linkElement(link);
  // Only image-map areas have tooltips; word links report through the status text.
  if (!e || e->tagName != QLatin1String("area")) return QString();
  return e->alt.trimmed();
}

QString PageView::statusTextOf(int link) const {
  const std::optional<HtmlElement> e = linkElement(link);
  if (!e) return QString();
  if (e->tagName == QLatin1String("area") && !e->alt.trimmed().isEmpty()) return e->alt.trimmed();
  return e->href;
}

QString PageView::shownText() const {
  QString text;
  const PageBox* last = nullptr;
  // Boxes come in layout order. A new baseline starts a new line, and a gap of more than a pixel
  // on the same line becomes a space.
  for (const PageBox& b : layout_.boxes) {
    if (b.kind != PageBox::Kind::Text) continue;
    if (last) {
      if (b.baseline != last->baseline)
        text += QLatin1Char('\n');
      else if (b.rect.left() > last->rect.right() + 1)
        text += QLatin1Char(' ');
    }
    text += b.text;
    last = &b;
  }
  return text;
}

void PageView::setHovered(int link) {
  // Further moves over the same link do nothing, so the status text is reported once per change.
  if (link == hovered_) return;
  const int before = hovered_;
  hovered_ = link;
  if (link >= 0) {
    viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    viewport()->unsetCursor();
    QToolTip::hideText();
  }
  // Repainted only when an area was or is hovered, because only areas get the hover outline.
  if (AreaOfLink(layout_, before) || AreaOfLink(layout_, link)) viewport()->update();
  if (StatusText) {
    const auto report = StatusText.handler();
    report(link >= 0 ? statusTextOf(link) : QString());
  }
}

bool PageView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const int link = linkAt(help->pos());
      const QString tip = toolTipOf(link);
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        // The tip goes when the pointer leaves the area.
        const auto area = AreaOfLink(layout_, link);
        const QRect rect =
            area ? area->boundingRect().toAlignedRect().translated(-offset()) : QRect();
        // The page's words, never markup: a picture named in them would be opened.
        QToolTip::showText(
            help->globalPos(),
            Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip,
            viewport(), rect);
      }
      // Handled here in both cases, so the base class adds no tooltip of its own.
      return true;
    }
    case QEvent::Leave:
      // break, not return: Leave still reaches the base class.
      setHovered(-1);
      break;
    default:
      break;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  setHovered(linkAt(event->position().toPoint()));
  QAbstractScrollArea::mouseMoveEvent(event);
}

void PageView::mousePressEvent(QMouseEvent* event) {
  // Only a left press records a link. Any other button clears pressed_, so a later left release
  // cannot click.
  pressed_ = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : -1;
  setHovered(linkAt(event->position().toPoint()));
  event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int link = linkAt(event->position().toPoint());
  const int pressed = pressed_;
  pressed_ = -1;
  event->accept();
  // A click needs the press and the release over the same link; dragging off it, or onto another
  // link, does nothing.
  if (link < 0 || link != pressed || !browser_) return;
  // Last: the click may open a modal window, navigate, or close the window the view is in.
  browser_->clickElement(link);
}

void PageView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), Qt::white);
  if (!prepared_) {
    // Now seen: the page is read and laid out once this paint is over.
    if (!prepareQueued_) {
      prepareQueued_ = true;
      // Queued so that prepare, with its relayout and update(), does not run inside this paint.
      QMetaObject::invokeMethod(
          this,
          [this] {
            prepareQueued_ = false;
            prepare();
            // The pointer may already stand over a link that existed only once the page was laid
            // out.
            setHovered(underMouse() ? linkAt(viewport()->mapFromGlobal(QCursor::pos())) : -1);
          },
          Qt::QueuedConnection);
    }
    return;
  }
  painter.translate(-offset());
  // The damaged rectangle in page coordinates; boxes outside it are skipped.
  const QRect visible = event->rect().translated(offset());
  for (const PageBox& b : layout_.boxes) {
    if (!b.rect.intersects(visible)) continue;
    switch (b.kind) {
      case PageBox::Kind::Text:
        painter.setFont(b.font);
        painter.setPen(b.link >= 0 ? kLinkColor : QColor(Qt::black));
        painter.drawText(QPoint(b.rect.left(), b.baseline), b.text);
        break;
      case PageBox::Kind::Image: {
        // b.image indexes pictures_, which prepare sized to the document's images.
        const QImage& picture = pictures_[static_cast<size_t>(b.image)];
        // A picture not loaded or not decoded shows as a grey frame with its alternative text
        // wrapped inside.
        if (b.loaded && !picture.isNull()) {
          // A picture drawn smaller than it is is smoothed, so that its lines and names stay.
          painter.setRenderHint(QPainter::SmoothPixmapTransform, b.rect.width() < picture.width());
          painter.drawImage(b.rect, picture);
        } else {
          painter.setPen(QColor(0xA0, 0xA0, 0xA0));
          painter.drawRect(b.rect.adjusted(0, 0, -1, -1));
          painter.setPen(Qt::black);
          painter.setFont(b.font);
          painter.drawText(b.rect.adjusted(3, 2, -3, -2),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, b.text);
        }
        if (b.link >= 0) {
          painter.setPen(QPen(kLinkColor, 2));
          painter.drawRect(b.rect.adjusted(1, 1, -1, -1));
        }
        break;
      }
      case PageBox::Kind::Rule:
        painter.fillRect(b.rect, QColor(0xA0, 0xA0, 0xA0));
        break;
    }
  }
  // The area under the pointer, outlined so that the person sees which site they point at.
  if (const auto area = AreaOfLink(layout_, hovered_)) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.setPen(QPen(kHoverOutline, 2));
    painter.drawPath(*area);
  }
}

}  // namespace platform
