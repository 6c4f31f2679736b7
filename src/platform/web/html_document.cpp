#include "platform/web/html_document.h"

#include "platform/web/browser_codes.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QFileInfo>

#include <climits>
#include <memory>
#include <mutex>

namespace platform {
namespace {

void initParser() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

QString fromXml(const xmlChar* text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

bool isElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool hasAttr(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

QString attr(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  QString text = fromXml(value);
  xmlFree(value);
  return text;
}

QString content(const xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  QString text = fromXml(value);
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
    if (isElement(node, "base") && hasAttr(node, "href")) return node;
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
      if (isElement(node, "title") && !titleSeen) {
        titleSeen = true;
        title = content(node);
      } else if (isElement(node, "map")) {
        innerMap = attr(node, "name");
        if (innerMap.isEmpty()) innerMap = attr(node, "id");
      } else if ((isElement(node, "a") || isElement(node, "area")) && hasAttr(node, "href")) {
        HtmlElement e;
        e.tagName = isElement(node, "a") ? QStringLiteral("a") : QStringLiteral("area");
        e.href = absolute(base, attr(node, "href"));
        e.alt = attr(node, "alt");
        e.target = attr(node, "target").trimmed();
        if (e.tagName == QLatin1String("a")) {
          e.text = content(node);
        } else {
          e.mapName = mapName;
          e.shape = attr(node, "shape").trimmed().toLower();
          e.coords = attr(node, "coords");
        }
        links.push_back(std::move(e));
      } else if (isElement(node, "img")) {
        HtmlElement e;
        e.tagName = QStringLiteral("img");
        e.alt = attr(node, "alt");
        if (hasAttr(node, "src")) e.src = absolute(base, attr(node, "src"));
        e.useMap = attr(node, "usemap").trimmed();
        e.width = pixels(attr(node, "width"));
        e.height = pixels(attr(node, "height"));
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

  initParser();
  const QByteArray base = url.toString(QUrl::FullyEncoded).toUtf8();
  std::unique_ptr<xmlDoc, DocFree> doc(
      htmlReadMemory(html.constData(), static_cast<int>(html.size()),
                     base.isEmpty() ? nullptr : base.constData(), nullptr,
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                         HTML_PARSE_NONET));
  if (!doc) return;
  const xmlNode* root = xmlDocGetRootElement(doc.get());

  Walk walk;
  walk.base = url;
  if (const xmlNode* baseTag = findBase(root)) {
    walk.base = QUrl(absolute(url, attr(baseTag, "href")), QUrl::StrictMode);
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
    case READYSTATE_LOADING: return QStringLiteral("loading");
    case READYSTATE_LOADED: return QStringLiteral("loaded");
    case READYSTATE_INTERACTIVE: return QStringLiteral("interactive");
    case READYSTATE_COMPLETE: return QStringLiteral("complete");
    default: return QStringLiteral("uninitialized");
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
