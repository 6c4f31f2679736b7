#include "platform/web/html_document.h"

#include "platform/web/browser_codes.h"

#include "platform/web/html_parse.h"

#include <QFileInfo>

#include <climits>
#include <memory>

namespace platform {
namespace {

using html::Attr;
using html::FromXml;
using html::HasAttr;
using html::IsElement;

QString content(const xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  QString text = FromXml(value);
  xmlFree(value);
  return text.simplified();
}

int pixels(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok && value >= 0 ? value : -1;
}

// HTML allows blanks around an address; a browser strips them before resolving.
QString absolute(const QUrl& base, const QString& address) {
  const QUrl relative(address.trimmed(), QUrl::TolerantMode);
  const QUrl resolved = base.isEmpty() ? relative : base.resolved(relative);
  return resolved.toString(QUrl::FullyEncoded);
}

const xmlNode* findBase(const xmlNode* node) {
  for (; node; node = node->next) {
    if (IsElement(node, "base") && HasAttr(node, "href")) return node;
    if (const xmlNode* found = findBase(node->children)) return found;
  }
  return nullptr;
}

struct Walk {
  QUrl base;
  QString title;
  bool titleSeen = false;
  std::vector<HtmlElement> links;
  std::vector<HtmlElement> images;

  // Iterative over siblings, recursive into children; libxml2 caps the nesting depth it builds.
  void visit(const xmlNode* node, const QString& mapName) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      QString innerMap = mapName;
      if (IsElement(node, "title") && !titleSeen) {
        titleSeen = true;
        title = content(node);
      } else if (IsElement(node, "map")) {
        innerMap = Attr(node, "name");
        if (innerMap.isEmpty()) innerMap = Attr(node, "id");
      } else if ((IsElement(node, "a") || IsElement(node, "area")) && HasAttr(node, "href")) {
        HtmlElement e;
        e.tagName = IsElement(node, "a") ? QStringLiteral("a") : QStringLiteral("area");
        e.href = absolute(base, Attr(node, "href"));
        e.alt = Attr(node, "alt");
        e.target = Attr(node, "target").trimmed();
        if (e.tagName == QLatin1String("a")) {
          e.text = content(node);
        } else {
          e.mapName = mapName;
          e.shape = Attr(node, "shape").trimmed().toLower();
          e.coords = Attr(node, "coords");
        }
        links.push_back(std::move(e));
      } else if (IsElement(node, "img")) {
        HtmlElement e;
        e.tagName = QStringLiteral("img");
        e.alt = Attr(node, "alt");
        if (HasAttr(node, "src")) e.src = absolute(base, Attr(node, "src"));
        e.useMap = Attr(node, "usemap").trimmed();
        e.width = pixels(Attr(node, "width"));
        e.height = pixels(Attr(node, "height"));
        images.push_back(std::move(e));
      }
      visit(node->children, innerMap);
    }
  }
};

}  // namespace

HtmlDocument::HtmlDocument(const QUrl& url) : url_(url), readyState_(READYSTATE_LOADING) {}

void HtmlDocument::load(const QByteArray& html, const QUrl& url) {
  url_ = url;
  source_ = html;
  title_.clear();
  links_.clear();
  images_.clear();
  active_ = -1;
  readyState_ = READYSTATE_INTERACTIVE;
  if (html.isEmpty() || html.size() > INT_MAX) return;

  const html::Doc doc = html::Parse(html, url);
  if (!doc) return;
  const xmlNode* root = xmlDocGetRootElement(doc.get());

  Walk walk;
  walk.base = url;
  if (const xmlNode* baseTag = findBase(root)) {
    walk.base = QUrl(absolute(url, Attr(baseTag, "href")), QUrl::StrictMode);
    if (!walk.base.isValid()) walk.base = url;
  }
  walk.visit(root, QString());
  title_ = walk.title;
  links_ = std::move(walk.links);
  images_ = std::move(walk.images);
}

void HtmlDocument::complete() { readyState_ = READYSTATE_COMPLETE; }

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
  if (!url.isLocalFile()) return false;
  const QString name = QFileInfo(url.path()).fileName();
  return name.compare(QLatin1String("Orig5img.htm"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("Ref3img.htm"), Qt::CaseInsensitive) == 0;
}

}  // namespace platform
