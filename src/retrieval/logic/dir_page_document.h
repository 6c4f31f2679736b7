#pragma once
// What the directory-page parse reads of a loaded page. The browser's document answers it
// through a small adapter; tests answer it with a fixed list of links.
#include <QString>
#include <QStringList>

namespace retrieval {

class DirPageDocument {
 public:
  virtual ~DirPageDocument() = default;
  // The document's ready state; the page is loaded when it reads "complete" in any case.
  virtual QString ReadyState() const = 0;
  // The addresses of the page's links (<a> and <area> hrefs) in page order.
  virtual QStringList Links() const = 0;
  // The page's own URL, against which relative addresses are resolved. Empty when the links
  // are absolute already.
  virtual QString LocationURL() const = 0;
};

// The links of the document, each made absolute against its LocationURL (an address that is
// absolute already stays as it is).
QStringList AbsoluteLinks(const DirPageDocument& document);

}  // namespace retrieval
