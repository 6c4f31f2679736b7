#include "platform/web/html_parse.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <climits>
#include <mutex>

namespace platform::html {

Doc Parse(const QByteArray& html, const QUrl& url) {
  if (html.isEmpty() || html.size() > INT_MAX) return nullptr;
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  const QByteArray base = url.toString(QUrl::FullyEncoded).toUtf8();
  return Doc(htmlReadMemory(
      html.constData(), static_cast<int>(html.size()), base.isEmpty() ? nullptr : base.constData(),
      nullptr, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool HasAttr(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

QString FromXml(const xmlChar* text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

QString Attr(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  QString text = FromXml(value);
  xmlFree(value);
  return text;
}

}  // namespace platform::html
