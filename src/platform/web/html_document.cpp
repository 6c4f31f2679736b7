/*
 * Streams the page's parse events through a Reader that packs links and images in page order,
 * remembering only the open title, maps and links with their depths. An anchor takes its slot when
 * it starts and is filled when it ends, once its text is known. load resets the document, runs the
 * reader, closes what the page left open, then resolves the base for both lists and trims their
 * spare memory.
 */
#include "platform/web/html_document.h"

#include "platform/web/browser_codes.h"

#include "platform/web/html_parse.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <vector>

namespace platform {
namespace {

using Field = HtmlElements::Field;
using Kind = HtmlElements::Kind;

// A link's text and the title are kept up to this many bytes as read (blanks included): more is
// never shown, and a link's text is held whole until the link ends.
constexpr qsizetype kMaxText = 16 * 1024;

// Case-insensitive, so <A HREF> matches "a" and "href".
bool is(const xmlChar* name, const char* what) {
  return xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(what)) == 0;
}

// The value of an attribute in a start tag's list; present is false when it is missing.
const xmlChar* attr(const xmlChar** attrs, const char* name, bool* present = nullptr) {
  if (present) *present = false;
  // The list is name/value pairs ended by a null name; a null list means nothing is present.
  for (; attrs && attrs[0]; attrs += 2) {
    if (is(attrs[0], name)) {
      if (present) *present = true;
      // An attribute written without a value can give a null value while present is true; bytes
      // turns that into an empty array.
      return attrs[1];
    }
  }
  return nullptr;
}

QByteArray bytes(const xmlChar* value) {
  return value ? QByteArray(reinterpret_cast<const char*>(value)) : QByteArray();
}

// A present but empty attribute is still added, so an empty alt stays distinct from no alt.
void addIfPresent(HtmlElements::Packer& p, Field field, const xmlChar** attrs, const char* name) {
  bool present = false;
  const xmlChar* value = attr(attrs, name, &present);
  if (present) p.add(field, bytes(value));
}

// Reads the page's events into the packed lists. Only the open elements that matter (the title,
// maps, links being read) are remembered, with their depth, so that their ends are known.
class Reader : public html::EventSink {
 public:
  Reader(HtmlElements& links, HtmlElements& images) : links_(links), images_(images) {}

  QString title;
  QByteArray base;  // the first <base href>, as written
  bool baseSeen = false;

  void startElement(const xmlChar* name, const xmlChar** attrs) override {
    // Every element deepens the count, remembered or not, so the depths of the remembered ones
    // match their ends.
    ++depth_;
    bool href = false;
    const xmlChar* address = attr(attrs, "href", &href);
    if (is(name, "title") && !titleSeen_) {
      titleSeen_ = true;
      open_.push_back({depth_, Open::Title, 0});
    } else if (is(name, "map")) {
      QByteArray mapName = bytes(attr(attrs, "name"));
      // A map without a name falls back to its id.
      if (mapName.isEmpty()) mapName = bytes(attr(attrs, "id"));
      open_.push_back({depth_, Open::Map, links_.addMap(mapName)});
    } else if (is(name, "base")) {
      if (href && !baseSeen) {
        baseSeen = true;
        base = bytes(address);
      }
    } else if (href && (is(name, "a") || is(name, "area"))) {
      const bool anchor = is(name, "a");
      HtmlElements::Packer p(anchor ? Kind::Anchor : Kind::Area);
      p.add(Field::Address, bytes(address));
      addIfPresent(p, Field::Alt, attrs, "alt");
      addIfPresent(p, Field::Target, attrs, "target");
      if (anchor) {
        // Its text follows: the element is put when it ends.
        open_.push_back({depth_, Open::Link, links_.reserve()});
        pending_.push_back({std::move(p), QByteArray()});
      } else {
        // An area belongs to the innermost map around it, if any.
        if (const Open* map = innermost(Open::Map)) p.addMap(map->number);
        addIfPresent(p, Field::Shape, attrs, "shape");
        addIfPresent(p, Field::Coords, attrs, "coords");
        links_.add(p);
      }
    } else if (is(name, "img")) {
      HtmlElements::Packer p(Kind::Image);
      addIfPresent(p, Field::Address, attrs, "src");
      addIfPresent(p, Field::Alt, attrs, "alt");
      addIfPresent(p, Field::UseMap, attrs, "usemap");
      addIfPresent(p, Field::Width, attrs, "width");
      addIfPresent(p, Field::Height, attrs, "height");
      images_.add(p);
    }
  }

  void endElement(const xmlChar*) override {
    while (!open_.empty() && open_.back().depth >= depth_) close();
    --depth_;
  }

  void text(const xmlChar* utf8, int len) override {
    // Only the innermost: the text of a link inside a link is that inner link's.
    QByteArray* into = nullptr;
    // The search stops at the first title or link from the innermost out; maps are passed over.
    for (auto o = open_.rbegin(); o != open_.rend() && !into; ++o) {
      if (o->kind == Open::Title) into = &titleText_;
      // pending_ grows and shrinks with the Link entries, so its last item is the innermost open
      // link.
      if (o->kind == Open::Link) into = &pending_.back().text;
    }
    // With 16380 bytes held and 10 more arriving, only 4 are kept, reaching kMaxText of 16384.
    if (!into || into->size() >= kMaxText) return;
    into->append(reinterpret_cast<const char*>(utf8),
                 std::min<qsizetype>(len, kMaxText - into->size()));
  }

  // Ends what the page left open.
  void finish() {
    while (!open_.empty()) close();
  }

 private:
  struct Open {
    int depth;
    enum Kind { Title, Map, Link } kind;
    std::size_t number;  // Map: its number in the list's maps; Link: the element's number
  };
  struct PendingLink {
    HtmlElements::Packer packer;
    QByteArray text;
  };

  const Open* innermost(Open::Kind kind) const {
    for (auto o = open_.rbegin(); o != open_.rend(); ++o) {
      if (o->kind == kind) return &*o;
    }
    return nullptr;
  }

  void close() {
    const Open o = open_.back();
    open_.pop_back();
    if (o.kind == Open::Title) {
      // Runs of blanks and line breaks become single spaces, and both ends are trimmed.
      title = QString::fromUtf8(titleText_).simplified();
      titleText_ = QByteArray();
    } else if (o.kind == Open::Link) {
      PendingLink link = std::move(pending_.back());
      pending_.pop_back();
      const QByteArray text = QString::fromUtf8(link.text).simplified().toUtf8();
      // A link whose text is blank gets no Text field at all.
      if (!text.isEmpty()) link.packer.add(Field::Text, text);
      // Fills the slot reserved when the link started.
      links_.put(o.number, link.packer);
    }
  }

  HtmlElements& links_;
  HtmlElements& images_;
  int depth_ = 0;
  bool titleSeen_ = false;
  QByteArray titleText_;
  std::vector<Open> open_;
  std::vector<PendingLink> pending_;
};

}  // namespace

HtmlDocument::HtmlDocument(const QUrl& url) : url_(url), readyState_(READYSTATE_LOADING) {}

void HtmlDocument::load(const QByteArray& html, const QUrl& url, const std::atomic<bool>* stop) {
  url_ = url;
  source_ = html;
  title_.clear();
  links_.clear();
  images_.clear();
  active_ = -1;
  readyState_ = READYSTATE_INTERACTIVE;
  // Bytes that are empty or longer than INT_MAX are not read: the document is interactive, with no
  // title, links or images.
  if (html.isEmpty() || html.size() > INT_MAX) return;

  Reader reader(links_, images_);
  html::ReadEvents(html, reader, stop);
  // Also runs after a stopped read, so links still open get their slots filled.
  reader.finish();
  title_ = reader.title;
  QUrl base = url;
  if (reader.baseSeen) {
    // The base href is resolved against the page's address; a result that is not a valid URL
    // leaves the page's address as the base.
    base = QUrl(AbsoluteAddress(url, QString::fromUtf8(reader.base)), QUrl::StrictMode);
    if (!base.isValid()) base = url;
  }
  links_.setBase(base);
  images_.setBase(base);
  links_.squeeze();
  images_.squeeze();
}

void HtmlDocument::complete() { readyState_ = READYSTATE_COMPLETE; }

// Any value without its own case, READYSTATE_UNINITIALIZED included, reads as "uninitialized".
QString HtmlDocument::readyState() const {
  switch (readyState_) {
    case READYSTATE_LOADING:
      return QStringLiteral("loading");
    case READYSTATE_LOADED:
      return QStringLiteral("loaded");
    case READYSTATE_INTERACTIVE:
      return QStringLiteral("interactive");
    case READYSTATE_COMPLETE:
      return QStringLiteral("complete");
    default:
      return QStringLiteral("uninitialized");
  }
}

HtmlElement HtmlDocument::activeElement() const {
  // load resets active_ to -1, so after a new page this gives the body until a new click.
  if (active_ >= 0 && active_ < static_cast<int>(links_.size())) return links_[active_];
  HtmlElement body;
  body.tagName = QStringLiteral("body");
  return body;
}

bool HtmlDocument::setActiveElement(int linkIndex) {
  if (linkIndex < 0 || linkIndex >= static_cast<int>(links_.size())) return false;
  active_ = linkIndex;
  return true;
}

bool HtmlDocument::cacheWarmingOnly() const { return isCacheWarmingPage(url_); }

bool HtmlDocument::isCacheWarmingPage(const QUrl& url) {
  // Only local files count, matched on the file name alone, whatever the directory or letter case.
  if (!url.isLocalFile()) return false;
  const QString name = QFileInfo(url.path()).fileName();
  return name.compare(QLatin1String("Orig5img.htm"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("Ref3img.htm"), Qt::CaseInsensitive) == 0;
}

}  // namespace platform
