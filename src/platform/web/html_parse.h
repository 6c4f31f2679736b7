#pragma once
// libxml2's tolerant HTML parser, set up once for the browser's readers of pages.
#include <libxml/tree.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

namespace platform::html {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses tag soup without errors, warnings or network access; null for an empty or too large
// page.
Doc Parse(const QByteArray& html, const QUrl& url);

// An element of that name, case-insensitive.
bool IsElement(const xmlNode* node, const char* name);
bool HasAttr(const xmlNode* node, const char* name);
// The attribute's value; empty when it is missing.
QString Attr(const xmlNode* node, const char* name);
QString FromXml(const xmlChar* text);

}  // namespace platform::html
