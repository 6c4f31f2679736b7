#include "platform/web/html_parse.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <mutex>

namespace platform::html {

namespace {

constexpr int kOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
// The piece of the page handed to the parser at a time.
constexpr qsizetype kPiece = 64 * 1024;

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

EventSink* SinkOf(void* ctx) { return static_cast<EventSink*>(ctx); }

void OnStart(void* ctx, const xmlChar* name, const xmlChar** attrs) {
  SinkOf(ctx)->startElement(name, attrs);
}
void OnEnd(void* ctx, const xmlChar* name) { SinkOf(ctx)->endElement(name); }
void OnText(void* ctx, const xmlChar* text, int len) { SinkOf(ctx)->text(text, len); }

}  // namespace

Doc Parse(const QByteArray& html, const QUrl& url) {
  if (html.isEmpty() || html.size() > INT_MAX) return nullptr;
  InitOnce();
  const QByteArray base = url.toString(QUrl::FullyEncoded).toUtf8();
  return Doc(htmlReadMemory(html.constData(), static_cast<int>(html.size()),
                            base.isEmpty() ? nullptr : base.constData(), nullptr, kOptions));
}

void ReadEvents(const QByteArray& html, EventSink& sink, const std::atomic<bool>* stop) {
  if (html.isEmpty()) return;
  InitOnce();
  // Only the three events: with no tree builder in the handler, libxml2 keeps no tree.
  htmlSAXHandler handler{};
  handler.startElement = OnStart;
  handler.endElement = OnEnd;
  handler.characters = OnText;
  handler.cdataBlock = OnText;
  handler.ignorableWhitespace = OnText;
  // The first bytes go with the context, so that a byte order mark sets the encoding.
  const int first = static_cast<int>(std::min<qsizetype>(html.size(), 4));
  htmlParserCtxtPtr ctxt = htmlCreatePushParserCtxt(&handler, &sink, html.constData(), first,
                                                    nullptr, XML_CHAR_ENCODING_NONE);
  if (!ctxt) return;
  htmlCtxtUseOptions(ctxt, kOptions);
  for (qsizetype at = first; at < html.size(); at += kPiece) {
    if (stop && *stop) break;
    const int n = static_cast<int>(std::min(kPiece, html.size() - at));
    htmlParseChunk(ctxt, html.constData() + at, n, 0);
    if (ctxt->instate == XML_PARSER_EOF) break;  // stopped for good
    // The HTML push parser keeps all it was given; drop what it has read, so that it holds a
    // piece or two at a time. Its look-ahead offset counts from the old start: it scans again.
    xmlParserInputShrink(ctxt->input);
    ctxt->checkIndex = 0;
  }
  htmlParseChunk(ctxt, nullptr, 0, 1);
  htmlFreeParserCtxt(ctxt);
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
