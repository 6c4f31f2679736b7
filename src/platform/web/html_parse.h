#pragma once
// libxml2's tolerant HTML parser, set up once for the browser's readers of pages.
#include <libxml/tree.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

namespace platform::html {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses tag soup without errors, warnings or network access into a tree; null for an empty or
// too large page. The tree takes many times the page's size: for pages that are shown, which
// are the program's own.
Doc Parse(const QByteArray& html, const QUrl& url);

// What ReadEvents reports, in page order: the same elements, with the same implied and closed
// ones, as the tree of Parse would hold.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // name in lower case; attrs: name, value, name, value, ..., null; a value is null for a bare
  // attribute ("<a href>"); attrs itself is null when the element has none.
  virtual void startElement(const xmlChar* name, const xmlChar** attrs) = 0;
  virtual void endElement(const xmlChar* name) = 0;
  // Text (UTF-8) inside the element last started and not yet ended, blanks included.
  virtual void text(const xmlChar* utf8, int len) = 0;
};

// Reads the page as a stream of events, in pieces, without building its tree: the memory the
// parser takes stays the same whatever the page's size. Same tolerance as Parse. A stop that
// turns true ends the read before the next piece.
void ReadEvents(const QByteArray& html, EventSink& sink, const std::atomic<bool>* stop = nullptr);

// An element of that name, case-insensitive.
bool IsElement(const xmlNode* node, const char* name);
bool HasAttr(const xmlNode* node, const char* name);
// The attribute's value; empty when it is missing.
QString Attr(const xmlNode* node, const char* name);
QString FromXml(const xmlChar* text);

}  // namespace platform::html
